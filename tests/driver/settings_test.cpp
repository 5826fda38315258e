/*
 * Runs the commands that change settings and checks the reply together with the globals behind it:
 * display options, player lists, ratings, server output, modes, skill and directories. One long
 * table pins down which command each abbreviation reaches. Within a test the commands run in order
 * on shared state, so a later expectation often depends on an earlier line. Tests that need the
 * result code call ExecuteCommand, the others RunCommand, which returns the printed text.
 */
#include <gmock/gmock.h>

#include "board/fen.h"
#include "board/make_move.h"
#include "board/notation.h"
#include "book/learning.h"
#include "book/open_books.h"
#include "book/settings.h"
#include "common/game.h"
#include "common/input.h"
#include "common/output.h"
#include "common/paths.h"
#include "common/text.h"
#include "driver/commands/server.h"
#include "driver/game_control.h"
#include "driver/interpreter.h"
#include "search/eval/parameters.h"
#include "search/kibitz.h"
#include "search/limits.h"
#include "search/time.h"
#include "support/commands.h"
#include "support/positions.h"
#include "support/scratch_directory.h"

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

namespace {

class SettingsTest : public testing::Test {
protected:
    void SetUp() override { SetUpPosition(STANDARD_FEN); }
};

}  // namespace

TEST_F(SettingsTest, DisplayTriesItsWordsInOrder) {
    const unsigned initial = display_options;
    // A shortened word is taken by the first option that it begins, so the order of the options
    // decides: "move" turns on the move numbers and only the full "moves" the progress. A word
    // that fits none changes nothing.
    const std::pair<std::string_view, unsigned> cases[] = {
        {"no", initial & ~SHOW_TIME},           // notime comes before nochanges
        {"t", initial},                         // time
        {"move", initial | SHOW_MOVE_NUMBERS},  // movenum comes before moves
        {"moves", initial | SHOW_PROGRESS},
        {"ply", initial | SHOW_ROOT_SCORES},
        {"nod", initial | SHOW_NODE_COUNTS},  // nodes, for no "no..." word begins so
        {"nog", initial & ~SHOW_GENERAL},
        {"zebra", initial},
    };
    for (const auto& [word, mask] : cases) {
        // The options start afresh for each word, so that a bit changed by one row cannot hide
        // what the next one does.
        display_options = initial;
        RunCommand("display " + std::string(word));
        EXPECT_EQ(display_options, mask) << word;
    }
    // With all the bits set, any that the command fails to trim would show in the comparison
    // below.
    display_options = initial | ~0u;
    RunCommand("display nostats");
    EXPECT_EQ(display_options, SHOW_ALWAYS & ~SHOW_STATISTICS);  // no bits above the twelve

    display_options = initial;
    const std::string listed = RunCommand("display *");
    EXPECT_THAT(listed, HasSubstr("display basic search stats.\n"));
    EXPECT_THAT(listed, Not(HasSubstr("node counts")));
    EXPECT_EQ(std::ranges::count(listed, '\n'), 8);
    // Without a word, the command draws the board and leaves the options out of it.
    EXPECT_THAT(RunCommand("display"), HasSubstr("|<R>|<N>|<B>|<Q>|<K>|<B>|<N>|<R>|"));
}

TEST_F(SettingsTest, OutputAndSwitchesRefuseOtherWords) {
    // A word that is refused still gets the present setting reported after the usage line.
    EXPECT_EQ(RunCommand("output medium"),
              "usage:  output long|short\noutput moves in short algebraic format\n");
    RunCommand("output long");
    EXPECT_TRUE(output_long);
    EXPECT_EQ(RunCommand("linelength 100 2"), "usage:  linelength <n>\n");
    // Without a number the length becomes 80, whereas one word too many, as above, only brings the
    // usage line.
    EXPECT_EQ(RunCommand("linelength"), "line length set to 80.\n");
    EXPECT_EQ(RunCommand("alarm"), "usage:  alarm on|off\n");
    RunCommand("alarm off");
    EXPECT_EQ(alarm_character, 0);
    EXPECT_EQ(RunCommand("speech"), "usage:  speech on|off\n");
    // Unlike a missing word, one that is neither "on" nor "off" gets the answer for "off".
    EXPECT_EQ(RunCommand("speech maybe"), "Audio output disabled\n");
    EXPECT_EQ(RunCommand("swindle"), "usage:  swindle on|off\n");
    EXPECT_TRUE(swindle_mode);
    RunCommand("batch on");
    EXPECT_TRUE(batch_mode);
    // A letter that fits no topic is passed over in silence; "b" is enough to reach the book
    // statistics.
    EXPECT_EQ(RunCommand("show x"), "");
    EXPECT_EQ(RunCommand("show b"), "show book statistics\n");
    EXPECT_EQ(RunCommand("echo something"), "");
    EXPECT_EQ(ExecuteCommand("beep"), NOT_A_COMMAND);  // at the console it may be a move
    xboard_mode = true;
    EXPECT_EQ(ExecuteCommand("beep"), COMMAND_DONE);
}

TEST_F(SettingsTest, TheNameOfTheOpponentChoosesItsSettings) {
    // The lists overlap on purpose: bob is on GM and IM, carl on AK and GM. This shows which
    // settings win when a name is found twice.
    RunCommand("list GM +alice +bob");
    RunCommand("list IM +bob");
    RunCommand("list C +Deep");  // never matched: a name is compared in lower case
    RunCommand("list AK +carl");
    RunCommand("list GM +carl");

    const std::string greeting = RunCommand("name Alice");
    // The tag keeps the capital letter as typed, while the search through the lists uses "alice"
    // and so finds the GM entry.
    EXPECT_EQ(pgn_white, "Alice");
    EXPECT_EQ(pgn_black, "Vantor 23.1 QZ");
    EXPECT_THAT(greeting, HasSubstr("playing a GM!\n"));
    EXPECT_THAT(greeting, EndsWith("tellicsnoalias kibitz Hello from Vantor v23.1 QZ! (1 cpu)\n"));
    EXPECT_EQ(book_width, 3);
    EXPECT_EQ(resign_threshold, 6);

    RunCommand("name bob");  // both lists, the IM's settings last
    EXPECT_EQ(book_width, 4);
    EXPECT_EQ(resign_count, 5);
    EXPECT_EQ(resign_threshold, 6);

    RunCommand("name carl");
    EXPECT_EQ(kibitz_level, 0);  // the GM list undoes the AK list

    EXPECT_THAT(RunCommand("name Deep"), Not(HasSubstr("computer")));
    EXPECT_FALSE(computer_opponent);

    // With Black to move the names change sides: the opponent now gets the black tag and the
    // engine the white one.
    wtm = BLACK;
    tournament_mode = true;
    // The GM list would set a width of 3, so a 5 that survives shows that the lists are not
    // applied in tournament mode.
    book_width = 5;
    EXPECT_THAT(RunCommand("name alice"), Not(HasSubstr("GM")));
    EXPECT_EQ(book_width, 5);
    EXPECT_EQ(pgn_white, "Vantor 23.1 QZ");
    EXPECT_EQ(pgn_black, "alice");
}

TEST_F(SettingsTest, PlayerListsAreEditedWordByWord) {
    // A name already listed draws a warning but is added all the same, so alice is held twice.
    // Removing a name that is not there prints nothing.
    EXPECT_EQ(RunCommand("list GM +alice +alice -nobody"),
              "alice added to GM list.\nWarning: alice is already in GM list.\n"
              "alice added to GM list.\n");
    EXPECT_EQ(RunCommand("list GM"), "GM List:\nalice\nalice\n");
    // One removal takes away one entry, so the second alice stays.
    EXPECT_EQ(RunCommand("list GM -alice"), "alice removed from GM list.\n");
    EXPECT_EQ(RunCommand("list GM"), "GM List:\nalice\n");
    EXPECT_EQ(RunCommand("list GM clear"), "");
    EXPECT_EQ(RunCommand("list GM"), "GM List:\n");
    EXPECT_THAT(RunCommand("list X +a"), HasSubstr("usage:  list"));
    // Both "book" and "wide" are refused one by one, hence two errors: "book" has its special
    // meaning only after a name that was added.
    EXPECT_EQ(RunCommand("list SP book wide"),
              "error, name must be preceeded by +/- flag.\n"
              "error, name must be preceeded by +/- flag.\n");

    // This fills the list to its limit of 128, so the next name is turned away.
    for (int i = 0; i < 128; ++i) RunCommand("list B +player" + std::to_string(i));
    EXPECT_EQ(RunCommand("list B +one"), "ERROR!  B list is full at 128 entries\n");
    // The words are handled from left to right, so the slot that player7 gives up is free by the
    // time "one" is added.
    EXPECT_EQ(RunCommand("list B -player7 +one"),
              "player7 removed from B list.\none added to B list.\n");
}

TEST_F(SettingsTest, SpecialPlayersBringTheirBookAlong) {
    const ScratchDirectory directory;
    // An empty file will do, since the list command only has to be able to open it.
    directory.Write("wide.bin", "");
    book_path = directory.path();
    const std::string book = directory.Path("wide.bin");

    // ".bin" is added to a name that lacks it, so "wide" and "wide.bin" lead to the same file.
    EXPECT_EQ(RunCommand("list SP +bob book wide +eve book wide.bin"),
              "bob added to SP list.\neve added to SP list.\n");
    EXPECT_EQ(RunCommand("list SP"), "SP List:\nbob  book=" + book + "\neve  book=" + book + "\n");
    // The missing book ends the command there: ann is already on the list and stays without a
    // book, and zed is not reached.
    EXPECT_EQ(RunCommand("list SP +ann book narrow +zed"),
              "ann added to SP list.\nERROR  book file " + directory.Path("narrow.bin") +
                  " can not be opened\n");
    EXPECT_EQ(RunCommand("list SP"),
              "SP List:\nbob  book=" + book + "\neve  book=" + book + "\nann\n");

    EXPECT_THAT(RunCommand("name bob"), HasSubstr("playing a special player!\n"));
    // This has to stop the test, because the next line reads through the pointer.
    ASSERT_TRUE(book_select_file);
    EXPECT_EQ(book_select_file->path, book);

    // The next player in a freed slot has no book of his own.
    RunCommand("list SP -bob +kim");
    // The list is shown in the order of its slots, so kim appears first, in the place that bob
    // gave up, and not after ann.
    EXPECT_EQ(RunCommand("list SP"), "SP List:\nkim\neve  book=" + book + "\nann\n");
}

TEST_F(SettingsTest, RatingsDecideWhatADrawIsWorth) {
    // The first number is the engine's rating, the second the opponent's, and zeros stand for 2500
    // and 2300. The stronger the engine is by comparison, the less a draw is worth: 200 points
    // ahead gives -20, 400 gives -30 and 600 gives -50, while 100 behind gives +20. A lead of only
    // 50 gives 1.
    const std::tuple<std::string, Score, int> cases[] = {
        {"rating 0 0", -20, 2300},  // 2500 against 2300
        {"rating 2400 2500", 20, 2500},  {"rating 2500 2450", 1, 2450},
        {"rating 2600 2200", -30, 2200}, {"rating 2700 2100", -50, 2100},
    };
    for (const auto& [line, draw_score, opponent] : cases) {
        EXPECT_EQ(RunCommand(line), "") << line;
        EXPECT_EQ(draw_score_setting, draw_score) << line;
        EXPECT_EQ(opponent_rating, opponent) << line;
    }
    computer_opponent = true;
    RunCommand("rating 2700 2100");
    // Against a computer the same lead of 600 points gives 1 instead of -50.
    EXPECT_EQ(draw_score_setting, 1);
}

TEST_F(SettingsTest, ServerReportsGoWhereTheyAreSent) {
    RunCommand("whisper 3");
    // One variable holds both the level and the way it is sent: whispering adds KIBITZ_WHISPER to
    // the level, and a later "kibitz" stores the bare level again.
    EXPECT_EQ(kibitz_level, 3 + KIBITZ_WHISPER);
    RunCommand("kibitz 4");
    EXPECT_EQ(kibitz_level, 4);
    RunCommand("channel 7 S*O*S=1/2");
    EXPECT_EQ(ics_channel, 7);
    // The asterisks are taken out of the title, while the equals sign and the slash stay.
    EXPECT_EQ(ics_channel_title, "SOS=1/2");
    RunCommand("channel 0");
    // Zero does not replace the channel number, but the title, which was not given this time, is
    // emptied.
    EXPECT_EQ(ics_channel, 7);
    EXPECT_EQ(ics_channel_title, "");
}

TEST_F(SettingsTest, ModesAndSkill) {
    EXPECT_EQ(RunCommand("mode tournament"),
              "use 'settc' command if a game is restarted after Vantor\n"
              "has been terminated for any reason.\ntournament mode.\n");
    EXPECT_EQ(RunCommand("mode"), "tournament mode.\n");
    // A word that is no mode brings the usage line and also ends tournament mode, as the reported
    // mode shows.
    EXPECT_EQ(RunCommand("mode blitz"), "usage:  mode normal|tournament|match\nnormal mode.\n");
    EXPECT_EQ(book_weight_eval, 0.5);
    RunCommand("mode match");
    EXPECT_EQ(book_weight_freq, 0.2);

    // A level out of range is refused and does not use up the one change that a game allows, so
    // "skill 50" still works.
    EXPECT_EQ(RunCommand("skill 0"), "ERROR: skill range is 1-100 only\nskill level set to 100%\n");
    EXPECT_EQ(null_move_reduction, 3);
    RunCommand("skill 50");
    // Half skill cuts the null move reduction from 3 to 1 and turns the check extension and the
    // late move reduction off.
    EXPECT_EQ(std::tuple(null_move_reduction, check_extension, lmr_reduction), std::tuple(1, 0, 0));
    EXPECT_EQ(RunCommand("skill 70"), "ERROR:  skill can only be changed one time in a game\n");
    EXPECT_EQ(skill, 50);
}

TEST_F(SettingsTest, SearchTakesAMoveOfEitherSide) {
    RunCommand("search e4");
    EXPECT_EQ(search_only_move, MoveNamed("e4"));
    // White is to move, so Nf6 can only be read as a move of Black's; it is turned back into text
    // for that side.
    RunCommand("search Nf6");
    EXPECT_EQ(MoveToSan(root_block, search_only_move, GAME_PLY, BLACK), "Nf6");
    EXPECT_THAT(RunCommand("search Ke2"), EndsWith("illegal move.\n"));
    // A move that cannot be played also clears the earlier choice, so Nf6 does not stay behind as
    // the only move to search.
    EXPECT_EQ(search_only_move, NO_MOVE);
    thinking = true;
    EXPECT_EQ(ExecuteCommand("search e4"), COMMAND_BUSY);
}

TEST_F(SettingsTest, CommandsDuringASearchSeeTheGamePosition) {
    RunCommand("setboard " + std::string(STANDARD_FEN));
    PlayMoves("e4");
    // This is the position after e4, kept to compare with what the command prints once the tree
    // has moved on.
    const std::string before = RunCommand("savepos");
    const Move reply = MoveNamed("e5");
    thinking = true;
    MakeMove(root_block, ROOT_PLY, reply, BLACK);  // the tree has gone on
    EXPECT_EQ(RunCommand("savepos"), before);
    // The fifth rank must be empty: a pawn on e5 would mean that the board was drawn from the
    // search tree.
    EXPECT_THAT(RunCommand("display"), HasSubstr("    5  | . |   | . |   | . |   | . |   |"));
}

// Every command word with the shortest word that reaches it, in the interpreter's order. Since the
// first word that fits is taken, a word one letter shorter must go elsewhere; a name alone is taken
// only in full. A word between may go to an earlier name: "book" is a command of its own. "white"
// is also reached by "whit", from the last rows; "create" is the second word.
TEST_F(SettingsTest, EveryCommandWordHasItsShortestAbbreviation) {
    const std::pair<std::string_view, std::string_view> commands[] = {
        // clang-format off
        {".", "."}, {"accepted", "a"}, {"adaptive", "ad"}, {"alarm", "al"}, {"analyze", "an"},
        {"annotate", "ann"}, {"annotateh", "annotateh"}, {"annotatet", "annotatet"},
        {"batch", "b"}, {"beep", "be"}, {"bench", "ben"}, {"bench1", "bench1"},
        {"bench-1", "bench-"}, {"bench2", "bench2"}, {"bench-2", "bench-2"},
        {"bench+1", "bench+"}, {"bench+2", "bench+2"}, {"bk", "bk"}, {"white", "whit"},
        {"black", "black"}, {"bogus", "bo"}, {"bookw", "bookw"}, {"book", "book"},
        {"channel", "c"}, {"cache", "ca"}, {"clock", "cl"}, {"computer", "co"},
        {"display", "d"}, {"debug", "de"}, {"depth", "depth"}, {"draw", "dr"}, {"easy", "e"},
        {"echo", "ec"}, {"title", "t"}, {"edit", "edi"}, {"egtb", "eg"}, {"end", "en"},
        {"quit", "q"}, {"eot", "eo"}, {"evtest", "ev"}, {"exit", "ex"}, {"flag", "flag"},
        {"flip", "f"}, {"flop", "flo"}, {"force", "fo"}, {"go", "g"}, {"move", "m"},
        {"history", "h"}, {"hard", "ha"}, {"hash", "has"}, {"hashp", "hashp"}, {"help", "he"},
        {"hint", "hint"}, {"input", "i"}, {"info", "inf"}, {"kibitz", "k"}, {"learn", "l"},
        {"level", "lev"}, {"linelength", "li"}, {"list", "lis"}, {"load", "lo"}, {"log", "log"},
        {"smpgroup", "s"}, {"smpmt", "smpm"}, {"mt", "mt"}, {"smpnice", "smpn"},
        {"smproot", "smpr"}, {"smpsn", "smps"}, {"mn", "mn"}, {"mode", "mod"}, {"name", "n"},
        {"new", "ne"}, {"noise", "no"}, {"operator", "o"}, {"otime", "ot"}, {"output", "ou"},
        {"personality", "p"}, {"logpath", "logp"}, {"bookpath", "boo"}, {"tbpath", "tb"},
        {"perf", "perf"}, {"perft", "perft"}, {"pgn", "pg"}, {"ping", "ping"},
        {"playother", "playother"}, {"ponder", "po"}, {"post", "post"}, {"nopost", "nopost"},
        {"protover", "protover"}, {"random", "r"}, {"rating", "rat"}, {"remove", "remove"},
        {"reset", "re"}, {"read", "rea"}, {"reada", "reada"}, {"rejected", "rej"},
        {"resign", "resi"}, {"result", "resu"}, {"savegame", "sa"}, {"savepos", "savep"},
        {"scale", "scale"}, {"search", "se"}, {"settc", "set"}, {"setboard", "setb"},
        {"score", "sc"}, {"sd", "sd"}, {"show", "sh"}, {"skill", "sk"}, {"sn", "sn"},
        {"speech", "sp"}, {"st", "st"}, {"surplus", "su"}, {"swindle", "sw"}, {"tags", "ta"},
        {"test", "te"}, {"time", "tim"}, {"timebook", "timeb"}, {"timeleft", "timel"},
        {"trace", "tr"}, {"tt", "tt"}, {"undo", "undo"}, {"usage", "u"}, {"variant", "v"},
        {"whisper", "w"}, {"wild", "wi"}, {"xboard", "x"}, {"winboard", "win"}, {"?", "?"},
        // clang-format on
    };
    // For "adaptive", for example, "ad" must reach it while "a" must not, as that goes to
    // "accepted". For a word of one letter the shortened form is empty, and that must not reach
    // the command either.
    for (const auto& [name, shortest] : commands) {
        EXPECT_EQ(CommandNameOf(name), name);
        EXPECT_EQ(CommandNameOf(shortest), name) << shortest;
        const std::string_view too_short = shortest.substr(0, shortest.size() - 1);
        EXPECT_NE(CommandNameOf(too_short), name) << too_short;
    }
    EXPECT_EQ(CommandNameOf("ed"), "");  // "edit" wants three letters, and no other word has two
    // The second word counts only when the first is no command: "openings" is none, so "create" is
    // found, but "book" is taken at once.
    EXPECT_EQ(CommandNameOf("openings create"), "create");
    EXPECT_EQ(CommandNameOf("book create"), "book");
}

// Only the whole command word sets a directory: a shortened one is checked alike and sets nothing.
TEST_F(SettingsTest, PathsMayListSeveralDirectoriesAndOnlyTheWholeWordSetsOne) {
    book_path = log_path = ".";
    tb_path = "./TB";
    const ScratchDirectory directory;
    struct Case {
        std::string_view line;
        std::string_view output;
        std::string_view book, log, tb;  // the directories afterwards
    };
    // The rows run in order and what they set carries over, so each row names all three
    // directories, also those that its line should leave alone.
    const Case before_the_files_are_open[] = {
        {"tbpath=(C:\\TB;D:\\TB)", "", ".", ".", "C:\\TB;D:\\TB"},
        {"tbpath (/srv/tb", "ERROR multiple paths must be enclosed in ( and )\n", ".", ".",
         "C:\\TB;D:\\TB"},
        {"tb /srv/tb", "", ".", ".", "C:\\TB;D:\\TB"},
        {"bookp=/srv/books", "", ".", ".", "C:\\TB;D:\\TB"},
        {"logp /srv/logs", "", ".", ".", "C:\\TB;D:\\TB"},
        {"bookpath", "usage:  bookpath|logpath|tbpath <path>|(<path>;<path>...)\n", ".", ".",
         "C:\\TB;D:\\TB"},
        {"logpath=/srv/logs", "", ".", "/srv/logs", "C:\\TB;D:\\TB"},
        {"tbpath /srv/tb", "", ".", "/srv/logs", "/srv/tb"},
    };
    // Once the files are open, the directories come too late for them.
    const Case after[] = {
        {"boo /srv/books", "ERROR -- this must be used on command line only\n", ".", "/srv/logs",
         "/srv/tb"},
        {"bookpath /srv/books", "ERROR -- this must be used on command line only\n", "/srv/books",
         "/srv/logs", "/srv/tb"},
        {"tbpath /tb", "", "/srv/books", "/srv/logs", "/tb"},
    };
    // Both the reply and the three directories are compared, so a line that sets something without
    // a word about it is noticed as well.
    const auto check = [](const Case& c) {
        EXPECT_EQ(RunCommand(std::string(c.line)), c.output) << c.line;
        EXPECT_EQ(std::tuple(book_path, log_path, tb_path), std::tuple(c.book, c.log, c.tb))
            << c.line;
    };
    std::ranges::for_each(before_the_files_are_open, check);
    // An open log file is what separates the two tables: from here on "bookpath" answers with the
    // error, while "tbpath" is still taken without one.
    log_file = OpenFile(directory.Path("log.001"), FileMode::Write);
    std::ranges::for_each(after, check);
    // The log is a global that would outlive the test, so it is closed before the scratch
    // directory that holds it goes out of scope.
    log_file.reset();
}

TEST_F(SettingsTest, DebugListsTheEvasions) {
    // The rook on h1 gives check along the first rank, so f1 is attacked, and so is d1 once the
    // king steps back. Only the three squares of the second rank are left, and their order does
    // not matter.
    SetUpPosition("4k3/8/8/8/8/8/8/4K2r w - -");
    EXPECT_THAT(TokenizeLine(RunCommand("debug"), "\n"),
                testing::UnorderedElementsAre("Kd2", "Ke2", "Kf2"));
}

TEST_F(SettingsTest, InfoShowsSizesControlAndWeights) {
    EXPECT_EQ(RunCommand("info"),
              "Vantor version 23.1 QZ\n"
              "hash table memory =         1M bytes.\n"
              "pawn hash table memory =  512K bytes.\n"
              "EGTB cache memory =         1M bytes.\n"
              "60 moves/30 minutes 0 seconds primary time control\n"
              "30 moves/15 minutes 0 seconds secondary time control\n"
              "frequency (freq)..............1.00\n"
              "static evaluation (eval)......0.10\n"
              "learning (learn)..............1.00\n");
    // Zero moves means that the time is for the whole game, so the text says "game" in place of a
    // number of moves, and the increment of 90 seconds gets a line of its own.
    RunCommand("level 0 5 90");
    EXPECT_THAT(RunCommand("info"),
                HasSubstr(" game/5 minutes primary time control\nincrement 90 seconds.\n"));
}
