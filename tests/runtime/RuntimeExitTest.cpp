// The runtime's exit: what a program changed is written back when it ends,
// normally or through a run-time error, and nothing else is written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "IniFilesTestSupport.h"
#include "runtime/FileChannels.h"
#include "runtime/IniCommands.h"
#include "runtime/LineFileCommands.h"
#include "runtime/RuntimeError.h"
#include "runtime/RuntimeGlobals.h"
#include "support/EndReport.h"

namespace {

using qvxtest::FilesInScratch;
using qvxtest::LiveMemoryFile;
using qvxtest::ReadDiskFile;
using qvxtest::WriteDiskFile;
using RuntimeExitTest = qvxtest::RuntimeFilesTest;

// The section and key are found without regard to case and keep the spelling of the file: writing
// "player" and "LEVEL" changes Level under [Player]. The rewritten ini loses its comment line, and
// both files get "\r\n" line ends.
TEST_F(RuntimeExitTest, ARunTimeErrorStillWritesBackTheIniAndTheLineFile) {
    WriteDiskFile("game.ini", "; player\n[Player]\nName=Ann\nLevel=1\n");
    WriteDiskFile("lines.txt", "a\nb\nc\n");
    EXPECT_ENDS_WITH_ERROR(
        {
            OpenIniFile(RtString("game.ini"));
            PutIniValue(RtString("player"), RtString("LEVEL"), RtString("7"));
            WriteLineFileText(RtString("lines.txt"), 1, RtString("B"));
            FailRuntime(kErrorOutOfBounds);
        },
        9);
    EXPECT_EQ(ReadDiskFile("game.ini"), "[Player]\r\nName=Ann\r\nLevel=7\r\n");
    EXPECT_EQ(ReadDiskFile("lines.txt"), "a\r\nB\r\nc\r\n");
}

TEST_F(RuntimeExitTest, ANormalEndWritesTheLineFileUpToItsHighestLine) {
    EXPECT_EXIT(
        {
            WriteLineFileText(RtString("end.txt"), 3, RtString("three"));
            EndProgramNormally();
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadDiskFile("end.txt"), "\r\n\r\n\r\nthree\r\n");
}

TEST_F(RuntimeExitTest, AProgramThatUsedNoFilesWritesNothing) {
    EXPECT_EXIT(EndProgramNormally(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(FilesInScratch(), 0);
}

TEST_F(RuntimeExitTest, AnUnchangedIniIsNotRewrittenAtTheEnd) {
    // The comment and the bare "\n" line ends would not survive a rewrite, so equal bytes at the
    // end show that reading a value did not cause one.
    const std::string original = "; comment\n\n[S]\nk = v\n";
    WriteDiskFile("keep.ini", original);
    EXPECT_EXIT(
        {
            OpenIniFile(RtString("keep.ini"));
            GetIniValue(RtString("S"), RtString("k"), RtString(""));
            EndProgramNormally();
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadDiskFile("keep.ini"), original);
}

TEST_F(RuntimeExitTest, AChangedMemoryFileIsNotWrittenAtTheEnd) {
    // EndProgramNormally never returns to this block, so the destructor of the memory file has not
    // run when the exit decides what to write back.
    EXPECT_EXIT(
        {
            LiveMemoryFile memory("[S]\nk=1\n");
            OpenIniFile(RtString(memory.Name()));
            PutIniValue(RtString("S"), RtString("k"), RtString("2"));
            WriteLineFileText(RtString(memory.Name()), 0, RtString("changed"));
            EndProgramNormally();
        },
        ::testing::ExitedWithCode(0), "");
    // Both the ini and the line file were changed under the memory file's name; neither may turn
    // into a file on disk.
    EXPECT_EQ(FilesInScratch(), 0);
}

// The child runs the exit itself and leaves without any other exit handler:
// the channel's bytes reach the file only when the exit closed it.
TEST_F(RuntimeExitTest, TheExitWritesBackClosesTheChannelsAndEmptiesEverything) {
    WriteDiskFile("input.txt", "read\n");
    // The parent cannot see the child's globals, so the child checks them itself and reports
    // through its exit code: 0 when no channel is open and the ini and line file are empty, 1
    // otherwise. Channel 5 writes and channel 0 reads, which covers closing in both directions.
    EXPECT_EXIT(
        {
            OpenIniFile(RtString("exit.ini"));
            PutIniValue(RtString("S"), RtString("k"), RtString("v"));
            WriteLineFileText(RtString("exit.txt"), 0, RtString("line"));
            OpenFileChannel(5, RtString("channel.txt"), 0);
            WriteChannelLine(5, RtString("kept"));
            OpenFileChannel(0, RtString("input.txt"), 1);
            InitRuntimeGlobals(0);
            bool anyOpen = false;
            for (const RtFile& channel : FileChannels) anyOpen = anyOpen || channel.IsOpen();
            const bool emptied = CurrentIni.sections.count == 0 && CurrentIni.fileName.length == 0 &&
                                 CurrentLineFile.fileName[0] == '\0' && CurrentLineFile.highestLine == 0;
            std::_Exit(!anyOpen && emptied ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // The ini was opened under a name with no file behind it; the write-back creates the file.
    EXPECT_EQ(ReadDiskFile("exit.ini"), "[S]\r\nk=v\r\n");
    EXPECT_EQ(ReadDiskFile("exit.txt"), "line\r\n");
    EXPECT_EQ(ReadDiskFile("channel.txt"), "kept\r\n");
}

}  // namespace
