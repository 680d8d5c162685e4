// RtFile over disk files and memory files, and the shared line read.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "FilesTestSupport.h"
#include "runtime/RtFile.h"

namespace {

using qvxtest::LiveMemoryFile;
using qvxtest::ReadDiskFile;
using qvxtest::WriteDiskFile;

// The buffer starts as zero bytes and is returned at its full count even when the read fails or
// comes up short, so a caller must look at ok before it trusts the text.
std::string ReadBytes(RtFile& file, std::int32_t count, bool& ok) {
    std::string bytes(static_cast<std::size_t>(count), '\0');
    ok = file.Read(bytes.data(), count);
    return bytes;
}

TEST(RtFileTest, MemoryFileReadsItsBlockAndShortensReadsAtTheEnd) {
    LiveMemoryFile block("0123456789abcdef");
    RtFile file;
    ASSERT_TRUE(file.OpenRead(block.Name()));
    EXPECT_EQ(file.size, 16);
    EXPECT_EQ(file.handle, nullptr);
    // The first read leaves position at 10. The next asks for 8 with 6 left, so position stops at
    // 16, not 18, and the two '#' show that nothing past the copied bytes is touched.
    bool ok = false;
    EXPECT_EQ(ReadBytes(file, 10, ok), "0123456789");
    EXPECT_TRUE(ok);
    // 6 bytes remain: the read takes them, the rest of the buffer stays as it was.
    std::string rest(8, '#');
    EXPECT_TRUE(file.Read(rest.data(), 8));
    EXPECT_EQ(rest, "abcdef##");
    EXPECT_EQ(file.position, 16);
    // At the exact end: nothing copied, still a success.
    EXPECT_TRUE(file.Read(rest.data(), 4));
    EXPECT_EQ(file.position, 16);
}

// In a block of 4 bytes place 4 is the end, where a read still succeeds, so 5 is the first place
// that fails. 0x7fffffff is the largest std::int32_t: a check that adds the count to it in 32 bits
// would overflow. Unlike a failed disk read, a failed read here leaves position where the seek put
// it.
TEST(RtFileTest, MemoryFileReadOutsideTheBlockFails) {
    LiveMemoryFile block("abcd");
    RtFile file;
    ASSERT_TRUE(file.OpenRead(block.Name()));
    char byte = 0;
    for (const std::int64_t place : {5, -1, -100, 0x7fffffff}) {
        file.SeekTo(place);
        EXPECT_FALSE(file.Read(&byte, 1)) << place;
        EXPECT_EQ(file.position, static_cast<std::int32_t>(place)) << place;
    }
}

TEST(RtFileTest, EmptyMemoryFileOpensAndIsAtItsEnd) {
    LiveMemoryFile block("");
    RtFile file;
    ASSERT_TRUE(file.OpenRead(block.Name()));
    EXPECT_TRUE(file.IsOpen());
    // The memory pointer must not be null even for a block of no bytes, since size 0 and a null
    // handle alone would look the same as a closed file.
    EXPECT_NE(file.memory, nullptr);
    EXPECT_EQ(file.size, 0);
    char byte = 'x';
    EXPECT_TRUE(file.Read(&byte, 1));
    EXPECT_EQ(byte, 'x');
}

// An open file holds the bytes itself, so the release by their first owner ends only the name: a
// new open fails while the earlier one still reads all 10 bytes.
TEST(RtFileTest, OpenMemoryFileKeepsItsBytesAfterTheOwnerReleasedThem) {
    auto block = std::make_unique<LiveMemoryFile>("kept bytes");
    RtFile file;
    ASSERT_TRUE(file.OpenRead(block->Name()));
    // The name is copied while the block lives, because block is empty after the reset and can no
    // longer be asked for it.
    const std::string name = block->Name();
    block.reset();
    RtFile again;
    EXPECT_FALSE(again.OpenRead(name.c_str()));
    bool ok = false;
    EXPECT_EQ(ReadBytes(file, 10, ok), "kept bytes");
    EXPECT_TRUE(ok);
}

TEST(RtFileTest, MemoryFileNamesAreNeverWrittenOrAppended) {
    LiveMemoryFile block("abc");
    RtFile file;
    EXPECT_FALSE(file.OpenWrite(block.Name()));
    EXPECT_FALSE(file.OpenAppend(block.Name()));
    EXPECT_FALSE(file.IsOpen());
    ASSERT_TRUE(file.OpenRead(block.Name()));
    EXPECT_FALSE(file.Write("x", 1));
}

// Position goes from 2 to 4 although only one byte was left, so after a failed disk read it may
// lie beyond size. A memory file asked for the same would take the one byte and succeed.
TEST(RtFileTest, DiskReadMovesThePositionFirstAndFailsShort) {
    WriteDiskFile("three.bin", "abc");
    RtFile file;
    ASSERT_TRUE(file.OpenRead("three.bin"));
    EXPECT_EQ(file.size, 3);
    EXPECT_NE(file.handle, nullptr);
    bool ok = false;
    EXPECT_EQ(ReadBytes(file, 2, ok), "ab");
    EXPECT_TRUE(ok);
    ReadBytes(file, 2, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(file.position, 4);
    ReadBytes(file, 1, ok);
    EXPECT_FALSE(ok);
}

TEST(RtFileTest, MissingFilesAndDirectoriesDoNotOpenForReading) {
    std::filesystem::create_directory("folder");
    RtFile file;
    EXPECT_FALSE(file.OpenRead("missing.bin"));
    // On Linux a plain open for reading succeeds on a directory, so the result of that call alone
    // cannot decide this case.
    EXPECT_FALSE(file.OpenRead("folder"));
    EXPECT_FALSE(file.OpenRead(""));
    EXPECT_FALSE(file.IsOpen());
}

TEST(RtFileTest, OpenWriteReplacesTheFileAndWritesDoNotMoveThePosition) {
    WriteDiskFile("out.bin", "old contents that are longer");
    RtFile file;
    ASSERT_TRUE(file.OpenWrite("out.bin"));
    EXPECT_EQ(file.size, 0);
    EXPECT_TRUE(file.Write("new", 3));
    EXPECT_TRUE(file.Write("", 0));
    // Position follows reads and seeks only; after three written bytes it is still 0, so it can't
    // be used to count output.
    EXPECT_EQ(file.position, 0);
    file.Close();
    EXPECT_EQ(ReadDiskFile("out.bin"), "new");
}

TEST(RtFileTest, OpenWriteAcceptsForwardSlashesInAFolderName) {
    std::filesystem::create_directory("sub");
    RtFile file;
    ASSERT_TRUE(file.OpenWrite("sub/inner.txt"));
    EXPECT_TRUE(file.Write("in", 2));
    file.Close();
    EXPECT_EQ(ReadDiskFile("sub/inner.txt"), "in");
}

TEST(RtFileTest, OpenAppendWritesAfterTheEndAndCreatesMissingFiles) {
    WriteDiskFile("log.txt", "first;");
    RtFile file;
    ASSERT_TRUE(file.OpenAppend("log.txt"));
    // Size stays 0 though log.txt already holds 6 bytes: it is no measure of a file opened for
    // appending.
    EXPECT_EQ(file.size, 0);
    EXPECT_TRUE(file.Write("second", 6));
    // This open also closes log.txt, so the single Close below is enough before both files are
    // read back.
    ASSERT_TRUE(file.OpenAppend("new.txt"));
    EXPECT_TRUE(file.Write("made", 4));
    file.Close();
    EXPECT_EQ(ReadDiskFile("log.txt"), "first;second");
    EXPECT_EQ(ReadDiskFile("new.txt"), "made");
}

TEST(RtFileTest, WritingAFileOpenedForReadingFails) {
    WriteDiskFile("read.bin", "abc");
    RtFile file;
    ASSERT_TRUE(file.OpenRead("read.bin"));
    EXPECT_FALSE(file.Write("x", 1));
    // Close takes away the last way to write as well: the second attempt runs on an object with
    // neither handle nor memory.
    file.Close();
    EXPECT_FALSE(file.Write("x", 1));
    EXPECT_EQ(ReadDiskFile("read.bin"), "abc");
}

// Each step starts where the one before ended, so their order matters. The last one begins at 8,
// after the read of '7', and 8 - 5 gives 3. Reading a byte after each seek shows that the disk
// handle moved too, not just the position field.
TEST(RtFileTest, SeekMovesPositionAndHandleAlike) {
    WriteDiskFile("seek.bin", "0123456789");
    LiveMemoryFile block("0123456789");
    for (const char* name : {"seek.bin", block.Name()}) {
        RtFile file;
        ASSERT_TRUE(file.OpenRead(name));
        const struct {
            std::int64_t offset;
            SeekOrigin origin;
            std::int32_t position;
            char next;
        } steps[] = {
            {4, SeekOrigin::Start, 4, '4'},
            {2, SeekOrigin::Current, 7, '7'},  // from 5: the read of '4' moved on
            {-3, SeekOrigin::End, 7, '7'},
            {-5, SeekOrigin::Current, 3, '3'},
        };
        for (const auto& step : steps) {
            file.Seek(step.offset, step.origin);
            EXPECT_EQ(file.position, step.position) << name;
            char next = 0;
            EXPECT_TRUE(file.Read(&next, 1)) << name;
            EXPECT_EQ(next, step.next) << name;
        }
    }
    RtFile closed;
    // Without an open file a seek changes nothing, so position can't carry over into a later open.
    closed.Seek(5, SeekOrigin::Start);
    EXPECT_EQ(closed.position, 0);
}

TEST(RtFileTest, OpeningClosesWhatWasOpen) {
    WriteDiskFile("a.bin", "aaaa");
    LiveMemoryFile block("bb");
    RtFile file;
    ASSERT_TRUE(file.OpenRead("a.bin"));
    char byte;
    // This moves position to 1, so the 0 expected after the next open proves a reset.
    file.Read(&byte, 1);
    ASSERT_TRUE(file.OpenRead(block.Name()));
    EXPECT_EQ(file.handle, nullptr);
    EXPECT_EQ(file.size, 2);
    EXPECT_EQ(file.position, 0);
    // A failed open has closed the old file all the same: the object ends up closed and does not
    // fall back to the block.
    EXPECT_FALSE(file.OpenRead("missing.bin"));
    EXPECT_EQ(file.memory, nullptr);
    EXPECT_EQ(file.memoryOwner, nullptr);
    EXPECT_EQ(file.size, 0);
}

TEST(RtFileTest, NamesOverThePathLimitAreRefusedNotCut) {
    // The first 1023 bytes name "abc" in the scratch folder; the whole name,
    // 1028 bytes, names "abcdefgh". Neither may be made.
    std::string name;
    while (name.size() < 1020) name += "./";
    // 510 times "./" makes 1020 bytes, and the 8 letters bring it to 1028. Linux itself takes
    // paths up to 4095 bytes, so only the runtime's own limit can refuse this one.
    name += "abcdefgh";
    ASSERT_EQ(name.size(), 1028u);
    RtFile file;
    EXPECT_FALSE(file.OpenWrite(name.c_str()));
    EXPECT_FALSE(file.OpenAppend(name.c_str()));
    EXPECT_FALSE(std::filesystem::exists("abc"));
    EXPECT_FALSE(std::filesystem::exists("abcdefgh"));
    // With both files present, neither the cut name nor the whole one would be missing, so the
    // failed OpenRead must come from the length. The limit itself is 1023 bytes: that many pass,
    // 1024 do not.
    WriteDiskFile("abc", "x");
    WriteDiskFile("abcdefgh", "x");
    EXPECT_FALSE(file.OpenRead(name.c_str()));
    EXPECT_FALSE(FitsPathLimit(name.c_str()));
    EXPECT_TRUE(FitsPathLimit(name.substr(0, 1023).c_str()));
    EXPECT_FALSE(FitsPathLimit(name.substr(0, 1024).c_str()));
}

// The lines of bytes as ReadFileLine gives them, read through a disk file and
// through a memory file; both must end with position at the end.
struct LineCase {
    const char* title;
    std::string bytes;
    std::vector<std::string> lines;
};

std::vector<std::string> ReadAllLines(RtFile& file) {
    std::vector<std::string> lines;
    RtString line;
    while (ReadFileLine(file, line)) {
        // The stored length must agree with the terminating zero, or text after an embedded zero
        // byte would slip through.
        EXPECT_EQ(line.length, std::strlen(line.buf));
        lines.emplace_back(line.buf, line.length);
    }
    // The call that returns false must also empty the line, so no caller takes the last line
    // twice.
    EXPECT_EQ(line.length, 0u);
    return lines;
}

TEST(RtFileTest, LinesReadAlikeFromDiskAndMemory) {
    const std::string a1500(1500, 'a');
    // The lengths of 63 and 64 put a line end on either side of a 64-byte border, those of 1023
    // and 1024 on either side of the longest line. After 1024 bytes the line is handed out before
    // its LF is seen, so that LF then yields an empty line; 1500 bytes give 1024 and 476.
    const LineCase cases[] = {
        {"CR LF lines", "ab\r\ncd", {"ab", "cd"}},
        {"LF lines and a final LF", "ab\ncd\n", {"ab", "cd"}},
        {"empty lines", "\n\nx", {"", "", "x"}},
        {"long line cut at 1024", a1500, {a1500.substr(0, 1024), a1500.substr(1024)}},
        {"CR ends a block, LF starts the next", std::string(63, 'a') + "\r\nz", {std::string(63, 'a'), "z"}},
        {"LF starts the second block", std::string(64, 'd') + "\nnext", {std::string(64, 'd'), "next"}},
        {"last line of exactly 64 bytes", std::string(64, 'b'), {std::string(64, 'b')}},
        {"1024 bytes, then LF", std::string(1024, 'c') + "\n", {std::string(1024, 'c'), ""}},
        {"a CR that is byte 1024 stays, its LF makes an empty line", std::string(1023, 'c') + "\r\nz",
         {std::string(1023, 'c') + "\r", "", "z"}},
        {"a CR before the end of the file", "ab\r", {"ab"}},
        {"only one CR is dropped", "x\r\r\ny", {"x\r", "y"}},
        {"a zero byte ends the text", std::string("a\0b\nc", 5), {"a", "c"}},
        {"no bytes, no line", "", {}},
    };
    for (const LineCase& c : cases) {
        WriteDiskFile("lines.txt", c.bytes);
        LiveMemoryFile block(c.bytes);
        for (const char* name : {"lines.txt", block.Name()}) {
            SCOPED_TRACE(std::string(c.title) + " in " + name);
            RtFile file;
            ASSERT_TRUE(file.OpenRead(name));
            EXPECT_EQ(ReadAllLines(file), c.lines);
            EXPECT_EQ(file.position, static_cast<std::int32_t>(c.bytes.size()));
        }
    }
}

// The line with its CR LF takes 6 bytes. Whatever the line read took from the disk beyond them
// must be given back, or the raw read would miss the start of "RAW!".
TEST(RtFileTest, LineReadLeavesTheDiskHandleJustAfterTheLf) {
    WriteDiskFile("mixed.bin", "head\r\nRAW!");
    RtFile file;
    ASSERT_TRUE(file.OpenRead("mixed.bin"));
    RtString line;
    ASSERT_TRUE(ReadFileLine(file, line));
    EXPECT_EQ(file.position, 6);
    bool ok = false;
    EXPECT_EQ(ReadBytes(file, 4, ok), "RAW!");
    EXPECT_TRUE(ok);
}

TEST(RtFileTest, ClosedFileHasNoLine) {
    RtFile file;
    RtString line("left over");
    EXPECT_FALSE(ReadFileLine(file, line));
    EXPECT_EQ(line.length, 0u);
}

}  // namespace
