/*
 * Prints the help file by topic and page, and lists the engine's memory sizes, time control and
 * book weights. For a topic, FindSection moves the file position just past the matching header,
 * and PrintPages reads on from there, so the two must share one open file and run in that order.
 * Without a topic, printing starts at the top of the file and stops at the first end marker.
 */
#include "driver/commands/help.h"

#include <optional>

#include "book/settings.h"
#include "common/clocks.h"
#include "common/formatters.h"
#include "common/game.h"
#include "common/input.h"
#include "common/output.h"
#include "driver/commands/tablebases.h"
#include "platform/files.h"
#include "search/eval/pawn_hash.h"
#include "search/hash_table.h"

namespace {

constexpr int PAGE_LINES = 23;
constexpr std::string_view SECTION_END = "<end>";
// The rest of a longer line is read as a line of its own.
constexpr std::size_t LONGEST_HELP_LINE = 127;

// A section begins at a line "<...>" that holds the topic anywhere, so one header serves several
// words.
bool FindSection(std::FILE* file, const std::string& topic) {
    // The header itself is consumed by the search, so it is not printed. A header "<draw resign>"
    // would answer to either word.
    while (const auto line = ReadTextLine(file, LONGEST_HELP_LINE)) {
        if (line->starts_with('<') && Contains(*line, topic)) return true;
    }
    return false;
}

// The reader asks for each further page with a line of input; the end of input ends the text.
void PrintPages(std::FILE* file) {
    for (int printed = 0; const auto line = ReadTextLine(file, LONGEST_HELP_LINE);) {
        // Tested before the page count, so a section of exactly 23 lines ends without a prompt.
        // One of 50 lines pauses twice, after 23 and after 46.
        if (*line == SECTION_END) return;
        if (printed == PAGE_LINES) {
            Print("<return> for more...");
            if (!ReadLine()) return;
            printed = 0;
        }
        Print("%s\n", *line);
        ++printed;
    }
}

// Times are in hundredths of a second, 6000 to the minute: 9000 gives 9000 / 6000 = 1 minute and
// 90 % 60 = 30 seconds.
std::string MinutesAndSeconds(Centiseconds time) {
    return Format("%d minutes %d seconds", time / 6000, time / 100 % 60);
}

void PrintTimeControl() {
    // Despite its name this is a three-way choice, not a flag. The secondary fields are read only
    // where a second period exists, so plain sudden death prints tc_time alone.
    switch (tc_sudden_death) {
        case TimeControl::MovesPerPeriod:
            PrintMasked(SHOW_GENERAL, "%d moves/%s primary time control\n", tc_moves,
                        MinutesAndSeconds(tc_time));
            PrintMasked(SHOW_GENERAL, "%d moves/%s secondary time control\n", tc_secondary_moves,
                        MinutesAndSeconds(tc_secondary_time));
            break;
        case TimeControl::SuddenDeath:
            PrintMasked(SHOW_GENERAL, " game/%d minutes primary time control\n", tc_time / 6000);
            break;
        case TimeControl::MovesThenSuddenDeath:
            PrintMasked(SHOW_GENERAL, "%d moves/%d minutes primary time control\n", tc_moves,
                        tc_time / 6000);
            PrintMasked(SHOW_GENERAL, "game/%d minutes secondary time control\n",
                        tc_secondary_time / 6000);
            break;
    }
    // Applies to whichever control was printed above; an increment of 200 is shown as 2 seconds.
    if (tc_increment != 0) {
        PrintMasked(SHOW_GENERAL, "increment %d seconds.\n", tc_increment / 100);
    }
}

}  // namespace

void ShowHelp(const CommandLine& command) {
    const File file = OpenFile(std::string(HELP_FILE), FileMode::Read);
    if (!file) return Print("ERROR.  Unable to open \"%s\" -- help unavailable\n", HELP_FILE);
    // A missing topic is reported before any text is printed. With no topic given, the search is
    // skipped and the file position stays at the start.
    if (command.size() > 1 && !FindSection(file.get(), command[1])) {
        return Print("Sorry, no help available for \"%s\"\n", command[1]);
    }
    PrintPages(file.get());
}

void ShowInfo() {
    // Expects bytes. The hash and pawn tables are counted in entries and so are multiplied by
    // their entry size, while egtb_cache_size is passed as it stands.
    const auto size = [](std::uint64_t bytes) { return FormatCountKM(bytes, Kilo::Binary); };
    PrintMasked(SHOW_GENERAL, "Vantor version %s\n", version);
    PrintMasked(SHOW_GENERAL, "hash table memory =      %s bytes.\n",
                size(hash_table_size * sizeof(HashEntry)));
    PrintMasked(SHOW_GENERAL, "pawn hash table memory = %s bytes.\n",
                size(pawn_hash_table_size * sizeof(PawnHashEntry)));
    PrintMasked(SHOW_GENERAL, "EGTB cache memory =      %s bytes.\n", size(egtb_cache_size));
    PrintTimeControl();
    PrintMasked(SHOW_GENERAL, "frequency (freq)..............%4.2f\n", book_weight_freq);
    PrintMasked(SHOW_GENERAL, "static evaluation (eval)......%4.2f\n", book_weight_eval);
    PrintMasked(SHOW_GENERAL, "learning (learn)..............%4.2f\n", book_weight_learn);
}
