/*
 * Turns the commands of a GUI or a person into the global clock and time control values that the
 * search's time allocation reads. Times are kept in centiseconds, while the commands use minutes,
 * seconds or centiseconds, so the handlers convert as they store. SetLevel and the console form of
 * SetTime begin a new control through StartPeriods, which resets the clocks of both sides; the
 * other setters adjust values within the control in force. SetLevel ends by fitting the hash
 * tables to the new time per move, which needs the new control in place first.
 */
#include "driver/commands/time_control.h"

#include <cmath>

#include "common/clocks.h"
#include "common/formatters.h"
#include "common/game.h"
#include "common/input.h"
#include "common/output.h"
#include "driver/commands/resources.h"
#include "driver/game_control.h"
#include "driver/interpreter.h"
#include "search/limits.h"
#include "search/time.h"

namespace {

constexpr int SUDDEN_DEATH_MOVES = 1000;  // the moves of a period that has no end
constexpr Centiseconds MINUTE = 6000;

constexpr Centiseconds Minutes(int minutes) {
    return MINUTE * minutes;
}

// A GUI sends the clocks before every move; the log keeps them, unless the game is a fast one.
void LogClock(Centiseconds clock, std::string_view whose) {
    // Clocks are logged when the time limit last set for a move is at least one second.
    if (search_time_limit > 99) Log("time remaining: %s (%s).\n", FormatClock(clock), whose);
}

// Gives both sides a full first period and discards what their clocks held. The secondary period
// and the increment are not touched, so the callers set those themselves.
void StartPeriods(TimeControl control, int moves, Centiseconds time) {
    tc_sudden_death = control;
    tc_moves = moves;
    tc_time = time;
    tc_moves_remaining = {moves, moves};
    tc_time_remaining = {time, time};
}

// The pawn hash table grows with the hash table, in the same proportion within its limits.
std::uint64_t PawnHashSizeFor(std::uint64_t hash) {
    // Finds how far the hash size lies between its limits and takes the same share of the pawn
    // table's range. With hash limits of 100 and 300 and pawn limits of 10 and 50, a hash of 200
    // has a share of 0.5 and gives 30.
    const auto [hash_least, hash_most] = adaptive_hash_limits;
    const auto [least, most] = adaptive_pawn_hash_limits;
    // Equal limits leave no range to measure a share in, and the division below would be by zero.
    if (hash_most == hash_least) return least;
    // The subtractions are done in double because the sizes are unsigned and a negative difference
    // would wrap round.
    const double share =
        (static_cast<double>(hash) - hash_least) / (static_cast<double>(hash_most) - hash_least);
    const double size = std::round(least + share * (static_cast<double>(most) - least));
    // The comparison comes before the conversion, so a result at or below the least size, even a
    // negative one, is never cast to an unsigned type.
    return size > static_cast<double>(least) ? static_cast<std::uint64_t>(size) : least;
}

// The longer a move may take, the more positions its search can keep.
void SizeTablesForTheControl() {
    // An adaptive_nps of zero turns the resizing off, and a busy engine keeps the tables that it
    // has.
    if (adaptive_nps == 0 || EngineIsBusy()) return;
    // This call works out search_time_limit for the control just set; the lines below read it as
    // the time of a typical move.
    AllocateMoveTime(root_block.position, TimeType::Move);
    // Whole seconds are used, so a limit under one second counts as zero nodes and leads to the
    // least hash size. A limit of 750 is 7 seconds, which at 1,000,000 nodes a second is 7,000,000
    // nodes and an optimal size of 14,000,000.
    const std::int64_t whole_seconds = search_time_limit / 100;
    const double nodes = static_cast<double>(whole_seconds) * static_cast<double>(adaptive_nps);
    const double optimal = std::floor(nodes / 16) * 32;
    Print("optimal=%.0f\n", optimal);

    // Starts from the least size, rises to the optimal one if that is larger, and is then cut to
    // the most that is allowed.
    std::uint64_t hash = adaptive_hash_limits.least;
    if (optimal > static_cast<double>(hash)) hash = static_cast<std::uint64_t>(optimal);
    hash = std::min(hash, adaptive_hash_limits.most);
    // Both sizes go through the interpreter, just as if they had been typed. The pawn size follows
    // from the hash size asked for here, not from what the first command made of it.
    ExecuteCommand(Format("hash=%d", hash));
    ExecuteCommand(Format("hashp=%d", PawnHashSizeFor(hash)));
}

// Zero minutes are accepted, but a period of zero moves is not.
bool CountsAreSane(int moves, int minutes, int secondary_moves, int secondary_minutes,
                   int increment) {
    return moves > 0 && secondary_moves > 0 && minutes >= 0 && secondary_minutes >= 0 &&
           increment >= 0;
}

// Reads the control from the globals, so it has to run after they are set. The secondary minutes
// are passed in as they were typed.
void PrintConsoleControl(int secondary_minutes) {
    const int minutes = static_cast<int>(tc_time / MINUTE);
    switch (tc_sudden_death) {
        case TimeControl::MovesPerPeriod:
            PrintMasked(SHOW_GENERAL, "%d moves/%d minutes primary time control\n", tc_moves,
                        minutes);
            PrintMasked(SHOW_GENERAL, "%d moves/%d minutes secondary time control\n",
                        tc_secondary_moves, secondary_minutes);
            break;
        case TimeControl::SuddenDeath:
            PrintMasked(SHOW_GENERAL, " game/%d minutes primary time control\n", minutes);
            break;
        case TimeControl::MovesThenSuddenDeath:
            PrintMasked(SHOW_GENERAL, "%d moves/%d minutes primary time control\n", tc_moves,
                        minutes);
            PrintMasked(SHOW_GENERAL, "game/%d minutes secondary time control\n",
                        secondary_minutes);
            break;
    }
    if (tc_increment != 0) {
        PrintMasked(SHOW_GENERAL, "increment %d seconds.\n", tc_increment / 100);
    }
}

// "time [moves|sd minutes [moves|sd minutes [increment]]]", in minutes and seconds.
void SetConsoleTimeControl(const CommandLine& command) {
    // These defaults hold for a "time" without further words: 60 moves in 30 minutes. "time sd"
    // alone keeps the 30 minutes but makes them the whole game.
    TimeControl control = TimeControl::MovesPerPeriod;
    int moves = 60;
    int minutes = 30;
    if (command[1] == "sd") {
        control = TimeControl::SuddenDeath;
        moves = SUDDEN_DEATH_MOVES;
    }
    if (command.size() >= 3) {
        if (control != TimeControl::SuddenDeath) moves = command.Number(1);
        minutes = command.Number(2);
    }
    // Without a second pair of words the secondary period repeats the primary one.
    int secondary_moves = moves;
    int secondary_minutes = minutes;
    if (command.size() >= 5) {
        if (command[3] == "sd") {
            // "time 40 120 sd 30" comes here: 40 moves in 120 minutes, then the rest of the game
            // in 30, held as 1000 moves.
            control = TimeControl::MovesThenSuddenDeath;
            secondary_moves = SUDDEN_DEATH_MOVES;
        } else {
            secondary_moves = command.Number(3);
        }
        secondary_minutes = command.Number(4);
    }
    const int increment = command.Number(5);
    // The check comes before the first global is written, so a refused line leaves the present
    // control as it was.
    if (!CountsAreSane(moves, minutes, secondary_moves, secondary_minutes, increment)) {
        return Print("usage:  time [<moves>|sd <minutes> [<moves>|sd <minutes> [<increment>]]]\n");
    }

    StartPeriods(control, moves, Minutes(minutes));
    tc_secondary_moves = secondary_moves;
    tc_secondary_time = Minutes(secondary_minutes);
    tc_increment = 100LL * increment;
    PrintConsoleControl(secondary_minutes);
    // A sixth of the first period is held back: 30 minutes are 180000 centiseconds and give a
    // margin of 30000, or five minutes. This replaces a margin set earlier, so SetSafetyMargin has
    // to come after this command to last.
    tc_safety_margin = tc_time / 6;
}

}  // namespace

// "level 40 5 0" is 40 moves in five minutes; "level 0 2:30 12" is a game in two and a half minutes
// with 12 seconds a move.
void SetLevel(const CommandLine& command) {
    const std::string usage = "usage:  level <nmoves> <stime> <inc>\n";
    if (command.size() < 4) return PrintText(usage);
    const int moves = command.Number(1);
    const std::string period = command[2];
    const auto colon = period.find(':');
    const int minutes = ParseInt(period);
    const int seconds = colon == period.npos ? 0 : ParseInt(period.substr(colon + 1));
    const int increment = command.Number(3);
    // Nothing has been stored yet, so a negative number leaves the old control whole.
    if (moves < 0 || minutes < 0 || seconds < 0 || increment < 0) return PrintText(usage);

    // "2:30" gives 2 minutes and 30 seconds, so 100 * (120 + 30) = 15000 centiseconds.
    const Centiseconds time = 100 * (60LL * minutes + seconds);
    tc_increment = 100LL * increment;
    // Zero moves mean that the time is for the whole game. With a number of moves, the same period
    // is repeated as the secondary one.
    if (moves != 0) {
        StartPeriods(TimeControl::MovesPerPeriod, moves, time);
        tc_secondary_moves = moves;
        tc_secondary_time = time;
        PrintMasked(SHOW_GENERAL, "%d moves/%d seconds primary time control\n", moves, time / 100);
        PrintMasked(SHOW_GENERAL, "%d moves/%d seconds secondary time control\n", moves,
                    time / 100);
    } else {
        StartPeriods(TimeControl::SuddenDeath, SUDDEN_DEATH_MOVES, time);
        tc_secondary_moves = SUDDEN_DEATH_MOVES;
        tc_secondary_time = time;
        PrintMasked(SHOW_GENERAL, " game/%d seconds primary time control\n", time / 100);
    }
    if (increment != 0) PrintMasked(SHOW_GENERAL, "increment %d seconds.\n", increment);
    // Has to come last, because the time allocated to a move depends on the control set above.
    SizeTablesForTheControl();
}

// A GUI gives the engine's clock in centiseconds; at the console the word sets the time control.
CommandResult SetTime(const CommandLine& command) {
    // A GUI's clock is taken even while the engine is busy, as it changes just one remaining time.
    // The console form replaces the whole control and is refused then.
    if (xboard_mode) {
        tc_time_remaining[engine_side] = command.Number(1);
        LogClock(tc_time_remaining[engine_side], "Vantor");
        return COMMAND_DONE;
    }
    if (EngineIsBusy()) return COMMAND_BUSY;
    SetConsoleTimeControl(command);
    return COMMAND_DONE;
}

void SetOpponentTime(const CommandLine& command) {
    if (command.size() < 2) return Print("usage:  otime <time(unit=.01 secs))>\n");
    // A reference, so the log line and the test for lost time below both see the value just
    // stored.
    Centiseconds& clock = tc_time_remaining[Opponent(engine_side)];
    clock = command.Number(1);
    LogClock(clock, "opponent");
    // A result is announced only if the setting asks for it, a GUI is connected and the opponent's
    // clock has reached zero or less.
    if (!time_forfeit_ends_game || !xboard_mode || clock > 0) return;
    // The side that ran out is the engine's opponent, so an engine with White wins 1-0.
    if (engine_side == WHITE) {
        AnnounceResult("1-0", "Black ran out of time");
    } else {
        AnnounceResult("0-1", "White ran out of time");
    }
}

void SetTimeLeft(const CommandLine& command) {
    if (command.size() < 3) return Print("usage:  timeleft <wtime> <btime>\n");
    // The words are seconds, given for White and then Black whichever side the engine plays. The
    // moves left to the next control stay as they are.
    tc_time_remaining[WHITE] = 100LL * command.Number(1);
    tc_time_remaining[BLACK] = 100LL * command.Number(2);
    Log("time remaining: %s (Vantor).\n", FormatClock(tc_time_remaining[engine_side]));
    Log("time remaining: %s (opponent).\n", FormatClock(tc_time_remaining[Opponent(engine_side)]));
}

// For a game that is taken up again after a break: the clocks in minutes, or hours and minutes.
void SetClocks(const CommandLine& command) {
    const std::string usage = "usage:  settc <wmoves> <wtime> <bmoves> <btime>\n";
    // Both counts of moves must be at least 1, also under sudden death, where they are stored but
    // not shown. The kind of control itself is not changed here.
    if (command.size() < 5 || command.Number(1) < 1 || command.Number(3) < 1) {
        return PrintText(usage);
    }
    tc_moves_remaining[WHITE] = command.Number(1);
    tc_time_remaining[WHITE] = MINUTE * ParseTime(command[2]);
    tc_moves_remaining[BLACK] = command.Number(3);
    tc_time_remaining[BLACK] = MINUTE * ParseTime(command[4]);
    for (const Colour side : {WHITE, BLACK}) {
        PrintMasked(SHOW_GENERAL, "time remaining: %s (%s).\n",
                    FormatClock(tc_time_remaining[side]), LowerCaseName(side));
    }
    if (tc_sudden_death == TimeControl::SuddenDeath) {
        PrintMasked(SHOW_GENERAL, "Sudden-death time control in effect\n");
        return;
    }
    for (const Colour side : {WHITE, BLACK}) {
        PrintMasked(SHOW_GENERAL, "%d moves to next time control (%s)\n", tc_moves_remaining[side],
                    LowerCaseName(side));
    }
}

void ShowClocks() {
    const bool sudden_death = tc_sudden_death == TimeControl::SuddenDeath;
    for (const Colour side : {WHITE, BLACK}) {
        // A clock that has run below zero is shown as zero, while the stored value keeps its sign.
        std::string line = Format("time remaining (%s): %s", LowerCaseName(side),
                                  FormatHMS(std::max<Centiseconds>(tc_time_remaining[side], 0)));
        if (!sudden_death) line += Format("  (%d more moves)", tc_moves_remaining[side]);
        PrintMasked(SHOW_GENERAL, "%s\n", line);
    }
    if (sudden_death) PrintMasked(SHOW_GENERAL, "Sudden-death time control in effect\n");
}

// In seconds, with a fraction if wanted.
void SetSearchTime(const CommandLine& command) {
    if (command.size() < 2) return Print("usage:  st <time>\n");
    constexpr double LONGEST = 1e9;  // centiseconds: some thirty years
    // std::strtod gives 0 for a word that does not begin with a number. "2.5" becomes 250
    // centiseconds.
    const double time = std::strtod(command[1].c_str(), nullptr) * 100;
    // Infinity and NaN become 0, since clamping would let a NaN through. The clamp comes before
    // the rounding, so the result fits its integer type.
    search_time_fixed = std::isfinite(time) ? std::llround(std::clamp(time, 0.0, LONGEST)) : 0;
    PrintMasked(SHOW_GENERAL, "search time set to %.2f.\n",
                static_cast<double>(search_time_fixed) / 100);
}

void SetSearchDepth(const CommandLine& command) {
    if (command.size() < 2) return Print("usage:  sd <depth>\n");
    search_depth_limit = std::max(command.Number(1), 0);
    PrintMasked(SHOW_GENERAL, "search depth set to %d.\n", search_depth_limit);
}

void SetOperatorTime(const CommandLine& command) {
    if (command.size() < 2) return Print("usage:  operator <seconds>\n");
    tc_operator_time = 100 * ParseTime(command[1]);
    PrintMasked(SHOW_GENERAL, "reserving %d seconds per move for operator overhead.\n",
                tc_operator_time / 100);
}

// In minutes.
void SetSafetyMargin(const CommandLine& command) {
    // Without a number the command just shows the margin in force; a negative number is stored as
    // zero.
    if (command.size() == 2) tc_safety_margin = Minutes(std::max(command.Number(1), 0));
    PrintMasked(SHOW_GENERAL, "time surplus set to %s.\n", FormatClock(tc_safety_margin));
}

void SetTimeBook(const CommandLine& command) {
    if (command.size() < 3) return Print("usage:  timebook <percentage> <move span>\n");
    timebook_factor = command.Number(1);
    timebook_span = command.Number(2);
    // Both values are already stored here, and each is tested alone: one out of range goes back to
    // 0 while the other stays.
    if (timebook_factor < 0 || timebook_factor > 500) {
        PrintMasked(SHOW_ALWAYS, "ERROR, factor must be >= 0 and <= 500\n");
        timebook_factor = 0;
    }
    if (timebook_span < 0 || timebook_span > 30) {
        PrintMasked(SHOW_ALWAYS, "ERROR, span must be >= 0 and <= 30\n");
        timebook_span = 0;
    }
}

void SetTimeUsage(const CommandLine& command) {
    if (command.size() < 2) return Print("usage:  usage <percentage>\n");
    // Numbers beyond 50 percent either way are cut to the nearest limit: 80 becomes 50. A later
    // SetOpponentName that finds a computer sets this back to zero.
    time_usage_percent = std::clamp(command.Number(1), -50, 50);
    PrintMasked(SHOW_GENERAL, "time usage up front set to %d percent increase/(-)decrease.\n",
                time_usage_percent);
}

// Plays a game on the clocks alone: each answer is charged to both sides, until a negative one.
void TestTimeAllocation() {
    // Works on the game's own clocks and move number, which are not put back afterwards. The end
    // of the input also ends the test.
    for (Centiseconds used = 0; used >= 0;) {
        AllocateMoveTime(root_block.position, TimeType::Move);
        Print("time used? ");
        const auto answer = ReadLine();
        if (!answer) return;
        used = ParseInt(*answer);
        // An answer of 0 stands for a move that used exactly the time just allocated, which is why
        // the allocation comes before the question.
        if (used == 0) used = search_time_limit;
        UpdateClockAfterMove(used, BLACK);
        UpdateClockAfterMove(used, WHITE);
        ExecuteCommand("clock");
        // The allocation of the next round then sees the next move of the game.
        ++move_number;
    }
}
