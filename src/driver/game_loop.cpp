#include "driver/game_loop.h"

#include "board/diagram.h"
#include "board/legality.h"
#include "board/make_move.h"
#include "board/notation.h"
#include "board/setup.h"
#include "board/validate.h"
#include "book/learning.h"
#include "common/clocks.h"
#include "common/formatters.h"
#include "common/game.h"
#include "common/input.h"
#include "common/output.h"
#include "driver/commands/protocol.h"
#include "driver/game_control.h"
#include "driver/interpreter.h"
#include "driver/new_game.h"
#include "driver/pondering.h"
#include "driver/search_input.h"
#include "driver/startup.h"
#include "search/iterate.h"
#include "search/kibitz.h"
#include "search/root_moves.h"

namespace {

// What the wait for the opponent has brought.
struct Turn {
    PonderResult ponder = PONDER_SKIPPED;
    Score value = 0;               // of a ponder search that has done the engine's work already
    Move opponent_move = NO_MOVE;  // none when the engine is told to move
};

void BeginTurn() {
    if (new_game_pending) StartNewGame();
    opponent_clock_start = ReadClockCentis();
    search_input_status = SearchInput::None;
    RefreshDisplayPosition();
    if (!xboard_features_sent && xboard_mode) {
        xboard_features_sent = true;
        PrintMasked(SHOW_GENERAL, "feature done=1\n");
    }
}

std::string PromptForLine() {
    const std::string prompt = Format("%s(%d): ", ColourName(wtm), move_number);
    if (!xboard_mode) PrintText(prompt);
    std::string line = ReadLine().value_or("end");
    Log("%s%s\n", prompt, line);
    return line;
}

// Ponders if it can, and then waits for a line. Nothing means that the expected move came while
// the engine pondered, and the ponder search has found the reply.
std::optional<std::string> NextLine(Turn& turn) {
    if (turn.ponder == PONDER_COMPLETED) {
        turn.value = ponder_value;
    } else if (move_number > 1 || wtm == BLACK) {
        turn.ponder = PonderDriver(wtm);
        if (turn.ponder == PONDER_HIT) return std::nullopt;
        if (turn.ponder == PONDER_COMPLETED) turn.value = ponder_value;
        if (turn.ponder == PONDER_INTERRUPTED) {
            if (auto line = TakeStoppingLine()) return line;
        }
    }
    return PromptForLine();
}

// Until the opponent has moved or the engine is told to move, lines are read and carried out.
Turn WaitForTurn() {
    Turn turn;
    while (true) {
        AnswerPings();
        const std::optional<std::string> line = NextLine(turn);
        if (!line) {
            turn.value = last_root_value;
            turn.opponent_move = ponder_move;
            return turn;
        }
        opponent_clock_end = ReadClockCentis();
        const CommandResult result = ExecuteCommand(*line);
        if (result != NOT_A_COMMAND) search_input_status = SearchInput::None;
        // The ponder search that ended by itself stays good for the move that it expected.
        if (turn.ponder != PONDER_COMPLETED || result == COMMAND_RESTART) {
            turn.ponder = PONDER_SKIPPED;
        }
        if (result == COMMAND_SEARCH) {
            root_block.status[ROOT_PLY] = root_block.status[GAME_PLY];
            turn.ponder = PONDER_SKIPPED;
            return turn;
        }
        if (result != NOT_A_COMMAND) continue;
        const std::string word = CommandLine(*line, MOVE_DELIMITERS)[0];
        if (const Move move = SanToMove(root_block, word, GAME_PLY, wtm, OnError::Report)) {
            last_pv.path[ROOT_PLY] = NO_MOVE;
            turn.opponent_move = move;
            return turn;
        }
    }
}

void PlayOpponentMove(Move move) {
    const Colour mover = wtm;
    PlayGameMove(move);
    const Centiseconds used = opponent_clock_end - opponent_clock_start;
    if (!force_mode) PrintMasked(SHOW_TIME, "              time used: %s\n", FormatClock(used));
    UpdateClockAfterMove(used, mover);
    moves_made = true;
    last_opponent_move = move;
    ClaimDraws(Claimant::Opponent);
}

void CheckConsistency(Move move, std::string_view label) {
    if (!CheckPositionConsistency(root_block, GAME_PLY, move, label)) ProgramExit(1);
}

// A line that stopped the engine's own search is carried out next. After "new" or "force" the
// engine does not play the move that it had found.
bool StoppingLineCancelsMove() {
    if (search_input_status != SearchInput::Stopped) return false;
    const std::optional<std::string> line = TakeStoppingLine();
    if (!line) return false;
    UnreadLine(*line);
    new_game_pending = false;  // the line starts the new game itself
    const std::string_view name = CommandNameOf(*line);
    return name == "new" || name == "force";
}

Score SearchForMove(Turn& turn) {
    if (turn.ponder == PONDER_COMPLETED) {
        const bool predicted = turn.opponent_move == ponder_move;
        turn.ponder = predicted ? PONDER_HIT : PONDER_SKIPPED;
        if (predicted && !book_move_played) ++predicted_count;
    }
    ponder_move = NO_MOVE;
    thinking = true;
    if (turn.ponder == PONDER_HIT) return turn.value;
    kibitz_text = "n/a";
    last_pv.clear();
    search_input_status = SearchInput::None;
    return IterativeDeepening(wtm);
}

void AnnounceMateScore(Score value) {
    if (value > MATE_BOUND && value < MATE - 2) {
        const int moves = (MATE - value) / 2;
        PrintMasked(SHOW_GENERAL, "\nmate in %d moves.\n\n", moves);
        KibitzSearchResult(KIBITZ_MATE, wtm, 0, 0, moves, root_block.nodes_searched, 0, " ");
    } else if (value < -MATE_BOUND && value > -MATE + 1) {
        const int moves = (MATE + value) / 2;
        PrintMasked(SHOW_GENERAL, "\nmated in %d moves.\n\n", moves);
        KibitzSearchResult(KIBITZ_MATE, wtm, 0, 0, -moves, root_block.nodes_searched, 0, " ");
    }
}

// The engine has no move: the board says whether it is mated or stalemated.
void AnnounceNoMove() {
    game_over = true;
    switch (MateOrStalemate(wtm)) {
        case Mobility::Checkmated:
            AnnounceMate(Opponent(wtm));
            Say("Checkmate");
            break;
        case Mobility::Stalemated:
            if (!xboard_mode) {
                PrintMasked(SHOW_GENERAL, "stalemate\n");
                Say("Stalemate");
            }
            AnnounceStalemate();
            break;
        case Mobility::CanMove: break;
    }
}

// What the move leaves to the opponent.
Mobility MobilityAfter(Move move) {
    MakeMove(root_block, GAME_PLY, move, wtm);
    const bool can_move = !LegalMoves(root_block, ROOT_PLY, Opponent(wtm)).empty();
    const bool in_check = InCheck(root_block.position, Opponent(wtm));
    UnmakeMove(root_block, GAME_PLY, move, wtm);
    if (can_move) return Mobility::CanMove;
    return in_check ? Mobility::Checkmated : Mobility::Stalemated;
}

void PrintMove(const std::string& san) {
    Say(san);
    SoundAlarm();
    PrintMasked(SHOW_GENERAL, "%s(%d): %s\n", ColourName(wtm), move_number, san);
    if (xboard_mode) Print("move %s\n", san);
}

void ReportToServer(Score value) {
    if (kibitz_level == 0) return;
    if (pv_change_depth != 0) {
        KibitzSearchResult(KIBITZ_RESULT, wtm, pv_change_depth, iteration_end_time - start_time,
                           value, root_block.nodes_searched, root_block.statistics.egtb_hits,
                           kibitz_text);
    } else {
        KibitzSearchResult(KIBITZ_TEXT, wtm, 0, 0, 0, 0, 0, kibitz_text);
    }
}

void PlayEngineMove(Move move, Score value) {
    const Centiseconds used = search_end_time - search_begin_time;
    PrintMasked(SHOW_TIME, "              time used: %s\n", FormatClock(used));
    UpdateClockAfterMove(used, wtm);
    last_search_value = value;
    ReportToServer(value);
    PlayGameMove(move);
    moves_made = true;
}

// The opponent's reply in the engine's line, if it is legal, is what the engine ponders on; the
// rest of the line helps the next search.
void KeepLineForPondering() {
    PrincipalVariation& line = last_pv;
    const Move reply = line.pathl > ROOT_PLY ? line.path[ROOT_PLY + 1] : NO_MOVE;
    if (!reply || !MoveIsLegal(root_block, GAME_PLY, wtm, reply)) {
        line.clear();
        ponder_move = NO_MOVE;
        return;
    }
    ponder_move = reply;
    std::shift_left(line.path.begin() + ROOT_PLY, line.path.end(), 2);
    line.pathl = std::max(line.pathl - 2, 0);
    const int depth = line.pathd >= 2 ? line.pathd - 2 : line.pathd + 254;
    line.pathd = line.pathl == 0 ? 0 : std::min(line.pathl, depth);
}

void KeepBookAccounts() {
    if (book_move_played) {
        moves_out_of_book = 0;
        ++predicted_count;
        if (ponder_move) book_move_text = MoveToSan(root_block, ponder_move, GAME_PLY, wtm);
    } else {
        ++moves_out_of_book;
    }
}

void PlayFoundMove(Move move, Score value) {
    AnnounceMateScore(value);
    ResignDrawDecision(value);
    const Mobility left = MobilityAfter(move);
    {
        // A GUI that has passed the move on may have the reply before a later line, and would
        // judge a mate or a draw claimed in it by the position after the reply.
        const HeldOutput together;
        PrintMove(MoveToSan(root_block, move, GAME_PLY, wtm));
        if (left == Mobility::Checkmated) AnnounceMate(wtm);
        PlayEngineMove(move, value);
        if (left == Mobility::CanMove) ClaimDraws(Claimant::Engine);
    }
    if (search_time_limit > 300) LogText(BoardDiagram(root_block.position));
    KeepLineForPondering();
    if (left == Mobility::Stalemated) AnnounceStalemate();
}

void EngineMoves(Turn turn) {
    SetEngineSide(wtm);
    const Score value = SearchForMove(turn);
    if (StoppingLineCancelsMove()) {
        thinking = false;
        return;
    }
    AnswerDrawOffer(value);
    last_pv = root_block.pv[0];
    last_value = value;
    if (IsMateScore(value)) previous_search_value = value;
    thinking = false;

    // A game that has ended on the board still counts for the book and the operator's clocks.
    const Move move = last_pv.pathl == 0 ? NO_MOVE : last_pv.path[ROOT_PLY];
    if (move) {
        PlayFoundMove(move, value);
    } else {
        AnnounceNoMove();
    }
    KeepBookAccounts();
    CheckConsistency(move, "Main(2)");
    LearnBook(last_value, last_pv.pathd + 2);
    if (tournament_mode) {
        ExecuteCommand("clock");
        PrintMasked(SHOW_GENERAL, "if clocks are wrong, use 'clock' command to adjust them\n");
    }
}

}  // namespace

void RunGameLoop() {
    while (true) {
        BeginTurn();
        const Turn turn = WaitForTurn();
        if (turn.opponent_move) PlayOpponentMove(turn.opponent_move);
        CheckConsistency(turn.opponent_move, "Main(1)");
        if (!force_mode) EngineMoves(turn);
    }
}
