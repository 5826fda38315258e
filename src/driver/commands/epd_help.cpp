/*
 * Prints the help of the toolkit's commands in two forms: a paged list with one line for each
 * command, and a longer text for one named command. The list is drawn from the command table
 * itself, while the longer texts are constant arrays here, tied to that table by position alone.
 * Between pages the list may wait for the user, and a command typed at that point is handed back
 * to the input to be run later.
 */
#include "common/input.h"
#include "driver/commands/epd_glue.h"
#include "platform/console.h"

namespace {

// One entry of the long help. It has no command name to search by, because EPDGlueMore finds it
// with the index from the command table.
struct LongHelp {
    std::string_view title;
    // A view of one of the arrays below, which may differ in length. The arrays are constants at
    // namespace scope, so the view stays valid for the whole run.
    std::span<const std::string_view> body;
};

// Appending differs from epdspgn in the file mode alone: both commands build the same text through
// WritePGN.
constexpr std::string_view APGN[] = {
    "This command appends the current game to a file using the",
    "Portable Game Notation (PGN) format.  It takes one",
    "parameter which is the name of the file.",
};
// The two operations named here are the ones that EPDGlueBookFix copies, so a change there needs a
// change in this text.
constexpr std::string_view BFIX[] = {
    "This command takes two parameters.  Both are the names of",
    "EPD files.  The first is an existing EPD file with analysis",
    "data.  The second is created from the first by removing all",
    "operations except the ce and pv operations.  The second",
    "file can then be used as input for import into the Bookup",
    "program.",
};
constexpr std::string_view CERT[] = {
    "This command takes no parameters.  The current position is",
    "examined for legality, and if legal, an attempt is made to",
    "display an absolute certain evaluation.  Such evaluations",
    "exist for checkmates, stalemates, draws by insufficient",
    "material and mate in one positions.  When only a few men",
    "are on the board, the position is used as an index into an",
    "external file for the active color and the distribution of",
    "pieces, evaluated by a single look-up.  These files are",
    "called tablebases and should be in the TB subdirectory of",
    "the current working directory.",
};
constexpr std::string_view CICS[] = {
    "This command makes the host program Vantor a slave of an",
    "Internet Chess Server (ICS).  The host program follows the",
    "directions of the server until the server ends slave mode",
    "or the user interrupts the program.",
    "",
    "The command takes two parameters.  The first is the name of",
    "the machine running the server and the second is the port",
    "number of the server on that machine.",
};
// An empty string prints as a blank line, so the one at the end sets the text off from what
// follows it.
constexpr std::string_view COMM[] = {
    "This command makes the host program a slave of the simple",
    "referee program Pelmor.  Pelmor must be started before this",
    "command is given.  The host program stays slaved until",
    "Pelmor tells it to stop or the user interrupts it.",
    "",
    "The command supports the automatic play by Pelmor of games",
    "between two host programs on the same Unix system.  The",
    "communication uses named pipes (FIFO files).",
    "",
    "The command takes one parameter, a base name for a pair of",
    "named pipes.  The host output pipe is the base name with",
    "\".pc0\" added, and the host input pipe is the base name",
    "with \".pc1\" added.  Both pipe files are created and later",
    "removed by Pelmor.",
    "",
    "Pelmor itself is given three parameters to run a series of",
    "games: the base name given to the first host program, the",
    "base name given to the second host program, and the number",
    "of games to be played.",
    "",
};
// The text is built by replaying the game's history from the usual starting array. If a record in
// it is not a legal move there, nothing is displayed and the command fails.
constexpr std::string_view DPGN[] = {
    "This command displays the current game using Portable Game",
    "Notation (PGN).  It takes no parameters.",
};
// ASCII order puts capitals before small letters, so Nf3 and O-O come before e4.
constexpr std::string_view DSML[] = {
    "This command displays the ASCII sorted list of the moves",
    "available in the current position, in Standard Algebraic",
    "Notation (SAN), together with their count.  It takes no",
    "parameters.",
};
constexpr std::string_view DSTR[] = {
    "This command displays the current value of each tag pair",
    "of the PGN Seven Tag Roster: Event, Site, Date, Round,",
    "White, Black and Result.  It takes no parameters.",
    "",
};
// A name outside this list makes the command fail after it has printed the names that it knows.
constexpr std::string_view DTPV[] = {
    "This command displays the current value of the indicated",
    "PGN tag pair.  The available tag pair names are Event,",
    "Site, Date, Round, White, Black and Result.",
    "",
    "It takes one parameter, the name of the tag pair.",
};
// The parameters are typed in this order, for instance a depth of 3 and then the two files. Depth
// 0 is accepted, and a negative depth is refused before either file is opened.
constexpr std::string_view ENUM[] = {
    "This command takes three parameters.  The first is a",
    "non-negative integer limit of ply depth.  The second is",
    "an input EPD file whose positions are enumerated to that",
    "depth.  The third is the result EPD file, which holds the",
    "enumeration data in the acd, acn and acs operations.",
    "",
    "The grand total of all enumerations goes to the output.",
};
constexpr std::string_view HELP[] = {
    "This command takes no parameters.  It displays a list of",
    "all the epdglue commands with a one line description of",
    "each.  The epdmore command gives a detailed description",
    "of a given command.",
};
constexpr std::string_view LINK[] = {
    "This command slaves the host program to the Orlem",
    "tournament referee program.  It takes two parameters.  The",
    "first is the name of the machine running Orlem and the",
    "second is the port number that Orlem uses on that machine.",
    "",
    "Orlem must be started before this command is given.  It",
    "acts as a general tournament supervisor and mediator for",
    "any number of chess programs in a computer chess event,",
    "and it supplies the entrants with everything that is",
    "needed for a whole tournament.",
};
constexpr std::string_view LPGN[] = {
    "This command loads a single game from a PGN file.  When the",
    "file holds several games, only the first is loaded.",
    "",
    "It takes one parameter, the name of the file with the PGN",
    "data.",
};
// The number counts lines from 1, so 1 loads the first line of the file. A number past the end
// fails and leaves the current position alone.
constexpr std::string_view LREC[] = {
    "This command loads an EPD record from a file and makes it",
    "the current position of the host program.",
    "",
    "It takes two parameters.  The first is the name of the",
    "file with the EPD records and the second is the number of",
    "the record.  The command is an aid to benchmark analysis:",
    "it selects and loads the Nth record of a benchmark file.",
};
// The name has to be typed in full, since the lookup compares whole names.
constexpr std::string_view MORE[] = {
    "This command takes a single parameter which is the name",
    "of one of the available epdglue commands.  A brief paragraph",
    "of helpful assistance is displayed.",
};
constexpr std::string_view NOOP[] = {
    "This command performs no operation.  It is provided for",
    "development purposes.",
};
// The canonical form comes from decoding a line and encoding it again. A line that cannot be
// decoded ends the run, and the output keeps the records written before it.
constexpr std::string_view PFDN[] = {
    "This command takes two parameters.  The first is the name",
    "of an input EPD data file.  The second is the name of the",
    "EPD output file produced by normalizing the input.  The",
    "normalization gives a canonical external representation",
    "of each input record.",
};
// Repair works on the decoded record, and a record that the repair refuses ends the run without
// being written.
constexpr std::string_view PFDR[] = {
    "This command takes two parameters.  The first is the name",
    "of an input EPD data file.  The second is the name of the",
    "EPD output file produced by repairing the input.  The",
    "repair maps all of the chess move data of the input into",
    "Standard Algebraic Notation.  It affects the am, bm, pm,",
    "pv, sm and sv operations.",
};
// A pm operation in the input is removed as well, and an illegal position ends the run. Records
// finished before that stay in the output.
constexpr std::string_view PFGA[] = {
    "This command takes two parameters.  The first is the name",
    "of an input EPD data file.  The second is the name of the",
    "EPD output file produced by applying general analysis to",
    "each position of the input.  The analysis is given in the",
    "acd, acn, acs, ce and pv operations.",
};
// The limit for a forced mate is CE_FORCED_MATE, and the move compared is the first of pv. Records
// without ce, pv or bm are passed over.
constexpr std::string_view PFLC[] = {
    "This command scans an EPD file and reports any checkmating",
    "cooks.  It takes one parameter, the name of the file.",
    "",
    "For each record whose centipawn evaluation indicates a",
    "forced mate, the move resulting from a search is compared",
    "with the moves of the bm (best moves) operation.  A record",
    "whose move is not among them is reported as a cook.",
    "",
};
// The opcode comes before the files, unlike in the other commands that copy records with two file
// names alone. A record without that operation is still written.
constexpr std::string_view PFOP[] = {
    "This command takes three parameters.  The first is the",
    "mnemonic of the EPD operation to be purged.  The second is",
    "the name of an input EPD file.  The third is the name of",
    "the EPD output file produced by purging that operation",
    "from the input.",
};
// A record is counted when it has am or bm and a move in pv, pm, sv or sm. The report gives the
// totals, the shares solved and unsolved, and means of acd, acn and acs where every counted record
// has them.
constexpr std::string_view SCOR[] = {
    "This command takes one parameter, the name of an input EPD",
    "file with analysis results.  The data are scanned and a",
    "brief statistical report is displayed.",
    "",
};
constexpr std::string_view SHOW[] = {
    "This command takes no parameters.  It causes the EPD four",
    "data fields for the current position to be displayed.",
};
constexpr std::string_view SPGN[] = {
    "This command saves the current game to a file using the",
    "Portable Game Notation (PGN) format.  It takes one",
    "parameter which is the name of the file.  A previous copy",
    "of the file is overwritten.",
};
// A value typed as New_York is stored as New York. The replacement covers every underscore, so a
// stored value cannot contain one.
constexpr std::string_view STPV[] = {
    "This command sets the current value of the indicated PGN",
    "tag pair.  The available tag pair names are Event, Site,",
    "Date, Round, White, Black and Result.",
    "",
    "It takes two parameters, the name of the tag pair and the",
    "value.  Underscore characters in the value are mapped to",
    "blanks, so that the value can hold spaces.",
    "",
};
constexpr std::string_view TEST[] = {
    "This command takes no parameters.  It is used for developer",
    "testing purposes.",
};

// In the order of the command table.
constexpr LongHelp long_help[] = {
    {"epdapgn: Append the game to a PGN file", APGN},
    {"epdbfix: Fix an EPD file for import into Bookup", BFIX},
    {"epdcert: Try to display a certain evaluation", CERT},
    {"epdcics: Slave to an Internet Chess Server", CICS},
    {"epdcomm: Slave to the Pelmor referee program", COMM},
    {"epddpgn: Display the game using PGN", DPGN},
    {"epddsml: Display SAN move list", DSML},
    {"epddstr: Display the PGN Seven Tag Roster", DSTR},
    {"epddtpv: Display a PGN tag pair value", DTPV},
    {"epdenum: Enumerate positions in an EPD file", ENUM},
    {"epdhelp: Display available epdglue commands", HELP},
    {"epdlink: Slave to the Orlem moderator program", LINK},
    {"epdlpgn: Load the game from a PGN file", LPGN},
    {"epdlrec: Load a selected EPD record from a file", LREC},
    {"epdmore: Display detailed help for a given command", MORE},
    {"epdnoop: No operation", NOOP},
    {"epdpfdn:  Process file: data normalization", PFDN},
    {"epdpfdr:  Process file: data repair", PFDR},
    {"epdpfga:  Process file: general analysis", PFGA},
    {"epdpflc:  Process file: locate cooks", PFLC},
    {"epdpfop:  Process file: operation purge", PFOP},
    {"epdscor:  Score EPD analysis file", SCOR},
    {"epdshow:  Show EPD four fields for the current position", SHOW},
    {"epdspgn: Save the game to a PGN file", SPGN},
    {"epdstpv: Set a PGN tag pair value", STPV},
    {"epdtest:  Developer testing", TEST},
};
// This compares the number of entries and not their order. Two entries swapped by mistake would
// still compile, and epdmore would then show the wrong text for both commands.
static_assert(std::size(long_help) == EPD_COMMAND_COUNT, "every command has its help");

// Counts command lines; the two heading lines and the prompt come on top of it.
constexpr std::size_t PAGE_LINES = 10;

// Only a person at the terminal is asked to press return: a script or a GUI would lose a line to
// it. Whatever else the person types is a command of its own. The first page comes at once, since
// the return that ended the command has been read with it.
void WaitForReturn() {
    // Input can come from a command file even when standard input is a terminal, so both are
    // asked. Without the second test, the wait would swallow the next line of that file.
    if (!StandardInputIsTerminal() || CommandFileDepth() > 0) return;
    // At the end of the input there is no line, and the list goes on without waiting.
    const auto line = ReadLine();
    // A line with nothing but blanks, tabs or a carriage return counts as plain return and is
    // dropped. If the user types epdshow instead, the line is put back, the remaining help is
    // still printed, and epdshow is there for the next read.
    if (line && line->find_first_not_of(" \t\r") != std::string::npos) UnreadLine(*line);
}

}  // namespace

// Lists the commands in table order, with the heading repeated on each page. The 26 commands make
// pages of 10, 10 and 6 lines.
bool EPDGlueHelp(const EPDWords&) {
    const auto commands = EPDGlueCommands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (i % PAGE_LINES == 0) {
            // A new page starts at index 0, 10 and 20, and the prompt belongs to the last two, so
            // the list never ends with a prompt.
            if (i > 0) {
                EPDPrint("\nPress <return> for more command help\n");
                WaitForReturn();
                EPDPrint("\n");
            }
            EPDPrintLine("Available EPD glue command list");
            EPDPrintLine("-------------------------------");
        }
        // The names are views, which cannot be joined with +, so they are made into strings first.
        EPDPrint(std::string(commands[i].name) + ": " + std::string(commands[i].description) +
                 '\n');
    }
    return true;
}

// Relies on the caller for words[1]: the table gives this command one parameter, and the count is
// checked before the handler runs.
bool EPDGlueMore(const EPDWords& words) {
    const auto index = EPDGlueLookup(words[1]);
    if (!index) {
        EPDPrint("Unknown command: " + words[1] + '\n');
        return false;
    }
    // The index is in range because both tables have EPD_COMMAND_COUNT entries, and it picks the
    // right text because they share one order.
    const LongHelp& help = long_help[*index];
    EPDPrintLine(help.title);
    EPDPrintLine("");
    for (const std::string_view line : help.body) EPDPrintLine(line);
    return true;
}
