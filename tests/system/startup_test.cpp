#include <gmock/gmock.h>

#include <cstdlib>

#include "support/engine.h"

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

// Each test has a process of its own, so what it sets here reaches only the engines it starts.
class Environment {
public:
    Environment(const char* name, const std::string& value) : name_(name) {
        setenv(name, value.c_str(), 1);
    }
    ~Environment() { unsetenv(name_); }

private:
    const char* name_;
};

const std::string BANNER = "\nVantor v23.1 QZ (1 cpu)\n\n";

}  // namespace

TEST(StartUp, AnnouncesItselfAsConfigured) {
    EXPECT_THAT(RunEngine("quit\n"), EndsWith(BANNER + "White(1): "));

    const ScratchDirectory directory;
    EXPECT_THAT(RunEngine(directory, "quit\n", {"mt=2"}), HasSubstr("(2 cpus)\n\n"));

    directory.Write("vantor.cpf", "exit\n");
    {
        const Environment gui("VANTOR_XBOARD", "");
        const std::string output = RunEngine(directory, "quit\n");
        EXPECT_THAT(output, StartsWith("feature done=0\n"));
        EXPECT_THAT(output, HasSubstr(BANNER + "using default personality file \"vantor.cpf\"\n"));
    }
    // The argument also enters xboard mode, which keeps the banner for the log.
    const std::string output = RunEngine(directory, "quit\n", {"xboard"});
    EXPECT_THAT(output, StartsWith("feature done=0\n"));
    EXPECT_THAT(output,
                HasSubstr("Hello from Vantor v23.1 QZ! (1 cpu)\nusing default personality"));
    EXPECT_THAT(directory.Read("log.003"), HasSubstr(BANNER));
}

TEST(StartUp, EachGameHasTheNextFreePairOfFiles) {
    const ScratchDirectory directory;
    for (const char* name : {"log.001", "log.002", "log.003", "log.004"}) directory.Write(name, "");
    RunEngine(directory, "perft 1\n");
    EXPECT_FALSE(directory.Has("game.004"));
    EXPECT_TRUE(directory.Has("game.005"));
    // Input and masked output are logged; the perft line is only printed.
    const std::string log = directory.Read("log.005");
    EXPECT_THAT(log, StartsWith(BANNER));
    EXPECT_THAT(log, HasSubstr("White(1): perft 1\n"));
    EXPECT_THAT(log, Not(HasSubstr("total moves")));

    // "log off" finds nothing to close before the pair is opened, and removes it afterwards.
    RunEngine(directory, "e4\n", {"log off", "depth 1"});
    EXPECT_FALSE(directory.Has("log.006"));
    EXPECT_FALSE(directory.Has("game.006"));
}

TEST(StartUp, TheEnvironmentNamesTheDirectories) {
    const ScratchDirectory directory;
    directory.Write("logs/.keep", "");
    directory.Write("settings/vantor.rc", "perft 2\n");
    {
        const Environment logs("VANTOR_LOG_PATH", "logs");
        const Environment settings("VANTOR_RC_PATH", "settings");
        const Environment books("VANTOR_BOOK_PATH", "books");
        const std::string output = RunEngine(directory, "");
        EXPECT_THAT(output,
                    HasSubstr("unable to open book file [books/book.bin].\nbook is disabled"));
        EXPECT_THAT(output, HasSubstr("total moves=400"));
        EXPECT_TRUE(directory.Has("logs/game.001"));
    }
    const Environment nowhere("VANTOR_LOG_PATH", "missing");
    Engine engine(directory);
    EXPECT_THAT(engine.Finish(1), HasSubstr("ERROR, unable to open game history file, exiting"));
}

// Before the files are opened only a line that says "path" (or, as an argument, "log") runs, and
// only if it names a directory or the log files: any other needs the engine initialised. A
// shortened path word runs after, and sets nothing.
TEST(StartUp, OnlyTheWholePathWordsRunBeforeTheFilesAreOpened) {
    const ScratchDirectory directory;
    directory.Write("g.log", "[Event \"x\"]\n\n1. e4 e5 *\n");
    directory.Write("vantor.rc", "tb=/rc\nbookp /rc\n");
    const std::string output =
        RunEngine(directory, "egtb\nsavepos\n", {"tb /y", "logp x", "bookp=x", "read g.log"});
    EXPECT_THAT(output, HasSubstr("unable to open book file [./book.bin]."));
    EXPECT_TRUE(directory.Has("log.001"));
    EXPECT_EQ(Occurrences(output, "ERROR -- this must be used on command line only\n"), 3);
    EXPECT_THAT(output, HasSubstr("using tbpath=./TB\n"));
    EXPECT_THAT(output, HasSubstr("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq -"));
}

TEST(StartUp, ArgumentsNameTheDirectoriesBeforeTheFilesAreOpened) {
    const ScratchDirectory directory;
    directory.Write("logs/.keep", "");
    const std::string output = RunEngine(directory, "", {"bookpath=books", "logpath=logs"});
    EXPECT_THAT(output, HasSubstr("unable to open book file [books/book.bin]."));
    EXPECT_THAT(output, Not(HasSubstr("command line only")));
    EXPECT_TRUE(directory.Has("logs/log.001"));
}
