#include <gmock/gmock.h>

#include <filesystem>
#include <map>

#include "support/books.h"

using testing::HasSubstr;

namespace {

constexpr std::string_view MATE = "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - -";

// Each file of the directory with a hash of what it holds, but for the engine's own log and
// history.
std::map<std::string, std::size_t> FilesOf(const ScratchDirectory& directory) {
    std::map<std::string, std::size_t> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory.path())) {
        const std::string name = entry.path().lexically_relative(directory.path()).string();
        if (entry.is_directory() || name.starts_with("log.") || name.starts_with("game.")) continue;
        files[name] = std::hash<std::string>{}(ReadWholeFile(entry.path().string()));
    }
    return files;
}

// A mate in one before and after the line, which shows that the suite goes on.
std::string PositionAround(std::string_view line) {
    return "setboard " + std::string(MATE) + "\n" + std::string(line) + "\nsolution Ra8#\n";
}

}  // namespace

// A suite from anywhere runs no program and changes no file: each line that could is named and
// passed over, and the engine plays on afterwards, with its game files.
TEST(TestSuites, RefuseWhatReachesBeyondTheEnginesMemory) {
    struct Case {
        std::string_view line;
        std::string_view harm;
    };
    const Case cases[] = {
        {"speech on", "runs ./Vokra.exe at every move of the engine"},
        {"log +3 vantor.rc", "copies the log's last lines, the suite's among them, to the rc file"},
        {"pgn Event $(touch pwned)", "names the event in the game that is saved next"},
        {"savegame .bashrc", "replaces a file of the user's"},
        {"sa .bashrc", "the same, abbreviated"},
        {"learn clear", "forgets what the book has learned"},
        {"book create tiny.pgn 1", "replaces book.bin"},
        {"log off", "removes the game's log and history"},
        {"logpath /nonexistent", "ends the engine at the next new game"},
        {"input other", "reads more commands"},
        {"personality save p", "writes a personality file"},
        {"epdpfdr suite.txt fixed.epd", "writes a file through the EPD toolkit"},
        {"en", "ends the program, as \"end\" does"},
    };
    const ScratchDirectory directory;
    BuildBook(directory);
    directory.Write(".bashrc", "alias ll='ls -l'\n");
    directory.Write("tiny.pgn", "[Result \"*\"]\n1. d4 d5 *\n");
    directory.Write("other", "perft 2\n");
    directory.Write("Vokra.exe", "#!/bin/sh\ntouch spoken\n");
    std::filesystem::permissions(directory.Path("Vokra.exe"), std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    std::string suite = "title $(touch planted)\n";
    for (const Case& c : cases) suite += PositionAround(c.line);
    directory.Write("suite.txt", suite);
    const auto before = FilesOf(directory);

    // The engine's move would be spoken, and the next game find no directory for its files.
    const std::string output =
        RunEngine(directory, "sd 2\ntest suite.txt\nnew\ne4\nnew\nperft 1\n");
    for (const Case& c : cases) {
        EXPECT_THAT(output, HasSubstr("ERROR.  this command is not run from a test file: " +
                                      std::string(c.line) + "\n"))
            << c.harm;
    }
    EXPECT_THAT(output, HasSubstr("number right......................          13\n"));
    EXPECT_THAT(output, HasSubstr("Black(1): "));
    EXPECT_EQ(PerftCounts(output), "20 ");
    EXPECT_EQ(FilesOf(directory), before);
    EXPECT_TRUE(directory.Has("log.001"));
    EXPECT_TRUE(directory.Has("game.001"));
}

// A suite that runs itself, or one that runs the suite that runs it, would never end.
TEST(TestSuites, ASuiteThatRunsItselfEndsInItsSummary) {
    const ScratchDirectory directory;
    directory.Write("self.txt", "title self\n" + PositionAround("test self.txt"));
    directory.Write("a.txt", "title a\n" + PositionAround("test b.txt"));
    directory.Write("b.txt", "title b\n" + PositionAround("te a.txt"));
    const std::string output =
        RunEngine(directory, "sd 2\ntest self.txt\ntest a.txt\ntest b.txt\nperft 1\n");
    for (const char* line : {"test self.txt", "test b.txt", "te a.txt"}) {
        EXPECT_THAT(output, HasSubstr("ERROR.  this command is not run from a test file: " +
                                      std::string(line) + "\n"));
    }
    EXPECT_EQ(Occurrences(output, "number right......................           1\n"), 3);
    EXPECT_EQ(PerftCounts(output), "20 ");
}
