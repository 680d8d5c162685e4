// Line files: reads and writes by line number, the selection and write-back,
// the error codes 3 and 7, and the written files checked with coreutils.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "IniFilesTestSupport.h"
#include "runtime/LineFileCommands.h"
#include "runtime/RtLineFile.h"
#include "runtime/RuntimeGlobals.h"

namespace {

using qvxtest::FilesInScratch;
using qvxtest::LiveMemoryFile;
using qvxtest::ReadDiskFile;
using qvxtest::RunShell;
using qvxtest::Str;
using qvxtest::WriteDiskFile;
using LineFileTest = qvxtest::RuntimeFilesTest;

// Text and code are taken together because the next line-file call sets the global error code
// anew.
struct LineRead {
    std::string text;
    std::int32_t errorCode;
};

// The output starts as "untouched", so a read that stored nothing would show that word. A read
// also selects its file; the tests below read other.txt just to end the previous selection and
// have its changes written back.
LineRead ReadLine(const std::string& name, RtNumber line) {
    RtString text("untouched");
    ReadLineFileText(RtString(name.c_str()), line, text);
    return {Str(text), RtErrorState.errorCode};
}

// The returned code says nothing about the disk: the text is held in the selection until another
// file is selected.
std::int32_t WriteLine(const std::string& name, RtNumber line, const std::string& text) {
    WriteLineFileText(RtString(name.c_str()), line, RtString(text.c_str()));
    return RtErrorState.errorCode;
}

TEST_F(LineFileTest, ReadsLinesByNumber) {
    WriteDiskFile("five.txt", "zero\r\none\n\t\r\n  \r\nfour\x01\r\n  x\t \r\nlast");
    struct Case {
        RtNumber line;
        const char* text;
        std::int32_t errorCode;
    };
    // Comparisons with NaN are false, so a check of the form "below 0 or above 255" would let it
    // through.
    const RtNumber nan = std::numeric_limits<RtNumber>::quiet_NaN();
    const Case cases[] = {
        {0, "zero", 0},      {1, "one", 0},        {2, "NO_DATA", 0},    {3, "  ", 0},
        {4, "four", 0},      {5, "  x\t ", 0},     {6, "last", 0},       {7, "NO_DATA", 0},
        {255, "NO_DATA", 0}, {256, "NO_DATA", 7},  {-1, "NO_DATA", 7},   {0.9f, "zero", 0},
        {-0.5f, "zero", 0},  {6.99f, "last", 0},   {255.5f, "NO_DATA", 0}, {nan, "NO_DATA", 7},
        {1e12f, "NO_DATA", 7}, {-1e12f, "NO_DATA", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        const LineRead read = ReadLine("five.txt", c.line);
        EXPECT_EQ(read.text, c.text);
        EXPECT_EQ(read.errorCode, c.errorCode);
    }
}

// The first read selects the name although the file is missing. The second finds it selected, with
// no lines, and therefore reports no error.
TEST_F(LineFileTest, AMissingFileAnswersNoFileOnceThenNoData) {
    EXPECT_EQ(ReadLine("missing.txt", 0).text, "NO_FILE");
    EXPECT_EQ(RtErrorState.errorCode, 3);
    const LineRead again = ReadLine("missing.txt", 0);
    EXPECT_EQ(again.text, "NO_DATA");
    EXPECT_EQ(again.errorCode, 0);
    EXPECT_FALSE(std::filesystem::exists("missing.txt"));
}

TEST_F(LineFileTest, WritingAMissingFileCreatesItAtTheNextSelection) {
    EXPECT_EQ(WriteLine("new.txt", 4, "four"), 3);
    EXPECT_FALSE(std::filesystem::exists("new.txt"));
    ReadLine("other.txt", 0);
    EXPECT_EQ(ReadDiskFile("new.txt"), "\r\n\r\n\r\n\r\nfour\r\n");
}

// The line number is checked before the name is selected. If the refused writes selected b.txt,
// the pending "new" would already be in a.txt on disk.
TEST_F(LineFileTest, ALineOutOfRangeWritesNothing) {
    WriteDiskFile("a.txt", "old\n");
    EXPECT_EQ(WriteLine("a.txt", 0, "new"), 0);
    EXPECT_EQ(WriteLine("b.txt", 256, "x"), 7);
    EXPECT_EQ(WriteLine("b.txt", -1, "x"), 7);
    EXPECT_STREQ(CurrentLineFile.fileName, "a.txt");
    EXPECT_EQ(ReadDiskFile("a.txt"), "old\n");
    EXPECT_EQ(ReadLine("a.txt", 0).text, "new");
}

TEST_F(LineFileTest, TheSelectedFileIsReadOnceAndWrittenOnce) {
    WriteDiskFile("cached.txt", "first\n");
    EXPECT_EQ(ReadLine("cached.txt", 0).text, "first");
    // Changing the disk behind the selection tells a cached read from a fresh one. The later
    // write-back replaces the whole file, so this text is lost.
    WriteDiskFile("cached.txt", "changed on disk\n");
    EXPECT_EQ(ReadLine("cached.txt", 0).text, "first");
    WriteLine("cached.txt", 1, "second");
    EXPECT_EQ(ReadDiskFile("cached.txt"), "changed on disk\n");
    ReadLine("other.txt", 0);
    EXPECT_EQ(ReadDiskFile("cached.txt"), "first\r\nsecond\r\n");
}

TEST_F(LineFileTest, ANameThatDiffersInCaseIsAnotherSelection) {
    WriteLine("data.txt", 0, "written");
    // On a file system that ignores case both names reach the same disk file, and the test still
    // holds: the pending line is written before the other name is loaded.
    ReadLine("DATA.txt", 0);
    EXPECT_EQ(ReadDiskFile("data.txt"), "written\r\n");
    WriteDiskFile("data.txt", "renewed\n");
    EXPECT_EQ(ReadLine("data.txt", 0).text, "renewed");
}

TEST_F(LineFileTest, NumbersAreReadAsAtofAndAtoiAndWrittenAsNumberText) {
    WriteDiskFile("numbers.txt", "12.5\n\n42abc\n-7\n");
    const RtString name("numbers.txt");
    RtNumber number = -1;
    ReadLineFileNumber(name, 0, number);
    EXPECT_EQ(number, RtNumber(12.5));
    ReadLineFileNumber(name, 1, number);
    EXPECT_EQ(number, 0);
    ReadLineFileNumber(RtString("missing.txt"), 0, number);
    EXPECT_EQ(number, 0);
    RtInteger integer = -1;
    ReadLineFileInteger(name, 2, integer);
    EXPECT_EQ(integer, 42);
    ReadLineFileInteger(name, 3, integer);
    EXPECT_EQ(integer, -7);

    WriteLineFileNumber(name, 1, RtNumber(0.5));
    // The expected text comes from RtString's own number conversion, so the test does not fix a
    // format of its own. 0.5 is exact in binary, which allows the equality check after the round
    // trip.
    EXPECT_EQ(ReadLine("numbers.txt", 1).text, Str(RtString(RtNumber(0.5))));
    ReadLineFileNumber(name, 1, number);
    EXPECT_EQ(number, RtNumber(0.5));
}

TEST_F(LineFileTest, LongTextsAndFileLinesAreCutToTheirSlots) {
    const std::string longText(2000, 'x');
    WriteLine("long.txt", 254, "neighbour");
    WriteLine("long.txt", 253, longText);
    WriteLine("long.txt", 255, longText);
    EXPECT_EQ(ReadLine("long.txt", 253).text, longText.substr(0, 1023));
    EXPECT_EQ(ReadLine("long.txt", 254).text, "neighbour");
    EXPECT_EQ(CurrentLineFile.highestLine, 255);
    ReadLine("other.txt", 0);
    const std::string written = ReadDiskFile("long.txt");
    EXPECT_EQ(written.size(), std::size_t{253 * 2 + 2 * (1023 + 2) + 9 + 2});
    EXPECT_EQ(written.substr(written.size() - 1025), longText.substr(0, 1023) + "\r\n");

    // The line reader gives 1024 bytes of a line; the rest is the next line.
    WriteDiskFile("wide.txt", std::string(1500, 'a') + "\nnext\n");
    EXPECT_EQ(ReadLine("wide.txt", 0).text, std::string(1023, 'a'));
    EXPECT_EQ(ReadLine("wide.txt", 1).text, std::string(476, 'a'));
    EXPECT_EQ(ReadLine("wide.txt", 2).text, "next");
}

// A name longer than its slot would be cut to the name of another file: it is
// refused every time, and what is written to it goes nowhere.
TEST_F(LineFileTest, ANameLongerThanItsSlotIsRefused) {
    // The loop stops at exactly 1022 characters, 511 times "./", so the 1023rd is the "t" of
    // target.txt. The full name has 1032.
    std::string longName;
    while (longName.size() < 1022) longName += "./";
    longName += "target.txt";  // cut to 1023 bytes, it names the file "t"
    WriteDiskFile("t", "other file\n");
    WriteLine("kept.txt", 0, "selected before");
    // Unlike a missing file, a refused name is not remembered as selected, so the second attempt
    // reports the same error again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const LineRead read = ReadLine(longName, 0);
        EXPECT_EQ(read.text, "NO_FILE");
        EXPECT_EQ(read.errorCode, 3);
    }
    // Even a refused name ends the previous selection, and its pending line must reach the disk.
    EXPECT_EQ(ReadDiskFile("kept.txt"), "selected before\r\n");
    EXPECT_EQ(WriteLine(longName, 0, "goes nowhere"), 3);
    EXPECT_EQ(ReadLine("", 0).text, "NO_DATA");  // the empty name of no selection
    EXPECT_EQ(ReadLine("kept.txt", 0).text, "selected before");
    EXPECT_EQ(ReadDiskFile("t"), "other file\n");
    EXPECT_FALSE(std::filesystem::exists("target.txt"));
}

// The longest line that a write-back writes, 1023 bytes and CR LF, is one
// byte longer than the line reader delivers at once.
TEST_F(LineFileTest, LinesOfTheFullSlotSurviveTheirWriteBack) {
    const std::string full(1023, 'f');
    WriteLine("full.txt", 0, full);
    WriteLine("full.txt", 1, "after");
    WriteLine("full.txt", 2, full);
    ReadLine("other.txt", 0);
    const std::string written = ReadDiskFile("full.txt");
    EXPECT_EQ(written, full + "\r\nafter\r\n" + full + "\r\n");
    // The same bytes are read from memory too, so both sources must treat the split CR LF alike.
    LiveMemoryFile memory(written);
    for (const std::string& name : {std::string("full.txt"), std::string(memory.Name())}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadLine(name, 0).text, full);
        EXPECT_EQ(ReadLine(name, 1).text, "after");
        EXPECT_EQ(ReadLine(name, 2).text, full);
        EXPECT_EQ(ReadLine(name, 3).text, "NO_DATA");
        // NO_DATA alone cannot tell an extra empty line from the end of the file; the highest line
        // can.
        EXPECT_EQ(CurrentLineFile.highestLine, 2);
    }
    // A CR as the 1024th byte that no LF follows is still cut off with the
    // rest of its line, which is read as the next line.
    WriteDiskFile("cr.txt", full + "\rnext\n" + full + "\r");
    EXPECT_EQ(ReadLine("cr.txt", 0).text, full);
    EXPECT_EQ(ReadLine("cr.txt", 1).text, "next");
    EXPECT_EQ(ReadLine("cr.txt", 2).text, full);
    EXPECT_EQ(ReadLine("cr.txt", 3).text, "NO_DATA");
}

// The change lives in the selection and is dropped with it: no file appears in the scratch
// directory, and a new selection reads "alpha" again.
TEST_F(LineFileTest, AMemoryFileIsReadButNeverWrittenBack) {
    LiveMemoryFile memory("alpha\r\nbeta\r\n");
    EXPECT_EQ(ReadLine(memory.Name(), 1).text, "beta");
    WriteLine(memory.Name(), 0, "changed");
    ReadLine("other.txt", 0);
    EXPECT_EQ(FilesInScratch(), 0);
    EXPECT_EQ(ReadLine(memory.Name(), 0).text, "alpha");
}

// The Windows build under Wine has no Linux tools behind its shell.
#ifndef _WIN32

std::string NumberedLines(int count, const char* ending) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + ending;
    return text;
}

// The words of a command's output.
std::vector<std::string> Words(const std::string& text) {
    // Splitting at white space makes the comparison independent of od's column padding. CR and LF
    // survive because od -c prints them as \r and \n.
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

class CoreutilsTest : public qvxtest::RuntimeFilesTest {
protected:
    void SetUp() override {
        qvxtest::RuntimeFilesTest::SetUp();
        QVX_REQUIRE_TOOL("wc --version && sed --version && od --version");
    }
};

TEST_F(CoreutilsTest, AChangedLineRewritesEveryLineWithCrLf) {
    WriteDiskFile("ten.txt", NumberedLines(10, "\n"));
    WriteLine("ten.txt", 2, "changed");
    ReadLine("other.txt", 0);
    EXPECT_EQ(RunShell("wc -l < ten.txt").value_or(""), "10\n");
    EXPECT_EQ(RunShell("sed -n '3p' ten.txt").value_or(""), "changed\r\n");
    EXPECT_EQ(RunShell("sed -n '10p' ten.txt").value_or(""), "line 9\r\n");
    EXPECT_EQ(Words(RunShell("od -An -c ten.txt | head -n 1").value_or("")),
              (std::vector<std::string>{"l", "i", "n", "e", "0", "\\r", "\\n", "l", "i", "n", "e", "1", "\\r",
                                        "\\n"}));
}

TEST_F(CoreutilsTest, AFileOfMoreThan256LinesKeepsLines0To255) {
    WriteDiskFile("many.txt", NumberedLines(300, "\r\n"));
    EXPECT_EQ(ReadLine("many.txt", 255).text, "line 255");
    EXPECT_EQ(ReadLine("many.txt", 256).errorCode, 7);
    WriteLine("many.txt", 0, "top");
    ReadLine("other.txt", 0);
    EXPECT_EQ(RunShell("wc -l < many.txt").value_or(""), "256\n");
    EXPECT_EQ(RunShell("sed -n '1p;256p' many.txt").value_or(""), "top\r\nline 255\r\n");
}

TEST_F(CoreutilsTest, EmptyLinesBeforeTheHighestAreWritten) {
    WriteLine("gaps.txt", 4, "four");
    ReadLine("other.txt", 0);
    EXPECT_EQ(RunShell("wc -l < gaps.txt").value_or(""), "5\n");
    EXPECT_EQ(RunShell("sed -n '5p' gaps.txt").value_or(""), "four\r\n");
    // Four empty lines and "four" make 14 bytes, which fit in one row of od.
    EXPECT_EQ(Words(RunShell("od -An -c gaps.txt").value_or("")),
              (std::vector<std::string>{"\\r", "\\n", "\\r", "\\n", "\\r", "\\n", "\\r", "\\n", "f", "o", "u", "r",
                                        "\\r", "\\n"}));
}

#endif

}  // namespace
