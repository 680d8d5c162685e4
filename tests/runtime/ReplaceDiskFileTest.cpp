// Putting a new file in an old one's place in one step.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FilesTestSupport.h"
#include "runtime/FilesAndDirectories.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using qvxtest::ReadDiskFile;
using qvxtest::WriteDiskFile;

TEST(ReplaceDiskFile, TheNewFileTakesTheOldOnesPlace) {
    // The old contents are longer on purpose: writing the new text over them in place would leave
    // a tail behind.
    WriteDiskFile("old.txt", "old contents, longer than the new");
    WriteDiskFile("new.txt", "new");
    EXPECT_EQ(ReplaceDiskFile("new.txt", "old.txt"), 1);
    EXPECT_EQ(ReadDiskFile("old.txt"), "new");
    // The new file is moved and not copied, so its former name must be gone.
    EXPECT_FALSE(std::filesystem::exists("new.txt"));
    // Without an old file the new one is renamed.
    WriteDiskFile("second.txt", "2");
    EXPECT_EQ(ReplaceDiskFile("second.txt", "fresh.txt"), 1);
    EXPECT_EQ(ReadDiskFile("fresh.txt"), "2");
}

// A refusal returns 0 and must leave both sides as they were; the same new.txt serves for the
// attempts and is read back at the end.
TEST(ReplaceDiskFile, WhatIsNotARegularFileIsLeftAlone) {
    WriteDiskFile("new.txt", "new");
    std::filesystem::create_directory("folder");
    EXPECT_EQ(ReplaceDiskFile("new.txt", "folder"), 0);
    EXPECT_TRUE(std::filesystem::is_directory("folder"));
#ifndef _WIN32
    // A plain POSIX rename would replace a fifo without complaint, so the 0 has to come from a
    // check of the target's type.
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    EXPECT_EQ(ReplaceDiskFile("new.txt", "fifo"), 0);
    EXPECT_TRUE(std::filesystem::is_fifo("fifo"));
#endif
    EXPECT_EQ(ReadDiskFile("new.txt"), "new");
    EXPECT_EQ(ReplaceDiskFile("missing.txt", "target.txt"), 0);
}

}  // namespace
