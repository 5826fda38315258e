#include "platform/files.h"

#include <gtest/gtest.h>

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
