/*
 * Runs the commands that set clocks, time controls and search limits, then compares the global
 * settings they leave behind. Times are held in centiseconds, and pairs by colour list Black
 * first. TargetForEngine carries a setting on into the time allocation, which shows what the
 * search would be given. Commands build on the state left by earlier ones in the same test, so
 * their order matters.
 */
#include <gmock/gmock.h>

#include "board/fen.h"
#include "common/game.h"
#include "common/output.h"
#include "driver/commands/resources.h"
#include "driver/interpreter.h"
#include "search/eval/pawn_hash.h"
#include "search/hash_table.h"
#include "search/limits.h"
#include "search/time.h"
#include "support/commands.h"
#include "support/positions.h"

using testing::HasSubstr;

namespace {

// A snapshot of the tc_ settings, so that one comparison covers the whole control and catches a
// value left over from the command before.
struct Control {
    TimeControl type;
    int moves;
    Centiseconds time;
    int secondary_moves;
    Centiseconds secondary_time;
    Centiseconds increment;

    bool operator==(const Control&) const = default;
};

// GoogleTest finds this by its name and argument type and uses it to print a Control when a
// comparison fails.
void PrintTo(const Control& c, std::ostream* out) {
    *out << static_cast<int>(c.type) << " " << c.moves << "/" << c.time << " then "
         << c.secondary_moves << "/" << c.secondary_time << " +" << c.increment;
}

Control CurrentControl() {
    // The values fill Control by position, so their order must follow its members; two swapped
    // times would still compile.
    return {tc_sudden_death,    tc_moves,          tc_time,
            tc_secondary_moves, tc_secondary_time, tc_increment};
}

// The target that the search is given for the side that the engine plays.
Centiseconds TargetForEngine() {
    // The time is allocated for the side to move at the root, so that side is first made the
    // engine's. AllocateMoveTime leaves its result in search_time_limit.
    root_wtm = engine_side;
    AllocateMoveTime(root_block.position, TimeType::Move);
    return search_time_limit;
}

class TimeControlTest : public testing::Test {
protected:
    void SetUp() override { SetUpPosition(STANDARD_FEN); }
};

}  // namespace

TEST_F(TimeControlTest, LevelAndTimeSetTheWholeControl) {
    using enum TimeControl;
    struct Case {
        std::string line;
        Control control;
        Centiseconds clock;
        std::string report;
    };
    // In "level 0 2:30 12" no moves means sudden death, held as 1000 moves; 2:30 is 150 seconds or
    // 15,000, and the increment of 12 seconds is 1200. The numbers of "time" are minutes: 120 * 60
    // * 100 gives 720,000. Nothing is reset between the cases, so the zero increment after the
    // 1200 shows that it is really overwritten.
    const Case cases[] = {
        {"level 40 5 0",
         {MovesPerPeriod, 40, 30'000, 40, 30'000, 0},
         30'000,
         "40 moves/300 seconds primary time control\n40 moves/300 seconds secondary"},
        {"level 0 2:30 12",
         {SuddenDeath, 1000, 15'000, 1000, 15'000, 1200},
         15'000,
         " game/150 seconds primary time control\nincrement 12 seconds.\n"},
        {"time",
         {MovesPerPeriod, 60, 180'000, 60, 180'000, 0},
         180'000,
         "60 moves/30 minutes primary time control\n60 moves/30 minutes secondary"},
        {"time 40 120 20 60 5",
         {MovesPerPeriod, 40, 720'000, 20, 360'000, 500},
         720'000,
         "20 moves/60 minutes secondary time control\nincrement 5 seconds.\n"},
        {"time 40/120", {MovesPerPeriod, 40, 720'000, 40, 720'000, 0}, 720'000, ""},
        {"time sd 30",
         {SuddenDeath, 1000, 180'000, 1000, 180'000, 0},
         180'000,
         " game/30 minutes primary"},
        {"time 40 90 sd 30",
         {MovesThenSuddenDeath, 40, 540'000, 1000, 180'000, 0},
         540'000,
         "40 moves/90 minutes primary time control\ngame/30 minutes secondary"},
    };
    for (const auto& [line, control, clock, report] : cases) {
        EXPECT_THAT(RunCommand(line), HasSubstr(report)) << line;
        EXPECT_EQ(CurrentControl(), control) << line;
        EXPECT_EQ(tc_time_remaining, (ByColour<Centiseconds>{clock, clock})) << line;
        EXPECT_EQ(tc_moves_remaining, (ByColour<int>{control.moves, control.moves})) << line;
    }
    // This belongs to the last case of the table, with its 90 minutes, and comes to 90,000. A case
    // added after it changes the expected margin.
    EXPECT_EQ(tc_safety_margin, 540'000 / 6);  // the console's form leaves a sixth in reserve
}

TEST_F(TimeControlTest, NonsenseLeavesTheControlAsItWas) {
    RunCommand("level 40 5 0");
    const Control before = CurrentControl();
    // Several of these go wrong only late in the line, as "time 40 30 -2 10" does after a good
    // first period, so nothing may be stored before the whole line has been checked. The settc
    // line lacks its fourth value, the time left.
    for (const char* line : {"level 40 5", "level -1 5 0", "level 40 -5 0", "time 0 30",
                             "time 40 30 -2 10", "time 40 30 20 10 -5", "settc 40 90 39"}) {
        EXPECT_THAT(RunCommand(line), HasSubstr("usage:")) << line;
        EXPECT_EQ(CurrentControl(), before) << line;
    }
    // The clocks must survive as well: five minutes are 30,000.
    EXPECT_EQ(tc_time_remaining, (ByColour<Centiseconds>{30'000, 30'000}));
}

TEST_F(TimeControlTest, TheSearchShareDependsOnTheControl) {
    display_options = 0;
    RunCommand("level 40 5 0");
    EXPECT_EQ(TargetForEngine(), 750);  // five minutes for 40 moves
    // Half as much again: 750 * 1.5 is 1125. The setting is put back to 0 before the next control,
    // so that 720,000 / 40 gives a plain 18,000.
    RunCommand("usage 50");
    EXPECT_EQ(TargetForEngine(), 1125);
    RunCommand("usage 0");
    RunCommand("time 40 120");
    EXPECT_EQ(TargetForEngine(), 18'000);
    // A fixed time replaces the share of the control, and the target and the hard limit then agree
    // at 2.5 seconds.
    RunCommand("st 2.5");
    EXPECT_EQ(TargetForEngine(), 250);
    EXPECT_EQ(search_time_hard_limit, 250);
}

TEST_F(TimeControlTest, AGuiSetsTheClockOfTheSideThatTheEnginePlays) {
    display_options = 0;
    // In this mode "time" gives the reading of the engine's clock in centiseconds, where it
    // otherwise sets a new time control; "otime" does the same for the opponent.
    xboard_mode = true;
    RunCommand("level 40 5 0");
    // After "new" the engine plays Black, even before its first search.
    RunCommand("time 9000");
    RunCommand("otime 27000");
    EXPECT_EQ(tc_time_remaining, (ByColour<Centiseconds>{9000, 27'000}));
    // Far behind, it hurries; the opponent's clock decides by how much.
    EXPECT_EQ(TargetForEngine(), 9000 / 40 / 6);

    // Asked to play White, it takes its clock along.
    SetEngineSide(WHITE);
    // The two readings change places, so the 9000 is now White's.
    EXPECT_EQ(tc_time_remaining, (ByColour<Centiseconds>{27'000, 9000}));
    RunCommand("time 30000");
    RunCommand("otime 30000");
    EXPECT_EQ(tc_time_remaining[WHITE], 30'000);
    // With level clocks the full share is back, 30,000 / 40.
    EXPECT_EQ(TargetForEngine(), 750);

    // The values are seconds, White's first: 100 becomes 10,000 and 50 becomes 5000.
    RunCommand("timeleft 100 50");
    EXPECT_EQ(tc_time_remaining, (ByColour<Centiseconds>{5000, 10'000}));
}

TEST_F(TimeControlTest, AFallenFlagIsAnnouncedOnlyWhenAsked) {
    xboard_mode = true;
    SetEngineSide(WHITE);
    // The opponent's clock is already below zero, but nothing is announced until
    // time_forfeit_ends_game is set.
    EXPECT_EQ(RunCommand("otime -5"), "");
    time_forfeit_ends_game = true;
    EXPECT_EQ(RunCommand("otime 1"), "");
    // One centisecond left is not a fallen flag, but exactly zero is. The engine has White here,
    // so "otime" speaks of Black's clock.
    EXPECT_EQ(RunCommand("otime 0"), "1-0 {Black ran out of time}\n");
    EXPECT_EQ(pgn_result, "1-0");
    SetEngineSide(BLACK);
    EXPECT_EQ(RunCommand("otime -5"), "0-1 {White ran out of time}\n");
    EXPECT_EQ(pgn_result, "0-1");
}

// Since "time" writes to the clock of the engine's side, the entry that changes tells which side
// that is after each word.
TEST_F(TimeControlTest, TheGameWordsTellWhichClockIsTheEngines) {
    xboard_mode = true;
    ASSERT_TRUE(ResizeHashTable(1024));
    ExecuteCommand("new");
    RunCommand("time 1000");
    RunCommand("otime 2000");
    EXPECT_EQ(tc_time_remaining[BLACK], 1000);
    EXPECT_EQ(tc_time_remaining[WHITE], 2000);
    // Told to move for White, the engine takes its clock along.
    EXPECT_EQ(ExecuteCommand("go"), COMMAND_SEARCH);
    EXPECT_EQ(tc_time_remaining[WHITE], 1000);
    RunCommand("time 500");
    EXPECT_EQ(tc_time_remaining[WHITE], 500);
    ExecuteCommand("playother");  // the side that is not to move
    EXPECT_EQ(engine_side, BLACK);
    EXPECT_EQ(tc_time_remaining[BLACK], 500);
    ExecuteCommand("new");
    EXPECT_EQ(engine_side, BLACK);
}

TEST_F(TimeControlTest, SmallSettingsAreCheckedAndReported) {
    struct Case {
        std::string line;
        std::string report;
        // A reference, because the table is built before any command runs and a copy would keep
        // the old value. The variable must really be an int: one of another type would be
        // converted to a temporary, which never sees the change.
        const int& setting;
        int value;
    };
    const int fixed_time = 0;  // st is checked below, as it has 64 bits
    // A value out of range is not treated alike everywhere: sd turns a negative depth into 0,
    // usage is clamped to 50 either way, and timebook sets the bad value to 0 but keeps the good
    // one. The timebook lines run twice to check both settings.
    const Case cases[] = {
        {"sd 12", "search depth set to 12.\n", search_depth_limit, 12},
        {"sd -3", "search depth set to 0.\n", search_depth_limit, 0},
        {"usage 80", "set to 50 percent", time_usage_percent, 50},
        {"usage -70", "set to -50 percent", time_usage_percent, -50},
        {"timebook 600 10", "ERROR, factor must be >= 0 and <= 500\n", timebook_factor, 0},
        {"timebook 600 10", "", timebook_span, 10},
        {"timebook 100 31", "ERROR, span must be >= 0 and <= 30\n", timebook_factor, 100},
        {"timebook 100 31", "", timebook_span, 0},
        {"st", "usage:  st <time>\n", fixed_time, 0},
    };
    for (const auto& [line, report, setting, value] : cases) {
        EXPECT_THAT(RunCommand(line), HasSubstr(report)) << line;
        EXPECT_EQ(setting, value) << line;
    }
    // 0.004 seconds is less than a centisecond and becomes 0, as do negative times and nan. Only
    // the first pair names its type; the others take theirs from it.
    for (const auto& [line, centiseconds] :
         {std::pair{"st 2.5", 250}, {"st 0.004", 0}, {"st -3", 0}, {"st nan", 0}}) {
        RunCommand(line);
        EXPECT_EQ(search_time_fixed, centiseconds) << line;
    }
    // Here 1:30 is minutes and seconds, so 9000, whereas the 1:30 that ends a settc line is hours
    // and minutes.
    EXPECT_THAT(RunCommand("operator 1:30"), HasSubstr("reserving 90 seconds"));
    EXPECT_EQ(tc_operator_time, 9000);
    // A bare number is minutes: 5 * 60 * 100 is 30,000.
    EXPECT_THAT(RunCommand("surplus 5"), HasSubstr("time surplus set to   5:00.\n"));
    EXPECT_EQ(tc_safety_margin, 30'000);
}

TEST_F(TimeControlTest, SettcResumesAGameAndClockShowsIt) {
    // Of 40 moves in 90 minutes, 39 are left to Black and 40 to White, and each has 1:30 hours, or
    // 540,000, on the clock.
    const std::string set = RunCommand("settc 40 90 39 1:30");
    EXPECT_THAT(set, HasSubstr("time remaining:  90:00 (white).\n"));
    EXPECT_THAT(set, HasSubstr("39 moves to next time control (black)\n"));
    EXPECT_EQ(tc_moves_remaining, (ByColour<int>{39, 40}));
    EXPECT_EQ(tc_time_remaining, (ByColour<Centiseconds>{540'000, 540'000}));
    EXPECT_EQ(RunCommand("clock"),
              "time remaining (white):   1:30:00  (40 more moves)\n"
              "time remaining (black):   1:30:00  (39 more moves)\n");
}

TEST_F(TimeControlTest, AdaptiveSizesFollowTheTimeControl) {
    display_options = 0;
    // The arguments are the nodes per second, the smallest and largest hash size, then the same
    // two for the pawn hash. A fifth of the way from 16K to 1M is about 218K, which is cut to a
    // power of two, 128K. The tables count entries, so the checks multiply by the entry size to
    // get bytes.
    RunCommand("adaptive 1M 64K 64M 16K 1M");
    RunCommand("level 40 5 0");  // 7.5 seconds a move, at a million nodes a second
    EXPECT_EQ(hash_table_size * sizeof(HashEntry), 8u << 20);  // 14M bytes, a power of two
    // 14M lies a fifth of the way from 64K to 64M, and so does the pawn hash size from 16K to 1M.
    EXPECT_EQ(pawn_hash_table_size * sizeof(PawnHashEntry), 128u << 10);

    RunCommand("adaptive 1M 1M 1M 32K 32K");  // equal limits leave nothing to interpolate
    RunCommand("level 0 1 0");
    EXPECT_EQ(hash_table_size * sizeof(HashEntry), 1u << 20);
    EXPECT_EQ(pawn_hash_table_size * sizeof(PawnHashEntry), 32u << 10);
}
