#include "driver/tools/eval_test.h"

#include <algorithm>

#include "board/diagram.h"
#include "board/setup.h"
#include "common/game.h"
#include "common/output.h"
#include "driver/interpreter.h"
#include "search/eval/evaluate.h"
#include "search/iterate.h"

namespace {

constexpr std::string_view RECORD_DELIMITERS = " \t;";
constexpr int FEN_FIELDS = 4;
// The rest of a longer line is read as a line of its own.
constexpr std::size_t LONGEST_RECORD_LINE = 4095;

// The pawn structure is looked up afresh, since the transforms change it.
Score Evaluate() {
    CheckTrojanPattern(root_block);
    root_block.pawn_score.key = 0;
    return EvaluatePosition(root_block, GAME_PLY, wtm, -99999, 99999);
}

Score EvaluateAfter(std::string_view transform) {
    ExecuteCommand(transform);
    return Evaluate();
}

// Castling rights do not survive a mirror image, so the test does without them.
bool SetUp(const Words& words, std::size_t fields) {
    std::string fen = words[0];
    for (std::size_t i = 1; i < fields; ++i) fen += " " + words[i];
    if (!LoadFen(root_block, fen)) return false;
    root_block.status[GAME_PLY].castle = {NO_CASTLING, NO_CASTLING};
    DeriveBitboards(root_block);
    root_wtm = wtm;
    return true;
}

// True for a position that the evaluation does not see alike in all its forms.
bool TestRecord(const std::string& line) {
    const Words words = TokenizeLine(line, RECORD_DELIMITERS);
    const auto id =
        std::find(words.begin() + std::min<std::size_t>(2, words.size()), words.end(), "id");
    const auto fields = std::min<std::size_t>(FEN_FIELDS, id - words.begin());
    if (!SetUp(words, fields)) return false;

    const std::array<Score, 4> scores = {Evaluate(), EvaluateAfter("flop"), EvaluateAfter("flip"),
                                         EvaluateAfter("flop")};
    if (std::ranges::adjacent_find(scores, std::not_equal_to{}) == scores.end()) return false;
    ExecuteCommand("flip");
    Print("FEN = %s\n", line);
    PrintText(BoardDiagram(root_block.position));
    if (id != words.end() && id + 1 != words.end()) PrintMasked(SHOW_ALWAYS, "id=%s  ", *(id + 1));
    PrintMasked(SHOW_ALWAYS, "wtm=%d  score=%d  %d (flop)  %d (flip)  %d (flop)\n", wtm == WHITE,
                scores[0], scores[1], scores[2], scores[3]);
    return true;
}

}  // namespace

int EvaluationTest(const std::string& path) {
    File file = OpenFile(path, FileMode::Read);
    if (!file) {
        Print("file %s does not exist.\n", path);
        return 0;
    }
    int asymmetric = 0;
    while (auto line = ReadTextLine(file.get(), LONGEST_RECORD_LINE)) {
        std::replace(line->begin(), line->end(), '\r', ' ');
        const Words words = TokenizeLine(*line, RECORD_DELIMITERS);
        if (words.empty()) continue;
        if (words[0] == "end") break;
        asymmetric += TestRecord(*line);
    }
    return asymmetric;
}

void RunEvaluationTest(const CommandLine& typed) {
    const CommandLine command = typed.SplitAt(KEEP_SLASHES);
    if (command.size() < 2) return Print("usage:  evtest <filename>\n");
    EvaluationTest(command[1]);
    ForgetPrediction();
}
