#include "driver/commands/tablebases.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "board/generate.h"
#include "board/make_move.h"
#include "board/notation.h"
#include "common/formatters.h"
#include "common/game.h"
#include "common/output.h"
#include "common/paths.h"
#include "common/text.h"
#include "search/eval/evaluate.h"
#include "search/report.h"
#include "search/tablebase_probe.h"
#include "tablebase/cache.h"
#include "tablebase/registration.h"
#include "tablebase/tablebase.h"

namespace {

// A failed cache allocation is shown wherever a search's own lines would be, and also in xboard
// mode: its top bit is one that no command clears.
constexpr unsigned SHOW_UNCLEARED = 2048;
constexpr unsigned CACHE_ERROR_CLASSES =
    SHOW_TIME | SHOW_CHANGES | SHOW_VARIATION | SHOW_STATISTICS | SHOW_PROGRESS | SHOW_UNCLEARED;
constexpr int MOST_EGTB_PIECES = 5;
constexpr int LONGEST_LINE = 1023;  // moves

// Falls back on the default size when there is not enough memory for the one asked for.
void InstallCache(std::string_view failure, unsigned failure_classes) {
    if (!TbSetCache(egtb_cache_size)) {
        PrintMasked(failure_classes, "%s", failure);
        egtb_cache_size = DEFAULT_EGTB_CACHE_BYTES;
        TbSetCache(egtb_cache_size);
    }
}

void StartTablebases() {
    PrintMasked(SHOW_GENERAL, "EGTB access enabled\nusing tbpath=%s\n", tb_path);
    egtb_max_pieces = TbInit(tb_path);
    PrintMasked(SHOW_GENERAL, "%d piece tablebase files found\n", egtb_max_pieces);
    if (tb_decode_memory != 0) {
        PrintMasked(SHOW_GENERAL, "%dkb of RAM used for TB indices and decompression tables\n",
                    (tb_decode_memory + 1023) / 1024);
    }
    // A later "egtb", after "tbpath" perhaps, looks again.
    if (egtb_max_pieces == 0) return;
    InstallCache("ERROR  EGTB cache malloc failed\n", SHOW_GENERAL);
    egtb_initialized = true;
}

struct BestMove {
    Move move = NO_MOVE;
    Score value = -INFINITE_SCORE;
    bool unique = false;
    int legal_moves = 0;
};

// At ply 1 of the block, by the tables' values of the positions after the moves.
BestMove BestTablebaseMove(SearchBlock& block, Colour side) {
    std::array<Move, MAX_MOVES> list;
    Move* const end = GenPseudoLegalMoves(block, ROOT_PLY, side, list.data());
    BestMove best;
    for (const Move move : std::span(list.data(), end)) {
        MakeMove(block, ROOT_PLY, move, side);
        if (!InCheck(block.position, side)) {
            ++best.legal_moves;
            std::optional<Score> value = draw_score[side];
            if (block.position.TotalAllPieces > 2) {
                value = ProbeTablebase(block, ROOT_PLY + 1, Opponent(side));
                if (value) value = -*value;
            }
            if (value && *value > best.value) {
                best = {move, *value, true, best.legal_moves};
            } else if (value && *value == best.value) {
                best.unique = false;
            }
        }
        UnmakeMove(block, ROOT_PLY, move, side);
    }
    return best;
}

// Cuts at a blank near the end of a line of 80, or at 80.
void PrintInLines(std::string_view text) {
    constexpr std::size_t FIRST_CUT = 64;
    constexpr std::size_t WIDTH = 80;
    while (text.size() > static_cast<std::size_t>(std::max(line_length, 0))) {
        const std::size_t blank = text.substr(0, WIDTH).find(' ', FIRST_CUT);
        const std::size_t cut = blank != text.npos ? blank : std::min(WIDTH, text.size());
        Print("%s\n", text.substr(0, cut));
        text.remove_prefix(std::min(cut + (blank != text.npos), text.size()));
        if (text.empty()) return;
    }
    Print("%s\n", text);
}

// A block of its own, as the line may be longer than any search.
std::unique_ptr<SearchBlock> BlockAtGamePosition() {
    auto block = std::make_unique<SearchBlock>();
    block->position = root_block.position;
    block->status[ROOT_PLY] = root_block.status[GAME_PLY];
    return block;
}

// The line is played at one ply, and keeps its own keys for the repetition test.
void PlayLineMove(SearchBlock& block, Move move, Colour side) {
    MakeMove(block, ROOT_PLY, move, side);
    block.status[ROOT_PLY] = block.status[ROOT_PLY + 1];
    block.rep_index = {0, 0};
}

// The key leaves out the side to move, so only every second position can be the same.
bool Repeats(const std::vector<HashKey>& keys, HashKey key) {
    for (std::size_t back = 2; back <= keys.size(); back += 2) {
        if (keys[keys.size() - back] == key) return true;
    }
    return false;
}

}  // namespace

void SetTablebaseCache(const CommandLine& command) {
    egtb_cache_size = command.size() > 1 ? ParseSize(command[1]) : 0;
    InstallCache("ERROR:  unable to malloc specified cache size, using default\n",
                 CACHE_ERROR_CLASSES);
    PrintMasked(SHOW_GENERAL, "EGTB cache memory = %s bytes.\n",
                FormatCountKM(egtb_cache_size, Kilo::Binary));
}

CommandResult Tablebases(const CommandLine& command) {
    // The limit may change during a search; the tables and the root block may not.
    if (egtb_initialized && command.size() == 2) {
        egtb_max_pieces = std::min(command.Number(1), MOST_EGTB_PIECES);
        return COMMAND_DONE;
    }
    if (EngineIsBusy()) return COMMAND_BUSY;
    if (!egtb_initialized) {
        StartTablebases();
    } else if (command.size() == 1) {
        DisplayTablebaseLine(wtm);
    }
    return COMMAND_DONE;
}

void DisplayTablebaseLine(Colour side) {
    if (!egtb_initialized) return;
    const std::unique_ptr<SearchBlock> block = BlockAtGamePosition();
    if (!NoCastling(block->status[ROOT_PLY]) || !ProbeTablebase(*block, ROOT_PLY, side)) return;

    const bool numbered = Shown(SHOW_MOVE_NUMBERS);
    std::string text = numbered ? Format("%d.", move_number) : "";
    if (numbered && side == BLACK) text += " ...";
    std::vector<HashKey> keys;  // of the positions of the line before each move
    for (int move = 1, number = move_number; move <= LONGEST_LINE; ++move) {
        keys.push_back(block->position.hash_key);
        const BestMove best = BestTablebaseMove(*block, side);
        if (!best.move) break;
        if (numbered && move > 1 && side == WHITE) text += Format(" %d.", number);
        const std::string san = MoveToSan(*block, best.move, ROOT_PLY, side);
        const bool mate = Contains(san, "#");
        text += " " + san + (!mate && best.legal_moves > 1 && best.unique ? "!" : "");

        PlayLineMove(*block, best.move, side);
        side = Opponent(side);
        if (side == WHITE) ++number;
        if (mate || Repeats(keys, block->position.hash_key)) break;
    }
    PrintInLines(text);
}
