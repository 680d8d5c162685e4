// The eight file channels: typed values against bytes packed by Python's
// struct module, line reads, positions, free channels and the errors.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "FilesTestSupport.h"
#include "runtime/FileChannels.h"
#include "runtime/FileSync.h"
#include "runtime/RuntimeError.h"
#include "support/EndReport.h"

namespace {

using namespace std::string_literals;
using qvxtest::LiveMemoryFile;
using qvxtest::ReadDiskFile;
using qvxtest::WriteDiskFile;

// Made once with python3:
//   struct.pack('<bBhHiIdfBH', -5, 200, -1234, 54321, -123456789, 0xDEADBEEF,
//               -1234.5625, 0.1, 300 & 0xFF, 70000 & 0xFFFF) + b'abc' + b'xy\r\n' + b'-42\r\n'
constexpr unsigned char kTypedBytes[] = {
    0xfb, 0xc8, 0x2e, 0xfb, 0x31, 0xd4, 0xeb, 0x32, 0xa4, 0xf8, 0xef, 0xbe, 0xad, 0xde,
    0x00, 0x00, 0x00, 0x00, 0x40, 0x4a, 0x93, 0xc0, 0xcd, 0xcc, 0xcc, 0x3d, 0x2c, 0x70,
    0x11, 0x61, 0x62, 0x63, 0x78, 0x79, 0x0d, 0x0a, 0x2d, 0x34, 0x32, 0x0d, 0x0a,
};

// The size is passed because the packed double holds zero bytes, which would end a plain C string
// early.
std::string TypedBytes() { return std::string(reinterpret_cast<const char*>(kTypedBytes), sizeof kTypedBytes); }

// The channels and the error state are shared by the whole process. TearDown closes all channels,
// so that a test which leaves a file open, or fails halfway, does not pass it on to the next one.
class FileChannelsTest : public ::testing::Test {
protected:
    void SetUp() override { ClearRuntimeError(); }
    void TearDown() override {
        for (RtFile& file : FileChannels) file.Close();
    }
};

TEST_F(FileChannelsTest, TypedWritesGiveTheBytesThatStructPacks) {
    ASSERT_EQ(OpenFileChannel(2, RtString("typed.bin"), 0), 1);
    WriteChannelInt8(2, -5);
    WriteChannelUInt8(2, 200);
    WriteChannelInt16(2, -1234);
    WriteChannelUInt16(2, 54321);
    WriteChannelInt32(2, -123456789);
    // 0xDEADBEEF is above the largest signed 32-bit value. The cast keeps its bit pattern, which
    // is written low byte first as ef be ad de.
    WriteChannelUInt32(2, static_cast<RtInteger>(0xDEADBEEFu));
    // This value is a sum of few powers of two, so it is exact in float and double alike and the
    // eight bytes do not depend on how wide RtNumber is.
    WriteChannelDouble(2, static_cast<RtNumber>(-1234.5625));
    WriteChannelFloat(2, static_cast<RtNumber>(0.1));
    // Only the low byte is kept: 300 - 256 = 44, which is 0x2c.
    WriteChannelUInt8(2, 300);
    // Only the low 16 bits are kept: 70000 - 65536 = 4464, or 0x1170, written as 70 11.
    WriteChannelInt16(2, 70000);
    // Text goes out bare, without a terminator or line end; the two line writes below add CR LF.
    WriteChannelText(2, RtString("abc"));
    WriteChannelLine(2, RtString("xy"));
    WriteChannelIntegerLine(2, -42);
    CloseFileChannel(2);
    EXPECT_EQ(ReadDiskFile("typed.bin"), TypedBytes());
}

// Runs the same sequence of reads over a disk file and a memory file with equal contents. The
// reads must follow the order of the writes, since each one starts where the one before stopped.
TEST_F(FileChannelsTest, TypedReadsGiveTheValuesBackFromDiskAndMemory) {
    WriteDiskFile("typed.bin", TypedBytes());
    LiveMemoryFile block(TypedBytes());
    for (const char* name : {"typed.bin", block.Name()}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(OpenFileChannel(5, RtString(name), 1), 1);
        RtInteger i = 0;
        RtNumber x = 0;
        RtString text;
        ReadChannelInt8(5, i);
        EXPECT_EQ(i, -5);
        ReadChannelUInt8(5, i);
        EXPECT_EQ(i, 200);
        ReadChannelInt16(5, i);
        EXPECT_EQ(i, -1234);
        ReadChannelUInt16(5, i);
        EXPECT_EQ(i, 54321);
        ReadChannelInt32(5, i);
        EXPECT_EQ(i, -123456789);
        ReadChannelUInt32(5, i);
        // RtInteger is signed, so the unsigned 32-bit read hands back the bit pattern as a
        // negative number, here -559038737.
        EXPECT_EQ(i, static_cast<RtInteger>(0xDEADBEEFu));
        ReadChannelDouble(5, x);
        EXPECT_EQ(x, static_cast<RtNumber>(-1234.5625));
        ReadChannelFloat(5, x);
        // The value went through four bytes, so it comes back as the float nearest to 0.1.
        // Comparing with 0.1 itself would fail if RtNumber were wider than float.
        EXPECT_EQ(x, static_cast<RtNumber>(0.1f));
        // The byte kept from 300 is 44. It is below 128, so a signed read gives the same value as
        // an unsigned one.
        ReadChannelInt8(5, i);
        EXPECT_EQ(i, 44);
        ReadChannelUInt16(5, i);
        EXPECT_EQ(i, 70000 & 0xFFFF);
        // A block read takes exactly three bytes and looks for no line end, which leaves the
        // position at "xy" for the line read.
        ReadChannelBlock(5, text, 3);
        EXPECT_STREQ(text.buf, "abc");
        ReadChannelLine(5, text);
        EXPECT_STREQ(text.buf, "xy");
        ReadChannelLineInteger(5, i);
        EXPECT_EQ(i, -42);
        // The last line read also consumes its CR LF, so the position is the full size of 41
        // bytes.
        EXPECT_EQ(GetChannelPosition(5), static_cast<RtInteger>(sizeof kTypedBytes));
        EXPECT_EQ(IsChannelAtEnd(5), 1);
        EXPECT_EQ(RtErrorState.errorCode, 0);
    }
}

TEST_F(FileChannelsTest, SignedReadsExtendTheSignAndUnsignedOnesDoNot) {
    // The s suffix keeps the zero bytes in the string. Place 2 holds ff 80, low byte first 0x80ff
    // or 33023, which as a signed 16-bit value is 33023 - 65536 = -32513.
    LiveMemoryFile block("\x80\xff\xff\x80\x00\x00\x00\x80"s);
    ASSERT_EQ(OpenFileChannel(0, RtString(block.Name()), 1), 1);
    const struct {
        std::function<void(RtInteger&)> read;
        std::int32_t place;
        RtInteger value;
    } cases[] = {
        {[](RtInteger& v) { ReadChannelInt8(0, v); }, 0, -128},
        {[](RtInteger& v) { ReadChannelUInt8(0, v); }, 0, 128},
        {[](RtInteger& v) { ReadChannelInt16(0, v); }, 1, -1},
        {[](RtInteger& v) { ReadChannelUInt16(0, v); }, 1, 65535},
        {[](RtInteger& v) { ReadChannelInt16(0, v); }, 2, -32513},
        {[](RtInteger& v) { ReadChannelInt32(0, v); }, 4, INT32_MIN},
        {[](RtInteger& v) { ReadChannelUInt32(0, v); }, 4, INT32_MIN},
    };
    for (const auto& c : cases) {
        // Reads move the position, so every case seeks to its own place from the start of the
        // file.
        SeekChannel(0, c.place, 0);
        RtInteger value = 12345;
        c.read(value);
        EXPECT_EQ(value, c.value) << c.place;
    }
}

TEST_F(FileChannelsTest, NumberAndIntegerLinesRoundTrip) {
    ASSERT_EQ(OpenFileChannel(1, RtString("numbers.txt"), 0), 1);
    WriteChannelNumberLine(1, static_cast<RtNumber>(2.5));
    WriteChannelIntegerLine(1, -17);
    // An empty string still writes its line end, which gives the blank line in the expected file.
    WriteChannelLine(1, RtString());
    // The second line has a leading space and trailing letters to show that the integer read skips
    // the space and stops at the first letter, giving 12.
    WriteChannelText(1, RtString("3.25\r\n 12abc\r\n"));
    CloseFileChannel(1);
    EXPECT_EQ(ReadDiskFile("numbers.txt"), "2.5\r\n-17\r\n\r\n3.25\r\n 12abc\r\n");

    ASSERT_EQ(OpenFileChannel(1, RtString("numbers.txt"), 1), 1);
    RtNumber x = 0;
    RtInteger i = 0;
    // Filled beforehand, so that the blank line has to empty it.
    RtString text("not empty");
    ReadChannelLineNumber(1, x);
    EXPECT_EQ(x, static_cast<RtNumber>(2.5));
    ReadChannelLineInteger(1, i);
    EXPECT_EQ(i, -17);
    ReadChannelLine(1, text);
    EXPECT_EQ(text.length, 0u);
    ReadChannelLineNumber(1, x);
    EXPECT_EQ(x, static_cast<RtNumber>(3.25));
    ReadChannelLineInteger(1, i);
    EXPECT_EQ(i, 12);
}

TEST_F(FileChannelsTest, AppendModeWritesAfterTheOldContents) {
    WriteDiskFile("log.txt", "one\r\n");
    ASSERT_EQ(OpenFileChannel(3, RtString("log.txt"), -1), 1);
    // The position is reported as 0 although writes go after the five bytes already there.
    EXPECT_EQ(GetChannelPosition(3), 0);
    WriteChannelLine(3, RtString("two"));
    CloseFileChannel(3);
    // Any negative mode appends, not just -1, and a file that does not exist yet is created.
    ASSERT_EQ(OpenFileChannel(3, RtString("fresh.txt"), -5), 1);
    WriteChannelLine(3, RtString("new"));
    CloseAllChannels();
    EXPECT_EQ(ReadDiskFile("log.txt"), "one\r\ntwo\r\n");
    EXPECT_EQ(ReadDiskFile("fresh.txt"), "new\r\n");
}

// A channel opened with mode 0 reports itself at its end and at position 0 however much is
// written: here 4 bytes for the integer and 6 for the line.
TEST_F(FileChannelsTest, WriteModeStaysAtEndAndAtPositionZero) {
    ASSERT_EQ(OpenFileChannel(4, RtString("w.bin"), 0), 1);
    EXPECT_EQ(IsChannelAtEnd(4), 1);
    EXPECT_EQ(GetChannelPosition(4), 0);
    WriteChannelInt32(4, 7);
    WriteChannelLine(4, RtString("text"));
    EXPECT_EQ(IsChannelAtEnd(4), 1);
    EXPECT_EQ(GetChannelPosition(4), 0);
}

TEST_F(FileChannelsTest, MemoryFileNamesOpenOnlyForReading) {
    LiveMemoryFile block("0123456789abcdef");
    const RtString name(block.Name());
    // Mode 0 would overwrite and -1 would append; a memory file name is refused for both, with
    // result 0 and error 3 instead of an ended program.
    for (const RtInteger mode : {0, -1}) {
        EXPECT_EQ(OpenFileChannel(6, name, mode), 0) << mode;
        EXPECT_EQ(RtErrorState.errorCode, 3) << mode;
    }
    EXPECT_EQ(OpenFileChannel(6, name, 1), 1);
    // The failed opens above left error 3; a successful open sets it back to 0.
    EXPECT_EQ(RtErrorState.errorCode, 0);
    EXPECT_EQ(FileChannels[6].size, 16);
    RtString text;
    ReadChannelBlock(6, text, 16);
    EXPECT_STREQ(text.buf, "0123456789abcdef");
}

TEST_F(FileChannelsTest, NamesThatOpenNothingGiveZeroAndErrorThree) {
    LiveMemoryFile block("gone");
    // The name is copied while the block lives, and then names nothing once the block is released.
    const RtString gone(block.Name());
    block.Release();
    // Repeating "./" makes a name of over 1024 characters that still leads to f.txt in the current
    // directory. Its length is therefore the only reason to refuse it.
    std::string longName;
    while (longName.size() < 1024) longName += "./";
    const RtString tooLong((longName + "f.txt").c_str());
    const struct {
        RtString name;
        RtInteger mode;
    } cases[] = {
        {gone, 1}, {RtString("mem://       4.       1"), 1}, {RtString("missing.txt"), 1},
        {RtString(""), 1}, {tooLong, 1}, {tooLong, 0}, {tooLong, -1}, {RtString("no/such/dir.txt"), 0},
    };
    for (const auto& c : cases) {
        RtErrorState.errorCode = 0;
        EXPECT_EQ(OpenFileChannel(0, c.name, c.mode), 0) << c.name.buf;
        EXPECT_EQ(RtErrorState.errorCode, 3) << c.name.buf;
        // A failed open must not leave the channel marked as in use, so channel 0 is still the
        // first free one.
        EXPECT_EQ(FindFreeChannel(), 0);
    }
    // A name that is too long must be refused whole; a file here would mean that modes 0 or -1 had
    // created it after all.
    EXPECT_FALSE(std::ifstream("f.txt").good());
}

TEST_F(FileChannelsTest, AChannelKeepsReadingAMemoryFileItsOwnerReleased) {
    LiveMemoryFile block("line one\nline two\n");
    ASSERT_EQ(OpenFileChannel(0, RtString(block.Name()), 1), 1);
    // Released after the open: the name no longer opens, but the channel opened before still
    // delivers all the bytes.
    block.Release();
    RtString text;
    ReadChannelLine(0, text);
    EXPECT_STREQ(text.buf, "line one");
    ReadChannelLine(0, text);
    EXPECT_STREQ(text.buf, "line two");
}

TEST_F(FileChannelsTest, MemoryReadsAtTheEndGiveZeroBytesAndNoError) {
    LiveMemoryFile block("\x01\xab"s);
    ASSERT_EQ(OpenFileChannel(0, RtString(block.Name()), 1), 1);
    RtInteger value = -1;
    SeekChannel(0, 1, 0);
    // Only one byte is left for this 16-bit read. The missing high byte counts as zero, so the
    // result is 0x00ab, and the position stops at 2, the end, instead of 3.
    ReadChannelUInt16(0, value);
    EXPECT_EQ(value, 0xab);
    EXPECT_EQ(GetChannelPosition(0), 2);
    // At the end of a memory file typed reads give 0 and leave the position alone. The same read
    // at the end of a disk file ends the program with error 3.
    ReadChannelInt8(0, value);
    EXPECT_EQ(value, 0);
    RtNumber x = -1;
    ReadChannelDouble(0, x);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(GetChannelPosition(0), 2);
    EXPECT_EQ(RtErrorState.errorCode, 0);
}

TEST_F(FileChannelsTest, BlockReadPastTheEndOfAMemoryFileFillsWithZeros) {
    LiveMemoryFile block("abcdefgh");
    ASSERT_EQ(OpenFileChannel(7, RtString(block.Name()), 1), 1);
    // A negative mode counts from the end: 8 - 3 = 5, so "fgh" is left and two of the five bytes
    // asked for are filled with zeros.
    SeekChannel(7, -3, -1);
    RtString text;
    ReadChannelBlock(7, text, 5);
    EXPECT_EQ(text.length, 5u);
    // Compared by length, because a C string comparison would stop at the first of the filling
    // zeros.
    EXPECT_EQ(std::string(text.buf, 5), std::string("fgh\0\0", 5));
    EXPECT_EQ(GetChannelPosition(7), 8);
}

TEST_F(FileChannelsTest, BlockReadOfNothingLooksAtNoChannel) {
    RtString text("old");
    // Channels 99 and -1 would end the program with error 7 if they were looked at. A length of
    // zero or less returns an empty string before that check.
    ReadChannelBlock(99, text, 0);
    EXPECT_EQ(text.length, 0u);
    text = "old";
    ReadChannelBlock(-1, text, -4);
    EXPECT_EQ(text.length, 0u);
}

// The sign of the mode decides: 0 counts from the start, a positive mode from the current position
// and a negative one from the end. Reading '6' leaves position 7, so seeking by -4 gives 3.
TEST_F(FileChannelsTest, SeekModesCountFromStartPositionAndEnd) {
    WriteDiskFile("ten.bin", "0123456789");
    ASSERT_EQ(OpenFileChannel(2, RtString("ten.bin"), 1), 1);
    RtInteger value = 0;
    SeekChannel(2, 6, 0);
    ReadChannelUInt8(2, value);
    EXPECT_EQ(value, '6');
    SeekChannel(2, -4, 1);
    EXPECT_EQ(GetChannelPosition(2), 3);
    ReadChannelUInt8(2, value);
    EXPECT_EQ(value, '3');
    SeekChannel(2, -1, -7);
    ReadChannelUInt8(2, value);
    EXPECT_EQ(value, '9');
    EXPECT_EQ(IsChannelAtEnd(2), 1);
    // Seeking past the end is allowed, and the position is kept as given.
    SeekChannel(2, 100, 0);
    EXPECT_EQ(GetChannelPosition(2), 100);
    // Seeking on a channel with no file does nothing and raises no error.
    SeekChannel(3, 5, 0);
    EXPECT_EQ(GetChannelPosition(3), 0);
}

TEST_F(FileChannelsTest, FindFreeChannelCountsDiskAndMemoryFilesAsInUse) {
    for (RtInteger channel = 0; channel < 7; ++channel) {
        ASSERT_EQ(OpenFileChannel(channel, RtString(("f" + std::to_string(channel)).c_str()), 0), 1);
    }
    EXPECT_EQ(FindFreeChannel(), 7);
    LiveMemoryFile block("m");
    ASSERT_EQ(OpenFileChannel(7, RtString(block.Name()), 1), 1);
    EXPECT_EQ(FindFreeChannel(), -1);
    // Opening the disk file replaces the memory file on channel 7, so the channel has to count as
    // in use through its new file.
    ASSERT_EQ(OpenFileChannel(7, RtString("f7"), 0), 1);
    EXPECT_EQ(FindFreeChannel(), -1);
    CloseFileChannel(3);
    // The lowest free number is returned, and -1 when all eight are taken.
    EXPECT_EQ(FindFreeChannel(), 3);
    CloseAllChannels();
    EXPECT_EQ(FindFreeChannel(), 0);
    for (const RtFile& file : FileChannels) EXPECT_FALSE(file.IsOpen());
}

TEST_F(FileChannelsTest, ReopeningAChannelClosesItsFileFirst) {
    ASSERT_EQ(OpenFileChannel(1, RtString("settings.ini"), 0), 1);
    WriteChannelLine(1, RtString("[a]"));
    // The second open must close the first file before it reads. Otherwise the written line might
    // still be in a buffer, or the file still be held by the writer.
    ASSERT_EQ(OpenFileChannel(1, RtString("settings.ini"), 1), 1);
    RtString text;
    ReadChannelLine(1, text);
    EXPECT_STREQ(text.buf, "[a]");
    // Set by hand to show that closing a channel clears an old error.
    RtErrorState.errorCode = 3;
    CloseFileChannel(1);
    EXPECT_EQ(RtErrorState.errorCode, 0);
}

// The last line has no line end and is still returned whole. Only the read after it, with nothing
// left, ends the program with error 3, for disk and memory files alike.
TEST_F(FileChannelsTest, LinesFromDiskAndMemoryAlikeThenErrorThree) {
    WriteDiskFile("two.txt", "ab\r\ncd");
    LiveMemoryFile block("ab\r\ncd");
    for (const char* name : {"two.txt", block.Name()}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(OpenFileChannel(0, RtString(name), 1), 1);
        RtString text;
        ReadChannelLine(0, text);
        EXPECT_STREQ(text.buf, "ab");
        ReadChannelLine(0, text);
        EXPECT_STREQ(text.buf, "cd");
        CloseFileChannel(0);
        EXPECT_ENDS_WITH_ERROR(
            {
                OpenFileChannel(0, RtString(name), 1);
                for (int line = 0; line < 3; ++line) ReadChannelLine(0, text);
            },
            3);
    }
}

TEST_F(FileChannelsTest, ALastLineOfSixtyFourBytesComesWholeThenErrorThree) {
    // The last line is exactly 64 bytes with no line end, so its final byte is also the end of the
    // file. Reaching the end while reading it must not count as a failure.
    WriteDiskFile("last.txt", "first\n" + std::string(64, 'q'));
    RtString text;
    // Opens the file itself, so the same steps serve for the plain check and again inside the
    // death test below.
    const auto readTwoLines = [&text] {
        OpenFileChannel(0, RtString("last.txt"), 1);
        ReadChannelLine(0, text);
        ReadChannelLine(0, text);
    };
    readTwoLines();
    EXPECT_EQ(std::string(text.buf), std::string(64, 'q'));
    CloseFileChannel(0);
    EXPECT_ENDS_WITH_ERROR({ readTwoLines(); ReadChannelLine(0, text); }, 3);
}

// The death tests open their files inside the statement: on Windows the child
// process runs the test again and could not open a file that the parent holds
// without sharing.
TEST_F(FileChannelsTest, ReadsThatCannotDeliverEndWithErrorThree) {
    WriteDiskFile("one.bin", "x");
    LiveMemoryFile block("y");
    RtInteger i = 0;
    RtNumber x = 0;
    RtString text;
    const auto atDiskEnd = [] {
        OpenFileChannel(0, RtString("one.bin"), 1);
        // The file has one byte, so position 1 is its end, with nothing left to read.
        SeekChannel(0, 1, 0);
    };
    EXPECT_ENDS_WITH_ERROR({ atDiskEnd(); ReadChannelInt8(0, i); }, 3);
    EXPECT_ENDS_WITH_ERROR({ atDiskEnd(); ReadChannelDouble(0, x); }, 3);
    EXPECT_ENDS_WITH_ERROR({ atDiskEnd(); ReadChannelBlock(0, text, 1); }, 3);
    EXPECT_ENDS_WITH_ERROR({ atDiskEnd(); ReadChannelLine(0, text); }, 3);
    EXPECT_ENDS_WITH_ERROR(ReadChannelInt8(4, i), 3);  // closed
    EXPECT_ENDS_WITH_ERROR(ReadChannelLine(4, text), 3);
    // A memory file read from outside its block.
    ASSERT_EQ(OpenFileChannel(1, RtString(block.Name()), 1), 1);
    // Position 2 lies beyond the end of the one-byte block. Position 1 would be the end itself,
    // where typed reads give 0 instead of an error.
    SeekChannel(1, 2, 0);
    EXPECT_ENDS_WITH_ERROR(ReadChannelUInt8(1, i), 3);
    // The seek accepts a position before the start; it is the reads from there that fail, even
    // those long enough to reach into the block.
    SeekChannel(1, -3, 0);
    EXPECT_ENDS_WITH_ERROR(ReadChannelInt32(1, i), 3);
    EXPECT_ENDS_WITH_ERROR(ReadChannelBlock(1, text, 2), 3);
    EXPECT_ENDS_WITH_ERROR(ReadChannelLine(1, text), 3);
}

TEST_F(FileChannelsTest, WritesWithoutAWritableDiskFileEndWithErrorThree) {
    WriteDiskFile("read.bin", "r");
    LiveMemoryFile block("m");
    // Both names open well with mode 1, so it is the write that ends the program: one file is open
    // for reading only and the other is not on disk.
    const RtString names[] = {RtString("read.bin"), RtString(block.Name())};
    for (const RtString& name : names) {
        SCOPED_TRACE(name.buf);
        EXPECT_ENDS_WITH_ERROR({ OpenFileChannel(0, name, 1); WriteChannelInt8(0, 1); }, 3);
        EXPECT_ENDS_WITH_ERROR({ OpenFileChannel(0, name, 1); WriteChannelLine(0, RtString("x")); }, 3);
        EXPECT_ENDS_WITH_ERROR({ OpenFileChannel(0, name, 1); WriteChannelDouble(0, 1); }, 3);
    }
    EXPECT_ENDS_WITH_ERROR(WriteChannelInt8(2, 1), 3);  // closed
    EXPECT_ENDS_WITH_ERROR(WriteChannelText(2, RtString("x")), 3);
    // None of the refused writes may have changed the file.
    EXPECT_EQ(ReadDiskFile("read.bin"), "r");
}

TEST_F(FileChannelsTest, ChannelNumbersOutsideZeroToSevenEndWithErrorSeven) {
    RtInteger i = 0;
    RtNumber x = 0;
    RtString text;
    const RtString name("any.txt");
    // 8 and -1 are the nearest numbers on either side of the valid range 0 to 7.
    for (const RtInteger channel : {8, -1, 1000}) {
        SCOPED_TRACE(channel);
        EXPECT_ENDS_WITH_ERROR(OpenFileChannel(channel, name, 0), 7);
        EXPECT_ENDS_WITH_ERROR(CloseFileChannel(channel), 7);
        EXPECT_ENDS_WITH_ERROR(IsChannelAtEnd(channel), 7);
        EXPECT_ENDS_WITH_ERROR(GetChannelPosition(channel), 7);
        EXPECT_ENDS_WITH_ERROR(SeekChannel(channel, 0, 0), 7);
        EXPECT_ENDS_WITH_ERROR(ReadChannelUInt16(channel, i), 7);
        EXPECT_ENDS_WITH_ERROR(ReadChannelFloat(channel, x), 7);
        // The length must be above zero here, since a block read of nothing returns before it
        // looks at the channel.
        EXPECT_ENDS_WITH_ERROR(ReadChannelBlock(channel, text, 1), 7);
        EXPECT_ENDS_WITH_ERROR(ReadChannelLine(channel, text), 7);
        EXPECT_ENDS_WITH_ERROR(WriteChannelInt32(channel, 1), 7);
        EXPECT_ENDS_WITH_ERROR(WriteChannelNumberLine(channel, 1), 7);
    }
    // The opens above used mode 0, which creates files, so a missing any.txt shows that the
    // channel number is checked before the file is touched.
    EXPECT_FALSE(std::ifstream("any.txt").good());
}

// The sync step runs after the close: the file it sees is complete.
std::vector<std::string> g_filesAtSync;

TEST_F(FileChannelsTest, TheFileSyncStepRunsAfterEveryClose) {
    // The step reads the file back at the moment it runs. Finding the whole line there proves that
    // the close came first.
    SetFileSyncStep([] { g_filesAtSync.push_back(ReadDiskFile("synced.txt")); });
    ASSERT_EQ(OpenFileChannel(3, RtString("synced.txt"), 0), 1);
    WriteChannelLine(3, RtString("line"));
    CloseFileChannel(3);
    CloseFileChannel(3);  // nothing open: the step runs all the same
    // Takes the step out again, so the next close adds no third entry and later tests run without
    // it.
    SetFileSyncStep(nullptr);
    CloseFileChannel(3);
    EXPECT_EQ(g_filesAtSync, (std::vector<std::string>{"line\r\n", "line\r\n"}));
}

}  // namespace
