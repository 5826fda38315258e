#include "driver/commands/personality.h"

#include <algorithm>
#include <span>

#include "board/material.h"
#include "common/bitboard.h"
#include "common/game.h"
#include "common/output.h"
#include "driver/commands/script.h"
#include "driver/interpreter.h"
#include "platform/files.h"
#include "search/eval/evaluate.h"
#include "search/eval/terms.h"
#include "search/smp/threads.h"

namespace {

// As much as a command line holds; the rest of a longer line is read as a line of its own.
constexpr std::size_t LONGEST_PERSONALITY_LINE = 4095;

// A name without the extension anywhere in it gets it.
std::string PersonalityFileName(const std::string& name) {
    constexpr std::string_view EXTENSION = ".cpf";
    return Contains(name, EXTENSION) ? name : name + std::string(EXTENSION);
}

// Any line that is not one of the other forms sets a row, or reports why it cannot.
enum class Form { List, Load, Save, Set };

Form FormOf(const CommandLine& command) {
    if (command.size() == 2 && command[1] == "list") return Form::List;
    if (command[1] == "load") return Form::Load;
    if (command.size() == 3 && command[1] == "save") return Form::Save;
    return Form::Set;
}

void PrintTerm(int row, const EvalTerm& term) {
    const std::span<const Score> values = term.values;
    switch (term.type) {
        case TERM_HEADING: {
            const std::string rule(50, '=');
            return Print("%s\n=         %s  =\n%s\n", rule, term.description, rule);
        }
        case TERM_SCALAR: return Print("%3d  %s %7d\n", row, term.description, values[0]);
        case TERM_MG_EG:
            return Print("%3d  %s %7d (mg) %7d (eg)\n", row, term.description, values[0],
                         values[1]);
        case TERM_COLOUR_PAIR:
            return Print("%3d  %s %7d (btm) %7d (wtm)\n", row, term.description, values[BLACK],
                         values[WHITE]);
        default: return Print("%3d  %s\n%s", row, term.description, FormatTermValues(term));
    }
}

void ListPersonality() {
    Print("\n");
    for (int row = 0; row < EVAL_TERM_ROWS; ++row) {
        const EvalTerm& term = eval_terms[row];
        if (!term.description.empty()) PrintTerm(row, term);
    }
    Print("\n");
}

std::string PersonalityText() {
    std::string text = Format("# Vantor v%s personality file\n", version);
    for (int row = 0; row < EVAL_TERM_ROWS; ++row) {
        const EvalTerm& term = eval_terms[row];
        if (!IsSettable(term)) continue;
        if (term.type == TERM_SCALAR) {
            text += Format("personality %3d %7d\n", row, term.values[0]);
            continue;
        }
        text += Format("personality %3d ", row);
        for (const Score value : term.values) text += Format("%d ", value);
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
    if (row < 0 || row >= EVAL_TERM_ROWS || !IsSettable(eval_terms[row])) {
        return PrintMasked(SHOW_ALWAYS, "ERROR.  evaluation term %d is not defined\n", row);
    }
    const EvalTerm& term = eval_terms[row];

    const int given = command.size() - 2;
    if (term.type == TERM_SCALAR && given != 1) {
        return Print("this eval term requires exactly 1 value.\n");
    }
    if (term.type != TERM_SCALAR && given != term.size) {
        return Print("this eval term (%s [%d]) requires exactly %d values, found %d.\n",
                     term.description, row, term.size, given);
    }
    std::vector<Score> values(given);
    for (int i = 0; i < given; ++i) values[i] = command.Number(2 + i);
    if (!SetTermValues(term, values)) {
        return PrintMasked(SHOW_ALWAYS, "ERROR.  evaluation term %d takes values from %d to %d\n",
                           row, term.lowest, term.highest);
    }
    DeriveFromParameters();
}

// A personality file is data, whoever wrote it: of its lines only those that set a parameter run,
// and its "exit". The others are reported, since a hand-made file may hold a mistake. A file that
// is not there changes nothing, and the line above has named it.
void LoadPersonality(const std::string& typed_name) {
    const std::string name = PersonalityFileName(typed_name);
    PrintMasked(SHOW_GENERAL, "Loading personality file %s\n", name);
    const File file = OpenFile(name, FileMode::Read);
    if (!file) return;
    int number = 0;
    while (auto line = ReadTextLine(file.get(), LONGEST_PERSONALITY_LINE)) {
        ++number;
        std::ranges::replace(*line, '\r', ' ');
        line->resize(std::min(line->size(), line->find("->")));
        const CommandLine words(*line, COMMAND_DELIMITERS);
        if (words.size() == 0 || words[0].starts_with('#')) continue;
        if (CommandNameOf(*line) == "exit") {
            ExitLoadedFile();
        } else if (SetsPersonalityTerm(*line)) {
            SetTerm(CommandLine(*line, KEEP_SLASHES));
        } else {
            PrintMasked(SHOW_ALWAYS, "skipped line %d of %s, which sets no parameter: %s\n", number,
                        name, *line);
        }
    }
}

}  // namespace

void Personality(const CommandLine& typed) {
    const CommandLine command = typed.SplitAt(KEEP_SLASHES);  // file names may hold directories
    switch (FormOf(command)) {
        case Form::List: return ListPersonality();
        case Form::Load: return LoadPersonality(command[2]);
        case Form::Save: return SavePersonality(command[2]);
        case Form::Set: return SetTerm(command);
    }
}

bool SetsPersonalityTerm(std::string_view line) {
    return CommandNameOf(line) == "personality" && FormOf({line, KEEP_SLASHES}) == Form::Set;
}

void LoadDefaultPersonality() {
    if (!OpenFile(std::string(DEFAULT_PERSONALITY), FileMode::Read)) return;
    PrintMasked(SHOW_ALWAYS, "using default personality file \"%s\"\n", DEFAULT_PERSONALITY);
    ExecuteCommand(Format("personality load %s", DEFAULT_PERSONALITY));
}
