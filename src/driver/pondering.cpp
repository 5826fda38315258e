/*
 * Guesses the opponent's reply and searches the position after it until that search ends or an
 * input line ends it. PonderDriver tries the sources of a guess in turn, the cheap ones first, and
 * plays the guess on root_block only for the length of the search. Lines that arrive meanwhile are
 * handled inside the search, which leaves its outcome in search_input_status; the driver turns
 * that into its result.
 */
#include "driver/pondering.h"

#include <algorithm>
#include <utility>

#include "board/legality.h"
#include "board/make_move.h"
#include "board/notation.h"
#include "board/setup.h"
#include "common/game.h"
#include "common/input.h"
#include "common/output.h"
#include "driver/search_input.h"
#include "search/hash_table.h"
#include "search/iterate.h"
#include "search/kibitz.h"
#include "search/time.h"

namespace {

// In centiseconds: a limit of 19 gives up the puzzle, one of 20 lets it run.
constexpr Centiseconds TOO_SHORT_TO_PUZZLE = 20;

bool IsAmong(const std::vector<Move>& moves, Move move) {
    return std::ranges::find(moves, move) != moves.end();
}

void ReportIllegal(int source, Move move, bool with_line) {
    PrintMasked(SHOW_ALWAYS, "ERROR.  ponder_move is illegal (%d).\n", source);
    if (with_line) PrintMasked(SHOW_ALWAYS, "ERROR.  PV pathl=%d\n", last_pv.pathl);
    PrintMasked(SHOW_ALWAYS, "ERROR.  move=%d  %x\n", move.word(), move.word());
}

// The second move of the engine's last line.
Move PredictionFromLastLine(const std::vector<Move>& legal) {
    // NO_MOVE is passed on as it is, and ChoosePrediction then tries the next source.
    if (!ponder_move || IsAmong(legal, ponder_move)) return ponder_move;
    ReportIllegal(1, ponder_move, true);
    return NO_MOVE;
}

Move PredictionFromHashTable(Colour side, const std::vector<Move>& legal) {
    const auto entry = ProbeHashTable(TableKey(root_block, side));
    const Move move = entry ? entry->move() : NO_MOVE;
    if (!move || IsAmong(legal, move)) return move;
    PrintMasked(SHOW_ALWAYS, "ERROR.  ponder_move is illegal (2).\n");
    PrintMasked(SHOW_ALWAYS, "ERROR.  move=%d  %x\n", move.word(), move.word());
    return NO_MOVE;
}

// A short search from the opponent's side, whose line after its first move is the engine's.
Move PredictionFromPuzzle(Colour side, const std::vector<Move>& legal) {
    root_wtm = Opponent(side);
    AllocateMoveTime(root_block.position, TimeType::Puzzle);
    if (search_time_limit < TOO_SHORT_TO_PUZZLE) return NO_MOVE;

    // While this is set, pending input aborts the search and stays unread, so the line found may
    // be short or empty.
    puzzling = true;
    root_block.status[ROOT_PLY] = root_block.status[GAME_PLY];
    PrintMasked(SHOW_GENERAL, "              puzzling over a move to ponder.\n");
    last_pv.clear();
    // Cleared on both sides of the puzzle, because it starts with the other colour to move than
    // the searches around it, and killers kept by ply would belong to the wrong side.
    root_block.killers = {};
    IterativeDeepening(side, TimeType::Puzzle);
    root_block.killers = {};
    puzzling = false;

    const PrincipalVariation& line = root_block.pv[0];
    if (line.pathl < ROOT_PLY) return NO_MOVE;
    const Move move = line.path[ROOT_PLY];
    last_pv = line;
    // Drops the opponent's move, so that the line starts with the engine's: e5 Nf3 Nc6 becomes Nf3
    // Nc6. The slot left over at the end lies beyond the shortened pathl.
    std::shift_left(last_pv.path.begin() + ROOT_PLY, last_pv.path.end(), 1);
    last_pv.pathl = line.pathl - 1;
    last_pv.pathd = 0;
    if (IsAmong(legal, move)) return move;
    PrintMasked(SHOW_ALWAYS, "ERROR.  ponder_move is illegal (3).\n");
    PrintMasked(SHOW_ALWAYS, "ERROR.  PV pathl=%d\n", last_pv.pathl);
    return NO_MOVE;
}

Move ChoosePrediction(Colour side, const std::vector<Move>& legal) {
    if (const Move move = PredictionFromLastLine(legal)) return move;
    if (const Move move = PredictionFromHashTable(side, legal)) return move;
    return PredictionFromPuzzle(side, legal);
}

void Announce(Colour side) {
    // SAN is written from the position before the move, so this must come before MakeMove.
    hint_text = MoveToSan(root_block, ponder_move, GAME_PLY, side);
    PrintMasked(SHOW_GENERAL, "%s(%d): %s [pondering]\n", ColourName(side), move_number, hint_text);
    if (post) Print("Hint: %s\n", hint_text);
}

// Searches the position after the expected move as if it had been played.
void SearchAfterPrediction(Colour side) {
    // Taken before the move is made: commands that run during the search get their board from the
    // display position, and must see the game without the guess.
    RefreshDisplayPosition();
    MakeMove(root_block, GAME_PLY, ponder_move, side);
    const Move opponent_move = std::exchange(last_opponent_move, ponder_move);
    if (kibitz_level != 0) kibitz_text = "n/a";
    thinking = false;
    pondering = true;
    // The number rises after Black's move. Pondering on Black's 12th, the engine searches its own
    // 13th; on a move of White's, both share the number.
    ponder_move_number_offset = side == BLACK ? 1 : 0;
    move_number += ponder_move_number_offset;

    ponder_value = IterativeDeepening(Opponent(side));

    move_number -= ponder_move_number_offset;
    ponder_move_number_offset = 0;
    // Both, because a predicted move that arrives during the search swaps pondering for thinking.
    pondering = thinking = false;
    last_opponent_move = opponent_move;
    UnmakeMove(root_block, GAME_PLY, ponder_move, side);
}

}  // namespace

PonderResult PonderDriver(Colour side) {
    // Where input is not polled, nothing could end a ponder search.
    if (!ponder || force_mode || game_over || !InputIsPolled() || InputPending()) {
        return PONDER_SKIPPED;
    }
    hint_text = "none";
    // Typed moves are matched against this list, since the board already has the guess on it
    // during the search.
    ponder_moves = LegalMoves(root_block, GAME_PLY, side);
    if (ponder_moves.empty()) return PONDER_SKIPPED;

    ponder_move = ChoosePrediction(side, ponder_moves);
    if (!ponder_move) return PONDER_SKIPPED;
    Announce(side);
    // Cleared last, or an outcome from an earlier search could be taken for this one's.
    search_input_status = SearchInput::None;
    SearchAfterPrediction(side);
    switch (search_input_status) {
        case SearchInput::PredictedMove: return PONDER_HIT;
        case SearchInput::Stopped: return PONDER_INTERRUPTED;
        case SearchInput::None: break;
    }
    return PONDER_COMPLETED;
}
