/*
 * Changes what the engine prints, and prints a few things on request. The classes of output are
 * bits in display_options, and one table ties each bit to the words that set and clear it and to
 * its line in the listing. The other settings are shared globals that their commands write
 * directly, most of them reporting the value afterwards. The board and the evasions are printed
 * from the engine's current state.
 */
#include "driver/commands/display.h"

#include "board/diagram.h"
#include "board/generate.h"
#include "board/notation.h"
#include "board/setup.h"
#include "common/game.h"
#include "common/output.h"
#include "driver/game_control.h"
#include "search/report.h"

namespace {

// A row joins one bit of display_options to the word that sets it, the word that clears it and the
// message that follows each.
struct DisplayClass {
    unsigned mask;
    std::string_view on, on_message;
    std::string_view off, off_message;
    std::string_view listed;  // by "display *"
};

// In the order in which the words are tried, so "no" means "notime" and "move" means "movenum".
constexpr DisplayClass display_classes[] = {
    {SHOW_TIME, "time", "display time for moves played in game.\n", "notime",
     "don't display time for moves played in game.\n", "display time for moves\n"},
    {SHOW_CHANGES, "changes", "display PV each time it changes.\n", "nochanges",
     "don't display PV each time it changes.\n", "display variation when it changes.\n"},
    {SHOW_VARIATION, "variation", "display PV at end of each iteration.\n", "novariation",
     "don't display PV at end of each iteration.\n", "display variation at end of iteration.\n"},
    {SHOW_STATISTICS, "stats", "display statistics at end of each search.\n", "nostats",
     "don't display statistics at end of each search.\n", "display basic search stats.\n"},
    {SHOW_MORE_STATISTICS, "extstats", "display extended statistics at end of each search.\n",
     "noextstats", "don't display extended statistics at end of each search.\n",
     "display extended search stats.\n"},
    {SHOW_MOVE_NUMBERS, "movenum", "display move numbers in variations.\n", "nomovenum",
     "don't display move numbers in variations.\n", "display move numbers in variations.\n"},
    {SHOW_PROGRESS, "moves", "display ply-1 moves as they are searched.\n", "nomoves",
     "don't display ply-1 moves as they are searched.\n",
     "display ply-1 moves as they are searched.\n"},
    {SHOW_GENERAL, "general", "display informational messages.\n", "nogeneral",
     "don't display informational messages.\n", "display general messages.\n"},
    {SHOW_NODE_COUNTS, "nodes", "display ply-1 node counts after each iteration.\n", "nonodes",
     "don't display ply-1 node counts after each iteration.\n",
     "display ply-1 node counts every iteration.\n"},
    {SHOW_ROOT_SCORES, "ply1", "display ply-1 moves/evaluations.\n", "noply1",
     "don't display ply-1 moves/evaluations.\n", "display ply-1 moves and evaluations.\n"},
};

void ListShownClasses() {
    // Going by bit lists the classes in the order of their masks, since the table's order serves
    // the matching of words. A class with a bit above SHOW_ROOT_SCORES would not be listed.
    for (unsigned bit = 1; bit <= SHOW_ROOT_SCORES; bit <<= 1) {
        for (const DisplayClass& shown : display_classes) {
            if (shown.mask == bit && Shown(bit)) PrintText(shown.listed);
        }
    }
}

// The first row that fits ends the search, and within a row the "on" word is tried first. "node"
// begins none of the earlier words, so it sets SHOW_NODE_COUNTS although it starts with "no". A
// word that fits no row is ignored without a message.
void SetDisplayClass(const std::string& word) {
    for (const DisplayClass& shown : display_classes) {
        if (MatchesAbbreviation(shown.on, word)) {
            display_options |= shown.mask;
            return PrintMasked(SHOW_GENERAL, "%s", shown.on_message);
        }
        if (MatchesAbbreviation(shown.off, word)) {
            // Drops this class's bit, and also any bit that is not part of SHOW_ALWAYS.
            display_options &= ~shown.mask & SHOW_ALWAYS;
            return PrintMasked(SHOW_GENERAL, "%s", shown.off_message);
        }
    }
}

// Writes the setting only for exactly "on" or "off". A missing word reads as empty and gives
// false, so the caller's value stays as it was.
bool ReadSwitch(const CommandLine& command, bool& setting) {
    if (command[1] != "on" && command[1] != "off") return false;
    setting = command[1] == "on";
    return true;
}

}  // namespace

void Display(const CommandLine& command) {
    if (command.size() < 2) {
        // BoardDiagram takes a whole position, so a temporary one is derived from the board in
        // display_position.
        return PrintText(BoardDiagram(DerivePosition(display_position.board, {})));
    }
    // This has to come before the table, where "*" would match nothing.
    if (command[1] == "*") return ListShownClasses();
    SetDisplayClass(command[1]);
}

// With no word only the usage is printed. A wrong word prints the usage too, but then goes on to
// report the format in force, which it has not changed.
void SetOutputNotation(const CommandLine& command) {
    const std::string usage = "usage:  output long|short\n";
    if (command.size() < 2) return PrintText(usage);
    if (command[1] == "long" || command[1] == "short") {
        output_long = command[1] == "long";
    } else {
        PrintText(usage);
    }
    PrintMasked(SHOW_GENERAL, "output moves in %s algebraic format\n",
                output_long ? "long" : "short");
}

void SetLineLength(const CommandLine& command) {
    // Having no number is no error here: the length in force is then reported unchanged.
    if (command.size() > 2) return Print("usage:  linelength <n>\n");
    if (command.size() == 2) line_length = command.Number(1);
    Print("line length set to %d.\n", line_length);
}

void SetNoiseLevel(const CommandLine& command) {
    if (command.size() < 2) return Print("usage:  noise <n>\n");
    // ParseInt64 lets larger numbers through, where Number would stop at 2147483647.
    noise_level = ParseInt64(command[1]);
    PrintMasked(SHOW_GENERAL, "noise level set to %d.\n", noise_level);
}

void SetAlarm(const CommandLine& command) {
    // The character is itself the switch: zero means off, and '\a' is the terminal's bell.
    bool on = alarm_character != 0;
    if (!ReadSwitch(command, on)) return Print("usage:  alarm on|off\n");
    alarm_character = on ? '\a' : '\0';
}

void SetSpeech(const CommandLine& command) {
    if (command.size() < 2) return Print("usage:  speech on|off\n");
    // The result can be ignored, because any other word leaves speech alone and the message below
    // then reports the state in force.
    ReadSwitch(command, speech);
    PrintMasked(SHOW_ALWAYS, "Audio output %s\n", speech ? "enabled" : "disabled");
}

void SetTraceLevel(const CommandLine& command) {
    Print("Sorry, but I can't display traces unless compiled with -DTRACE\n");
    if (command.size() < 2) return Print("usage:  trace <depth>\n");
    trace_level = command.Number(1);
    Print("trace=%d\n", trace_level);
}

// A developer's aid: what the evasion generator makes of the game position, in check or not.
void ListEvasions() {
    // The generator writes into the root's own move list, overwriting what it held, and returns
    // the end of what it wrote. The side is a template argument, so wtm has to choose between two
    // instances.
    Move* const list = root_block.move_list.data();
    Move* const end = wtm == WHITE ? GenEvasionMoves<WHITE>(root_block, ROOT_PLY, list)
                                   : GenEvasionMoves<BLACK>(root_block, ROOT_PLY, list);
    for (const Move move : std::span(list, end)) {
        Print("%s\n", MoveToSan(root_block, move, ROOT_PLY, wtm));
    }
}
