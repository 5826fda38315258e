#include <gmock/gmock.h>

#include "support/engine.h"

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

namespace {

// Each search of a test suite ends once its answer has held for as many iterations as the "test"
// command asks: a move to avoid that no search plays, not even with the noise of a lower skill, or
// a mate. The lines between the searches change how many threads search and how they share the
// work.
constexpr std::string_view SUITE = R"(title parallel search
smpsn 1
mt=2
setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq
solution a3?
mt=7
smpgroup 2
personality 24 50
setboard r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ
solution Nxd5?
smpnice 0
smpsn 0
mt=3
smproot 0
setboard r6k/6pp/8/6N1/2Q5/8/6PP/7K w
solution Nf7+
mt=16
smpgroup 8
smproot 1
setboard r1b1kb1r/pppp1ppp/5q2/4n3/3KP3/2N3PN/PPP4P/R1BQ1B1R b kq
solution Bc5+
mt=5
)";

constexpr std::string_view ALL_RIGHT = "number right......................           4";

}  // namespace

// Under ThreadSanitizer a data race makes the engine fail, and with it the test.
TEST(ParallelSearch, SearchesWhileTheThreadsAndTheirSettingsChange) {
    const ScratchDirectory directory;
    directory.Write("suite", SUITE);
    const std::string output =
        RunEngine(directory, "test suite 10\nsmpnice 1\nmt=4\ntest suite 7\nquit\n");
    EXPECT_EQ(Occurrences(output, ALL_RIGHT), 2) << output;
    EXPECT_THAT(output, Not(HasSubstr("ERROR")));
}

// The helpers search on while the engine ponders, reads lines and is told the opponent's move:
// first the one it predicted, then another, then a new game in the middle of pondering. With kings
// and pawns alone, Black may always answer a6 or h6.
TEST(ParallelSearch, PondersOnSeveralThreadsWhileLinesArrive) {
    const ScratchDirectory directory;
    XboardEngine gui(directory);
    Engine& engine = gui.engine();
    gui.Exchange("mt=4\nsmpsn 1\nhard\npost\nst 1\nsetboard 4k3/pppppppp/8/8/8/8/PPPPPPPP/4K3 w");

    engine.Send("go");
    const std::string predicted = WordAfter(engine.ReadUntil("Hint: "), "Hint: ");
    gui.Exchange("ping 7\nhistory\nmt=3");
    engine.Send(predicted);
    engine.ReadUntil("move ");
    const std::string expected = WordAfter(engine.ReadUntil("Hint: "), "Hint: ");
    EXPECT_THAT(gui.Exchange(expected == "a6" ? "h6" : "a6"), HasSubstr("move "));
    engine.ReadUntil("Hint: ");
    EXPECT_THAT(gui.Exchange("new\nmt=2\nsetboard 4k3/pppppppp/8/8/8/8/PPPPPPPP/4K3 w\ngo"),
                HasSubstr("move "));
    EXPECT_THAT(engine.Finish(), Not(HasSubstr("ERROR")));
}

TEST(ParallelSearch, GoesOnWithTheThreadsThatCouldBeStarted) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers need more address space than the limit leaves";
#elif defined(_WIN32)
    GTEST_SKIP() << "the limit on the address space is set by a POSIX shell";
#endif
    const ScratchDirectory directory;
    directory.Write("suite",
                    "title threads\nmt=1024\n"
                    "setboard r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ\n"
                    "solution a3?\nsetboard r6k/6pp/8/6N1/2Q5/8/6PP/7K w\nsolution Nf7+\n");
    const std::string output = RunEngineWithin(std::uint64_t{1} << 30, directory, "test suite 6\n");
    EXPECT_THAT(output,
                ContainsRegex("ERROR.  unable to start thread [0-9]+, going on with [0-9]+."));
    EXPECT_THAT(output, HasSubstr("number right......................           2"));
}
