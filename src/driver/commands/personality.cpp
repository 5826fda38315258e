#include "driver/commands/personality.h"

#include <span>

#include "board/material.h"
#include "common/bitboard.h"
#include "common/game.h"
#include "common/input.h"
#include "common/output.h"
#include "driver/interpreter.h"
#include "search/eval/evaluate.h"
#include "search/eval/terms.h"
#include "search/smp/threads.h"

namespace {

using Values = std::span<const int>;

constexpr int FILES = FILE_H + 1;

// A name without the extension anywhere in it gets it.
std::string PersonalityFileName(const std::string& name) {
    constexpr std::string_view EXTENSION = ".cpf";
    return Contains(name, EXTENSION) ? name : name + std::string(EXTENSION);
}

void PrintValues(Values values) {
    for (const int value : values) Print("%3d ", value);
}

void PrintPhaseHeaders() {
    Print("    ----------- Middlegame -----------       ------------- Endgame -----------\n");
}

void PrintTermArray(Values values) {
    Print("   ");
    PrintValues(values);
    Print("\n");
}

void PrintTermPairs8(Values first, Values second) {
    PrintPhaseHeaders();
    Print("    ");
    PrintValues(first.first(FILES));
    Print("  |     |  ");
    PrintValues(second.first(FILES));
    Print("\n");
}

// Two boards side by side, the eighth rank on top.
void PrintTermBoards(Values first, Values second) {
    PrintPhaseHeaders();
    for (int rank = RANK_8; rank >= RANK_1; --rank) {
        Print("    ");
        PrintValues(first.subspan(rank * FILES, FILES));
        Print("  |  %d  |  ", rank + 1);
        PrintValues(second.subspan(rank * FILES, FILES));
        Print("\n");
    }
    Print("    ----------------------------------       ---------------------------------\n");
    Print("      a   b   c   d   e   f   g   h              a   b   c   d   e   f   g   h\n");
}

// White's half of each.
void PrintTermBoardsWhite(Values first, Values second) {
    PrintTermBoards(first.subspan(SQUARES), second.subspan(SQUARES));
}

void PrintTerm(const EvalTerm& term) {
    const std::vector<int> values = TermValues(term);
    const Values all = values;
    switch (term.type) {
        case TermType::Heading: {
            const std::string rule(50, '=');
            return Print("%s\n=         %-37s  =\n%s\n", rule, term.description, rule);
        }
        case TermType::Scalar:
            return Print("%3d  %-37s %7d\n", term.row, term.description, values[0]);
        case TermType::MgEg:
            return Print("%3d  %-37s %7d (mg) %7d (eg)\n", term.row, term.description, values[0],
                         values[1]);
        case TermType::ColourPair:
            return Print("%3d  %-37s %7d (btm) %7d (wtm)\n", term.row, term.description,
                         values[BLACK], values[WHITE]);
        default: break;
    }
    Print("%3d  %-37s\n", term.row, term.description);
    switch (term.type) {
        case TermType::Vector: return PrintTermArray(all);
        case TermType::Ranks: return PrintTermPairs8(all, all.subspan(2 * FILES));
        case TermType::Squares: return PrintTermBoards(all, all.subspan(SQUARES));
        case TermType::PieceSquares: return PrintTermBoardsWhite(all, all.subspan(2 * SQUARES));
        default: return;
    }
}

void ListPersonality() {
    Print("\n");
    for (const EvalTerm& term : EvalTerms()) PrintTerm(term);
    Print("\n");
}

std::string PersonalityText() {
    std::string text = Format("# Vantor v%s personality file\n", version);
    for (const EvalTerm& term : EvalTerms()) {
        if (term.type == TermType::Heading) continue;
        const std::vector<int> values = TermValues(term);
        if (term.type == TermType::Scalar) {
            text += Format("personality %3d %7d\n", term.row, values[0]);
            continue;
        }
        text += Format("personality %3d ", term.row);
        for (const int value : values) text += Format("%d ", value);
        text += "\n";
    }
    return text + "exit\n";
}

void SavePersonality(const std::string& typed_name) {
    const std::string name = PersonalityFileName(typed_name);
    File file = OpenFile(name, FileMode::Write);
    if (!file) return Print("ERROR.  Unable to open %s for writing\n", typed_name);
    Print("saving to file \"%s\"\n", name);
    const bool written = WriteText(file.get(), PersonalityText());
    if (!CloseFile(file) || !written) Print("ERROR.  Unable to write %s\n", name);
}

// The lines are run as they come, so a file may also change other settings. Its closing "exit"
// ends the file itself and nothing else.
void LoadPersonality(const std::string& typed_name) {
    const std::string name = PersonalityFileName(typed_name);
    PrintMasked(SHOW_GENERAL, "Loading personality file %s\n", name);
    switch (OpenCommandFile(name)) {
        case CommandFileStatus::Opened: break;
        case CommandFileStatus::Missing:
            return Print("ERROR.  Unable to open %s for reading\n", name);
        case CommandFileStatus::AlreadyOpen:
            return Print("ERROR.  %s is being read already.\n", name);
    }
    const std::size_t depth = CommandFileDepth();
    while (const auto line = ReadCommandFileLine(depth)) {
        ExecuteCommand(std::string_view(*line).substr(0, line->find("->")));
    }
}

// The position's balance, the pawn scores and the king safety table all derive from parameters. A
// command may run in the middle of a search, while the helpers stand still; then each block in use
// must be brought up to date where it stands, or unmaking its moves would leave a false balance.
void DeriveFromParameters() {
    ParametersChanged();
    for (int id = 0; id < SearchThreads(); ++id) {
        for (const int index : SquaresOf(thread[id].blocks_in_use)) {
            SearchBlock& block = thread[id].blocks[index];
            block.position.material = CountMaterial(block.position);
            block.pawn_score = {};
        }
    }
}

void SetTerm(const CommandLine& command) {
    const int row = command.Number(1);
    const EvalTerm* term = FindSettableTerm(row);
    if (!term) return PrintMasked(SHOW_ALWAYS, "ERROR.  evaluation term %d is not defined\n", row);

    const int given = command.size() - 2;
    if (term->type == TermType::Scalar && given != 1) {
        return Print("this eval term requires exactly 1 value.\n");
    }
    if (term->type != TermType::Scalar && given != term->size) {
        return Print("this eval term (%-37s [%d]) requires exactly %d values, found %d.\n",
                     term->description, row, term->size, given);
    }
    std::vector<int> values;
    for (int i = 0; i < given; ++i) values.push_back(command.Number(2 + i));
    if (!SetTermValues(*term, values)) {
        return PrintMasked(SHOW_ALWAYS, "ERROR.  evaluation term %d takes values from %d to %d\n",
                           row, term->least, term->most);
    }
    DeriveFromParameters();
}

}  // namespace

void Personality(const CommandLine& typed) {
    const CommandLine command = typed.SplitAt(KEEP_SLASHES);  // file names may hold directories
    if (command.size() == 2 && command[1] == "list") return ListPersonality();
    if (command[1] == "load") return LoadPersonality(command[2]);
    if (command.size() == 3 && command[1] == "save") return SavePersonality(command[2]);
    SetTerm(command);
}

void LoadDefaultPersonality() {
    if (!OpenFile(std::string(DEFAULT_PERSONALITY), FileMode::Read)) return;
    PrintMasked(SHOW_ALWAYS, "using default personality file \"%s\"\n", DEFAULT_PERSONALITY);
    ExecuteCommand(Format("personality load %s", DEFAULT_PERSONALITY));
}
