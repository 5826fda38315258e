#include "driver/tools/test_suite.h"

#include <algorithm>

#include "board/diagram.h"
#include "board/fen.h"
#include "board/notation.h"
#include "book/open_books.h"
#include "common/formatters.h"
#include "common/game.h"
#include "common/input.h"
#include "common/output.h"
#include "common/scoped_value.h"
#include "driver/commands/personality.h"
#include "driver/commands/positions.h"
#include "driver/interpreter.h"
#include "search/hash_table.h"
#include "search/iterate.h"
#include "search/limits.h"
#include "search/root_moves.h"

namespace {

constexpr std::size_t MOST_SOLUTIONS = 10;
constexpr std::string_view WORD_DELIMITERS = " \t;";
constexpr int FEN_FIELDS = 4;
constexpr int TITLE_WIDTH = 67;
// The rest of a longer line is read as a line of its own.
constexpr std::size_t LONGEST_SUITE_LINE = 4095;

// A suite is shared like any file of positions, and so is data: of its commands run only those that
// set up its positions and say how they are searched and what is printed of the searches, all of
// which stays in the engine's memory. Whatever reaches beyond it is refused: a command that writes,
// removes or replaces a file, runs a program ("speech" does at every move), reads more commands or
// another suite, or names a directory; one that ends the program or the file, starts a game, or
// changes the book or its learning. The console, the rc file and "input" keep every command. A
// word counts as the interpreter reads it, abbreviations and all.
// clang-format off
constexpr std::string_view SUITE_COMMANDS[] = {
    // the position; the bare FEN's row has no name, nor has a comment
    "", "setboard", "flip", "flop", "mn",
    // the search's limits
    "sd", "depth", "st", "sn", "level", "time", "settc", "timeleft", "surplus", "usage",
    "operator", "timebook",
    // the search's memory, threads and settings
    "hash", "hashp", "adaptive", "cache", "egtb", "smpmt", "mt", "smpgroup", "smpnice", "smproot",
    "smpsn", "skill", "swindle", "search", "rating",
    // what is printed
    "display", "post", "nopost", "output", "linelength", "noise", "alarm", "trace", "kibitz",
    "whisper",
};
// clang-format on

// Besides these, "personality" may set a parameter, but not save or load them. A line for the shell
// or for the EPD toolkit goes there before the interpreter looks at its own commands.
bool SuiteMayRun(std::string_view line) {
    if (IsShellLine(line) || IsEpdToolkitLine(line)) return false;
    return std::ranges::find(SUITE_COMMANDS, CommandNameOf(line)) != std::end(SUITE_COMMANDS) ||
           SetsPersonalityTerm(line);
}

struct Totals {
    int right = 0;
    int wrong = 0;
    NodeCount nodes = 0;
    Centiseconds time = 0;
    double depths = 0;

    int positions() const { return right + wrong; }
};

void PrintRule() {
    PrintMasked(SHOW_ALWAYS, "%s\n", std::string(70, '='));
}

// The words that fit, in a frame.
void PrintTitle(const Words& words) {
    PrintRule();
    PrintMasked(SHOW_ALWAYS, "! ");
    std::size_t width = 2;
    for (const std::string& word : words) {
        if (width >= TITLE_WIDTH - 1) break;
        PrintMasked(SHOW_ALWAYS, "%s ", word);
        width += word.size() + 1;
    }
    if (width < TITLE_WIDTH) Print("%s", std::string(TITLE_WIDTH - width, ' '));
    PrintMasked(SHOW_ALWAYS, "!\n");
    PrintRule();
}

// A move marked "?" is one to avoid, one marked "!" one to find; the last mark decides for all.
void AddSolution(std::string word, bool marked) {
    if (marked && word.ends_with('?')) {
        test_avoid_move = true;
        word.pop_back();
    } else if (marked && word.ends_with('!')) {
        test_avoid_move = false;
        word.pop_back();
    }
    const Move move = SanToMove(root_block, word, GAME_PLY, wtm, OnError::Report);
    if (!move) return PrintText(BoardDiagram(root_block.position));
    if (test_solutions.size() == MOST_SOLUTIONS) return;
    test_solutions.push_back(move);
    PrintMasked(SHOW_ALWAYS, "%d. %s%s", move_number, MoveToSan(root_block, move, GAME_PLY, wtm),
                test_avoid_move ? "? " : "  ");
}

void SetSolutions(std::span<const std::string> words, bool avoid, bool marked) {
    test_solutions.clear();
    test_avoid_move = avoid;
    PrintMasked(SHOW_ALWAYS, "solution ");
    for (const std::string& word : words) AddSolution(word, marked);
}

void SearchAndJudge(Totals& totals) {
    PrintMasked(SHOW_ALWAYS, "\n");
    ClearHashTables();
    last_pv.clear();
    root_block.status[ROOT_PLY] = root_block.status[GAME_PLY];
    {
        const ScopedValue busy(thinking, true);
        IterativeDeepening(wtm);
    }
    totals.nodes += root_block.nodes_searched;
    totals.depths += iteration_depth;
    totals.time += iteration_end_time - start_time;

    const PrincipalVariation& line = root_block.pv[0];
    const bool solved = SolvesTest(line.pathl >= ROOT_PLY ? line.path[ROOT_PLY] : NO_MOVE);
    ++(solved ? totals.right : totals.wrong);
    PrintMasked(SHOW_ALWAYS, "----------------------> solution %s (%d/%d).\n",
                solved ? "correct" : "incorrect", totals.right, totals.positions());
}

void PrintSummary(const Totals& totals) {
    const int positions = totals.positions();
    if (positions == 0) return;
    const NodeCount rate = totals.nodes * 100 / std::max<Centiseconds>(1, totals.time);
    PrintMasked(SHOW_ALWAYS,
                "\n\n\ntest results summary:\n\n"
                "total positions searched..........%12d\n"
                "number right......................%12d\n"
                "number wrong......................%12d\n"
                "percentage right..................%12d\n"
                "percentage wrong..................%12d\n"
                "total nodes searched..............%12d\n"
                "average search depth..............%12.1f\n"
                "nodes per second..................%12d\n"
                "total time........................%12s\n",
                positions, totals.right, totals.wrong, totals.right * 100 / positions,
                totals.wrong * 100 / positions, totals.nodes, totals.depths / positions, rate,
                FormatClock(totals.time));
}

// Book moves would spoil the test, and stay off until the books are opened again.
void CloseTestBooks() {
    for (Book* book : {&books_file, &bookc_file}) {
        if (*book == book_select_file) *book = nullptr;
    }
    book_file = book_select_file = nullptr;
}

void RunTitleForm(File& file, std::string first_line, Totals& totals) {
    for (std::optional<std::string> line = std::move(first_line); line;
         line = ReadTextLine(file.get(), LONGEST_SUITE_LINE)) {
        std::replace(line->begin(), line->end(), '\r', ' ');
        const Words words = TokenizeLine(*line, WORD_DELIMITERS);
        if (words.empty()) continue;
        if (words[0] == "end") return;
        if (words[0] == "title") {
            PrintTitle({words.begin() + 1, words.end()});
        } else if (words[0] == "solution") {
            SetSolutions(std::span(words).subspan(1), false, true);
            SearchAndJudge(totals);
        } else if (IsShellLine(*line)) {
            PrintMasked(SHOW_ALWAYS, "ERROR.  shell commands are not run from a test file: %s\n",
                        *line);
        } else if (!SuiteMayRun(*line) || ExecuteCommand(*line) == NOT_A_COMMAND) {
            PrintMasked(SHOW_ALWAYS, "ERROR.  this command is not run from a test file: %s\n",
                        *line);
        }
    }
}

// A word of an EPD record, not a part of another word or of a quoted text before it.
std::size_t FindOperation(std::string_view record, std::string_view name) {
    for (auto at = record.find(name); at != record.npos; at = record.find(name, at + 1)) {
        const bool starts = at == 0 || record[at - 1] == ' ' || record[at - 1] == ';';
        const auto end = at + name.size();
        if (starts && (end == record.size() || record[end] == ' ' || record[end] == '"')) return at;
    }
    return record.npos;
}

// The text in quotes, or else the rest of the operation.
std::string IdText(std::string_view operation) {
    const auto open = operation.find('"');
    const auto close = operation.find('"', open + 1);
    if (open != operation.npos && close != operation.npos) {
        return std::string(operation.substr(open + 1, close - open - 1));
    }
    const Words words = TokenizeLine(operation.substr(0, operation.find(';')), " \t");
    return words.empty() ? "" : words.front();
}

// The position fields only set up a position: nothing in a record is run as a command.
void RunEpdRecord(std::string record, Totals& totals) {
    std::replace(record.begin(), record.end(), '\r', ' ');
    if (record.find_first_not_of(" \t") == record.npos) return;
    auto op = FindOperation(record, "bm");
    if (op == record.npos) op = FindOperation(record, "am");
    if (op == record.npos) {
        return PrintMasked(SHOW_ALWAYS, "Error am/bm field missing, input string follows\n%s\n",
                           record);
    }
    const std::string_view text = record;
    const auto id = FindOperation(text, "id");
    if (id != text.npos) PrintTitle({IdText(text.substr(id + 2))});

    Words fields = TokenizeLine(text.substr(0, std::min(op, id)), " \t");
    if (fields.size() > FEN_FIELDS) fields.resize(FEN_FIELDS);
    std::string fen;
    for (const std::string& field : fields) fen += field + " ";
    if (!ParseFen(fen)) return;
    StartGameFromFen(fen);

    const std::string_view operation = text.substr(op, (id > op ? id : text.size()) - op);
    Words moves = TokenizeLine(operation.substr(0, operation.find(';')), " \t");
    moves.erase(std::find(moves.begin(), moves.end(), "c0"), moves.end());
    SetSolutions(std::span(moves).subspan(1), moves[0] == "am", false);
    SearchAndJudge(totals);
}

}  // namespace

TestResults TestSuite(const std::string& path) {
    File file = OpenFile(path, FileMode::Read);
    if (!file) {
        Print("file %s does not exist.\n", path);
        return {};
    }
    PrintMasked(SHOW_ALWAYS, "\n");
    std::optional<std::string> first_line = ReadTextLine(file.get(), LONGEST_SUITE_LINE);
    CloseTestBooks();

    Totals totals;
    if (first_line && Contains(*first_line, "title")) {
        RunTitleForm(file, std::move(*first_line), totals);
    } else {
        for (auto line = std::move(first_line); line;
             line = ReadTextLine(file.get(), LONGEST_SUITE_LINE)) {
            RunEpdRecord(std::move(*line), totals);
        }
    }
    PrintSummary(totals);
    // A run ends what was being read: the command file whose line started it, and any file that
    // opened that one. The next line comes from standard input.
    while (CommandFileDepth() > 0) LeaveCommandFile();
    test_exit_count = DEFAULT_TEST_EXIT_COUNT;
    test_solutions.clear();
    test_avoid_move = false;
    return {totals.right, totals.wrong};
}

void RunTestSuite(const CommandLine& typed) {
    const CommandLine command = typed.SplitAt(KEEP_SLASHES);
    if (command.size() < 2) return Print("usage:  test <filename> [exitcnt]\n");
    if (command.size() > 2) test_exit_count = command.Number(2);
    TestSuite(command[1]);
    ForgetPrediction();
}
