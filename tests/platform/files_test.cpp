#include "platform/files.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/scratch_directory.h"

TEST(Files, CreateNewLeavesAnExistingFileAlone) {
    const ScratchDirectory directory;
    EXPECT_FALSE(OpenFile(directory.Write("old", "kept"), FileMode::CreateNew));
    EXPECT_EQ(directory.Read("old"), "kept");
    EXPECT_TRUE(OpenFile(directory.Path("new"), FileMode::CreateNew));
    EXPECT_FALSE(OpenFile(directory.path(), FileMode::Read));
}

TEST(Files, AreKnownUnderAnySpellingAndReplacedInOneStep) {
    const ScratchDirectory directory;
    const std::string first = directory.Write("sub/first", "1");
    const std::string second = directory.Write("second", "2");
    EXPECT_TRUE(SameFile(first, directory.Path("sub/../sub/./first")));
    EXPECT_FALSE(SameFile(first, second));
    EXPECT_TRUE(RenameOver(first, second));
    EXPECT_EQ(directory.Read("second"), "1");
    EXPECT_FALSE(FileExists(first));
}

// A longer line comes as pieces, each with its own call, as a reader with a buffer of that size
// would take it; the line feed that ends a full piece is taken with it.
TEST(Files, LinesComeInPiecesOfTheLongestLength) {
    const std::pair<std::string_view, std::vector<std::string>> cases[] = {
        {"abcdefg\nhi\n", {"abc", "def", "g", "hi"}},
        {"abc\nabcd", {"abc", "abc", "d"}},
        {"\n\nabc\r\n", {"", "", "abc", "\r"}},
        {"", {}},
    };
    const ScratchDirectory directory;
    for (const auto& [text, pieces] : cases) {
        const File file = OpenFile(directory.Write("lines", text), FileMode::Read);
        std::vector<std::string> read;
        while (const auto piece = ReadTextLine(file.get(), 3)) read.push_back(*piece);
        EXPECT_EQ(read, pieces) << text;
    }
}
