/*
 * Holds the table of the toolkit's commands and carries out a command line. The line is split into
 * words, the first word is looked up in the table, the number of parameters is checked, and then
 * the row's handler runs. A row's place in the table is also its index for the long help, so rows
 * and help texts must keep the same order. Output of the handlers goes through the two print
 * functions here.
 */
#include <algorithm>
#include <array>

#include "common/format.h"
#include "common/output.h"
#include "driver/commands/epd.h"
#include "driver/commands/epd_glue.h"
#include "epd/kit/fatal.h"
#include "epd/kit/text.h"

namespace {

// clang-format off
constexpr std::array<EPDGlueCommandRow, EPD_COMMAND_COUNT> commands = {{
    {"epdapgn", "Append PGN game to <file>",                       1, EPDGlueAppendPGN},
    {"epdbfix", "Fix <file1> data for Bookup input <file2>",       2, EPDGlueBookFix},
    {"epdcert", "Display certain score for the current position",  ANY_PARAMETERS, nullptr},
    {"epdcics", "Slave to ICS at <hostname> and <portnumber>",     2, EPDGlueNotImplemented},
    {"epdcomm", "Slave to Pelmor using <pipefile-basename>",       1, EPDGlueSlaveMode},
    {"epddpgn", "Display game using PGN",                          0, EPDGlueShowPGN},
    {"epddsml", "Display SAN move list",                           0, EPDGlueShowMoves},
    {"epddstr", "Display PGN Seven Tag Roster",                    0, EPDGlueShowTags},
    {"epddtpv", "Display PGN tag pair <tag-name> value",           1, EPDGlueShowTag},
    {"epdenum", "Enumerate to <depth> from <file1> to <file2>",    3, EPDGlueEnumerate},
    {"epdhelp", "Display EPD glue command descriptions",           0, EPDGlueHelp},
    {"epdlink", "Slave to Orlem at <hostname> and <portnumber>",   2, EPDGlueNotImplemented},
    {"epdlpgn", "Load PGN game from <file>",                       1, EPDGlueNotImplemented},
    {"epdlrec", "Load EPD record from <file> <line-number>",       2, EPDGlueLoadRecord},
    {"epdmore", "Display more help for <command>",                 1, EPDGlueMore},
    {"epdnoop", "No operation",                                    ANY_PARAMETERS, nullptr},
    {"epdpfdn", "Normalize EPD data from <file1> to <file2>",      2, EPDGlueNormalize},
    {"epdpfdr", "Repair EPD data from <file1> to <file2>",         2, EPDGlueRepair},
    {"epdpfga", "Analyze EPD data from <file1> to <file2>",        2, EPDGlueAnalyze},
    {"epdpflc", "Locate mating cooks in result <file>",            1, EPDGlueLocateCooks},
    {"epdpfop", "Purge EPD <opcode> from <file1> to <file2>",      3, EPDGluePurge},
    {"epdscor", "Score benchmark EPD results from <file>",         1, EPDGlueScore},
    {"epdshow", "Show EPD four fields for the current position",   0, EPDGlueShow},
    {"epdspgn", "Save PGN game to <file>",                         1, EPDGlueSavePGN},
    {"epdstpv", "Set PGN tag pair <tag-name> to <value>",          2, EPDGlueSetTag},
    {"epdtest", "EPD glue developer testing",                      0, EPDGlueNotImplemented},
}};
// clang-format on

constexpr std::array<std::string_view, 4> COUNT_MESSAGES = {
    "This command takes no parameters.", "This command takes one parameter.",
    "This command takes two parameters", "This command takes three parameters"};

// The words include the command itself, hence the one more: epdpfop expects 3 parameters and so 4
// words. The expected number also indexes COUNT_MESSAGES, so a command with 4 parameters would
// need a fifth message.
bool HasParameters(const EPDGlueCommandRow& command, const EPDWords& words) {
    const int expected = command.parameters;
    if (expected == ANY_PARAMETERS || std::ssize(words) == expected + 1) return true;
    EPDPrintLine(COUNT_MESSAGES[expected]);
    return false;
}

// The count is checked first because handlers index words without testing its size. A null handler
// counts as success.
bool Run(const EPDGlueCommandRow& command, const EPDWords& words) {
    if (!HasParameters(command, words)) return false;
    return !command.handler || command.handler(words);
}

// The row of the line's first word, which must equal a command name exactly.
std::optional<std::size_t> CommandOf(const EPDWords& words) {
    // The empty test protects front(), which has no meaning for a line without words.
    return words.empty() ? std::nullopt : EPDGlueLookup(words.front());
}

}  // namespace

// The span points at a constant table with static lifetime, so callers may keep it.
std::span<const EPDGlueCommandRow> EPDGlueCommands() {
    return commands;
}

// Compares whole names with case, one row after another, so abbreviations are not found. The index
// returned fits both the command table and the long help.
std::optional<std::size_t> EPDGlueLookup(std::string_view name) {
    const auto found = std::ranges::find(commands, name, &EPDGlueCommandRow::name);
    if (found == commands.end()) return std::nullopt;
    return found - commands.begin();
}

void EPDPrint(std::string_view text) {
    PrintText(text);
}

void EPDPrintLine(std::string_view text) {
    PrintText(std::string(text) + '\n');
}

// Replaces the current game with a fresh one, which discards tags set earlier.
void EPDInitKit() {
    EPDPrintLine("EPD Kit revision date: 1996.04.21");
    epd_current_game = EPDGame{};
}

// Looks up the first word without running anything or checking parameters, so a true answer does
// not promise that the command will succeed.
bool EPDGlueIsCommand(std::string_view line) {
    const EPDWords words = EPDGuardMemory([&] { return EPDTokenize(line); });
    return CommandOf(words).has_value();
}

bool EPDGlueCommand(std::string_view line) {
    // Splitting the line and running the handler both happen inside the guard, so memory taken in
    // either step is covered by it.
    return EPDGuardMemory([&] {
        const EPDWords words = EPDTokenize(line);
        const auto index = CommandOf(words);
        if (!index) {
            EPDPrintLine("EG fault: can't locate valid EG command");
            return false;
        }
        const bool done = Run(commands[*index], words);
        // The handler has described its own error by now, and this line adds which command it was.
        // words[0] exists because the lookup succeeded.
        if (!done)
            EPDPrint(Format("EG fault: a problem occurred during %s processing\n", words[0]));
        return done;
    });
}
