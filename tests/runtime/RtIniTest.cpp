// GrowArray's growth rule, RtIni's parser, lookups and write-back, the INI
// commands, and files exchanged with Python's configparser.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "IniFilesTestSupport.h"
#include "runtime/FileSync.h"
#include "runtime/GrowArray.h"
#include "runtime/IniCommands.h"
#include "runtime/RtIni.h"
#include "runtime/RuntimeGlobals.h"

namespace {

using qvxtest::FilesInScratch;
using qvxtest::LiveMemoryFile;
using qvxtest::ReadDiskFile;
using qvxtest::RunShell;
using qvxtest::Str;
using qvxtest::WriteDiskFile;
using IniCommandsTest = qvxtest::RuntimeFilesTest;

// The sections and entries as "[name]" and "key=value" lines, LF-terminated.
std::string Dump(const RtIni& ini) {
    // Entries come out in table order, so a test sees when a removal has moved one. Entries
    // without a header show under "[]", and line ends are LF here while the written files have CR
    // LF.
    std::string out;
    for (std::int32_t s = 0; s < ini.sections.count; ++s) {
        const RtIniSection& section = ini.sections[s];
        out += "[" + Str(section.name) + "]\n";
        for (std::int32_t e = 0; e < section.entries.count; ++e) {
            out += Str(section.entries[e].key) + "=" + Str(section.entries[e].value) + "\n";
        }
    }
    return out;
}

// ---- GrowArray --------------------------------------------------------------

struct GrowthCase {
    // Above the first capacity, the capacities expected below are multiples of this number.
    std::int32_t step;
    // The capacity an array gets with its first element, kept until more than this many are
    // needed.
    std::int32_t firstCapacity;
    int appends;
    std::int32_t capacity;
};

// Above the first capacity the new capacity is the next multiple of step that is greater than the
// count, not equal to it. With step 128, 513 elements give 640 but 640 give 768, although 640
// would fit. The first capacity is exempt: 512 elements stay in 512.
TEST(GrowArrayTest, AppendingGrowsByTheRuleAndKeepsTheElements) {
    const GrowthCase cases[] = {
        {128, 512, 1, 512},  {128, 512, 511, 512}, {128, 512, 512, 512}, {128, 512, 513, 640},
        {128, 512, 640, 768}, {16, 8, 8, 8},       {16, 8, 9, 16},       {16, 8, 16, 32},
        {32, 32, 33, 64},     {32, 32, 64, 96},
    };
    for (const GrowthCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " first " << c.firstCapacity << " appends "
                                        << c.appends);
        GrowArray<RtString> array(c.step, c.firstCapacity);
        for (int i = 0; i < c.appends; ++i) array.Append(RtString(static_cast<RtInteger>(i)));
        EXPECT_EQ(array.capacity, c.capacity);
        ASSERT_EQ(array.count, c.appends);
        // Checking every element, not just the last, shows that none was lost or swapped when the
        // storage was replaced.
        for (int i = 0; i < c.appends; ++i) ASSERT_EQ(Str(array[i]), std::to_string(i));
    }
}

// 639 still rounds up to 640, so the storage must stay where it is and pointers into it remain
// good. By the growth rule 640 itself would already move it.
TEST(GrowArrayTest, ReserveBelowTheCapacityKeepsTheStorage) {
    GrowArray<int> array;
    array.Reserve(513);
    EXPECT_EQ(array.capacity, 640);
    int* storage = array.data;
    array.Reserve(639);
    EXPECT_EQ(array.data, storage);
    EXPECT_EQ(array.capacity, 640);
}

// Removal fills the gap with the last element, so order is not kept and a loop that removes must
// look at the same index again. Removing the last element, as in the second call, only shortens
// the array.
TEST(GrowArrayTest, RemovingPutsTheLastElementInThePlace) {
    GrowArray<RtString> array;
    for (const char* text : {"first", "second", "third"}) array.Append(RtString(text));
    array.RemoveAt(0);
    ASSERT_EQ(array.count, 2);
    EXPECT_EQ(Str(array[0]), "third");
    EXPECT_EQ(Str(array[1]), "second");
    array.RemoveAt(1);
    ASSERT_EQ(array.count, 1);
    EXPECT_EQ(Str(array[0]), "third");
}

// CopyFrom drops what the target held and takes over the elements but not the growth numbers:
// three elements end up in a capacity of 512, the target's own first capacity, not in one derived
// from the source's 4 and 2.
TEST(GrowArrayTest, CopyIsIndependentAndGrownByItsOwnRule) {
    GrowArray<RtString> source(4, 2);
    for (const char* text : {"a", "b", "c"}) source.Append(RtString(text));
    GrowArray<RtString> copy(128, 512);
    copy.Append(RtString("old"));
    copy.CopyFrom(source);
    // Changed after the copy, so an "a" in the copy proves that the two arrays do not share their
    // elements.
    source[0] = RtString("changed");
    ASSERT_EQ(copy.count, 3);
    EXPECT_EQ(copy.capacity, 512);
    EXPECT_EQ(Str(copy[0]), "a");
    EXPECT_EQ(Str(copy[2]), "c");
}

// ---- RtIni::Load ------------------------------------------------------------

struct ParseCase {
    const char* what;
    // The raw bytes of the file, with line ends written out because CR LF and LF are both part of
    // the test.
    std::string file;
    std::string sections;  // as Dump gives them
};

// An entry needs a value, and a section needs an entry, to survive the load. An empty header such
// as "[]" or "[ ]" begins a new section under the name of the one before, which is why "Two"
// appears three times. The cut at the end of a value removes control bytes but stops at a space:
// "b  \t\x01\r" leaves "b  ".
TEST(RtIniTest, ParsesTheFileFormat) {
    // With "k=" in front this fills exactly 1024 bytes, so "x=y" behind it is read as a line of
    // its own. The line of "z=" and 3000 letters is cut the same way; its later pieces have no =
    // and add nothing.
    const std::string longValue(1022, 'a');
    const ParseCase cases[] = {
        {"comment, blanks around =, empty section dropped, trailing space kept",
         "; settings\r\n[Video]\r\nWidth = 640\r\n[Empty]\r\n[Audio]\r\nVolume=80 \r\n",
         "[Video]\nWidth=640\n[Audio]\nVolume=80 \n"},
        {"lines that add nothing; a line beginning with = has an empty key",
         "[S]\r\nk=\r\nalone\r\n \t \r\n\r\nk2 =  \t\r\nkey value=1\r\n=v\r\n", "[S]\n=v\n"},
        {"entries before the first header", "top=1\n[S]\nb=2\n", "[]\ntop=1\n[S]\nb=2\n"},
        {"header names: blanks, two words, empty headers keep the name",
         "[  Spaced  ]\nk=1\n[Two Words]\nk=2\n[]\nk=3\n[ ]\nk=4\n",
         "[Spaced]\nk=1\n[Two]\nk=2\n[Two]\nk=3\n[Two]\nk=4\n"},
        {"header names end at a blank or =; one ] before the end is dropped",
         "[Video] ; main\nw=1\n[A=B]\nx=1\n[C]]\ny=1\n", "[Video]\nw=1\n[A]\nx=1\n[C]]\ny=1\n"},
        {"values: ; and = inside, trailing controls cut, leading blanks skipped",
         "[S]\n  indented\t=\tyes\nk = a ; b  \t\x01\r\nv=x=y\n", "[S]\nindented=yes\nk=a ; b  \nv=x=y\n"},
        {"a value of control bytes only is no value", "[S]\nk=\x01\x02\nj=1\n", "[S]\nj=1\n"},
        {"# does not begin a comment", "[S]\n#x=1\n", "[S]\n#x=1\n"},
        {"last line without LF, LF and CR LF mixed", "[S]\r\na=1\nb=2", "[S]\na=1\nb=2\n"},
        {"same section twice and same key twice are kept", "[S]\na=1\na=2\n[s]\nb=2\n",
         "[S]\na=1\na=2\n[s]\nb=2\n"},
        {"a line over 1024 bytes goes on as the next line",
         "[S]\nk=" + longValue + "x=y\nz=" + std::string(3000, 'b') + "\n",
         "[S]\nk=" + longValue + "\nx=y\nz=" + std::string(1022, 'b') + "\n"},
        {"only comments", ";a\n ;b\n", ""},
        {"empty file", "", ""},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteDiskFile("case.ini", c.file);
        RtIni ini;
        ini.Load(RtString("case.ini"));
        EXPECT_EQ(Dump(ini), c.sections);
        // The name is kept just as it was given, and a load counts as no change, or merely reading
        // a file would lead to rewriting it.
        EXPECT_EQ(Str(ini.fileName), "case.ini");
        EXPECT_EQ(ini.changed, 0);
    }
}

TEST(RtIniTest, LoadReplacesTheContentAndAMissingFileKeepsTheName) {
    WriteDiskFile("a.ini", "[A]\nk=1\n");
    RtIni ini;
    ini.Load(RtString("a.ini"));
    // Marks the data of a.ini as changed, yet the next Load throws it away without saving. Its LF
    // line ends at the end of the test prove this, since a write-back would have made them CR LF.
    // Whoever wants the changes must write them before loading.
    ini.changed = 1;
    ini.Load(RtString("missing.ini"));
    EXPECT_EQ(ini.sections.count, 0);
    EXPECT_EQ(Str(ini.fileName), "missing.ini");
    EXPECT_EQ(ini.changed, 0);
    EXPECT_FALSE(std::filesystem::exists("missing.ini"));
    EXPECT_EQ(ReadDiskFile("a.ini"), "[A]\nk=1\n");
}

TEST(RtIniTest, LoadsAMemoryFileAndNeverWritesItBack) {
    LiveMemoryFile memory("[Pack]\r\nLevel=3\r\n");
    RtIni ini;
    ini.Load(RtString(memory.Name()));
    EXPECT_EQ(Dump(ini), "[Pack]\nLevel=3\n");
    EXPECT_EQ(Str(ini.fileName), memory.Name());
    // Set by hand so that only the kind of file name can hold back the write. If the name were
    // treated as a disk path, a file would turn up in the scratch folder.
    ini.changed = 1;
    ini.WriteBack();
    EXPECT_EQ(FilesInScratch(), 0);
}

TEST(RtIniTest, ReleasingAChangedNamedIniWritesItBack) {
    {
        // The inner block matters: the file is written when ini is destroyed, so it must be gone
        // before the file is read. The fields are filled directly, hence changed has to be set by
        // hand too.
        RtIni ini;
        ini.Load(RtString("own.ini"));
        ini.sections.Append(RtIniSection());
        ini.sections[0].name = RtString("S");
        ini.sections[0].entries.Append(RtIniEntry{RtString("k"), RtString("v")});
        ini.changed = 1;
    }
    EXPECT_EQ(ReadDiskFile("own.ini"), "[S]\r\nk=v\r\n");
}

// The search settles on the first section whose name matches and does not go on to a later one of
// the same name. Depth stands under the second Video section, so asking for it gives the default.
// An empty section name finds the entries before the first header, while an empty key matches
// nothing unless such an entry exists.
TEST(RtIniTest, GetValueIgnoresLetterCaseAndSearchesTheFirstSectionOnly) {
    WriteDiskFile("look.ini", "top=1\n[Video]\nWidth=640\n[Audio]\nVolume=80\n[VIDEO]\nDepth=32\n");
    RtIni ini;
    ini.Load(RtString("look.ini"));
    struct Lookup {
        const char* section;
        const char* key;
        const char* value;
    };
    const Lookup lookups[] = {
        {"Video", "Width", "640"}, {"VIDEO", "WIDTH", "640"},  {"video", "Depth", "default"},
        {"", "top", "1"},          {"Audio", "Width", "default"}, {"Nope", "Width", "default"},
        {"Audio", "", "default"},
    };
    for (const Lookup& l : lookups) {
        SCOPED_TRACE(testing::Message() << l.section << "/" << l.key);
        EXPECT_EQ(Str(ini.GetValue(RtString(l.section), RtString(l.key), RtString("default"))), l.value);
    }
}

// Files far larger than settings files, which a table growing by a fixed step
// would load in quadratic time and memory: every section and entry is kept
// and written back in order, and the tables keep their growth steps for the
// changes that follow a load.
TEST(RtIniTest, LargeFilesLoadAndWriteBackWhole) {
    // The two shapes load each table on its own: 8192 sections strain the section table, 32768
    // keys a single entry table.
    struct LargeCase {
        const char* what;
        int sections;
        int keysPerSection;
    } const cases[] = {{"many sections of one key", 8192, 1}, {"one section of many keys", 1, 32768}};
    for (const LargeCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string file;
        std::string written;
        for (int s = 0; s < c.sections; ++s) {
            file += "[s]\n";
            written += "[s]\r\n";
            for (int k = 0; k < c.keysPerSection; ++k) {
                // The value is the sum of both indexes, so an entry that lands in the wrong
                // section or place changes the text and fails the comparison.
                const std::string entry = "k" + std::to_string(k) + "=" + std::to_string(s + k);
                file += entry + "\n";
                written += entry + "\r\n";
            }
        }
        WriteDiskFile("large.ini", file);
        RtIni ini;
        ini.Load(RtString("large.ini"));
        ASSERT_EQ(ini.sections.count, c.sections);
        // However the load makes room for large files, it must leave these numbers as they are, 16
        // and 8 for sections, 128 and 512 for entries, because later appends grow by them.
        EXPECT_EQ(ini.sections.step, 16);
        EXPECT_EQ(ini.sections.firstCapacity, 8);
        for (std::int32_t s = 0; s < ini.sections.count; ++s) {
            const GrowArray<RtIniEntry>& entries = ini.sections[s].entries;
            ASSERT_EQ(entries.count, c.keysPerSection);
            ASSERT_EQ(entries.step, 128);
            ASSERT_EQ(entries.firstCapacity, 512);
        }
        // All sections share one name, so the lookup ends in the first, where the value equals the
        // key's number: "0" for the 8192 sections, "32767" for the single one.
        const std::string lastKey = "k" + std::to_string(c.keysPerSection - 1);
        EXPECT_EQ(Str(ini.GetValue(RtString("S"), RtString(lastKey.c_str()), RtString("none"))),
                  std::to_string(c.keysPerSection - 1));
        // Appended straight to the table, which leaves changed at 0. The direct WriteBack below is
        // still expected to write, so that call does not depend on the flag.
        ini.sections[c.sections - 1].entries.Append(RtIniEntry{RtString("added"), RtString("1")});
        written += "added=1\r\n";
        ini.WriteBack();
        EXPECT_TRUE(ReadDiskFile("large.ini") == written);  // no diff of a megabyte on failure
    }
}

// ---- The INI commands -------------------------------------------------------

TEST_F(IniCommandsTest, RemovalsPutTheLastInThePlaceOfTheRemoved) {
    // An empty value removes an existing key and an empty key removes the whole section, both by
    // moving the last one into the gap. From a, b, c the removal of a leaves c, b; from S, B, C, D
    // the removal of S leaves D, B, C.
    for (const char* key : {"a", "b", "c"}) PutIniValue(RtString("S"), RtString(key), RtString("1"));
    PutIniValue(RtString("s"), RtString("A"), RtString(""));
    EXPECT_EQ(Dump(CurrentIni), "[S]\nc=1\nb=1\n");
    for (const char* name : {"B", "C", "D"}) PutIniValue(RtString(name), RtString("k"), RtString("2"));
    PutIniValue(RtString("S"), RtString(""), RtString(""));
    EXPECT_EQ(Dump(CurrentIni), "[D]\nk=2\n[B]\nk=2\n[C]\nk=2\n");
    // C is the last section here, so nothing moves, and removing a section that doesn't exist
    // changes nothing.
    PutIniValue(RtString("c"), RtString(""), RtString(""));
    PutIniValue(RtString("Missing"), RtString(""), RtString(""));
    EXPECT_EQ(Dump(CurrentIni), "[D]\nk=2\n[B]\nk=2\n");
    EXPECT_EQ(CurrentIni.changed, 1);
}

// A match in other letter case takes the new value only. Section and key keep the spelling and the
// place of their first put, so no second Video section appears.
TEST_F(IniCommandsTest, PuttingAValueReplacesInPlaceAndKeepsTheWrittenCase) {
    PutIniValue(RtString("Video"), RtString("Width"), RtString("640"));
    PutIniValue(RtString("Video"), RtString("Depth"), RtString("16"));
    PutIniValue(RtString("VIDEO"), RtString("WIDTH"), RtString("800"));
    EXPECT_EQ(Dump(CurrentIni), "[Video]\nWidth=800\nDepth=16\n");
}

// An empty value removes a key only where the key exists; for a missing one an entry with an empty
// value is stored. Until the file is read again a lookup therefore gives "" and not the default.
// The entry is written as "k=", which the parser drops, and the same lookup then gives the
// default.
TEST_F(IniCommandsTest, AnEmptyValueForAMissingKeyIsKeptUntilTheFileIsRead) {
    OpenIniFile(RtString("empty.ini"));
    PutIniValue(RtString("S"), RtString("k"), RtString(""));
    EXPECT_EQ(Str(GetIniValue(RtString("S"), RtString("k"), RtString("default"))), "");
    // Opening the empty name closes the current file, which writes its changes. The tests use it
    // wherever they need the result on disk.
    OpenIniFile(RtString(""));
    EXPECT_EQ(ReadDiskFile("empty.ini"), "[S]\r\nk=\r\n");
    OpenIniFile(RtString("empty.ini"));
    EXPECT_EQ(Str(GetIniValue(RtString("S"), RtString("k"), RtString("default"))), "default");
}

TEST_F(IniCommandsTest, ARemovedSectionIsWrittenBackAtTheNextOpen) {
    WriteDiskFile("two.ini", "[A]\nk=1\n[B]\nk=2\n");
    OpenIniFile(RtString("two.ini"));
    // The lower-case name still finds [A], and the removal marks the data as changed, which is
    // what makes the next open write two.ini.
    PutIniValue(RtString("a"), RtString(""), RtString(""));
    OpenIniFile(RtString("other.ini"));
    EXPECT_EQ(ReadDiskFile("two.ini"), "[B]\r\nk=2\r\n");
    // Opening a missing file only remembers its name; with no change made there is nothing to
    // write, so none is created.
    EXPECT_FALSE(std::filesystem::exists("other.ini"));
}

TEST_F(IniCommandsTest, AMissingFileIsCreatedWhenClosedAfterAChange) {
    OpenIniFile(RtString("new.ini"));
    EXPECT_FALSE(std::filesystem::exists("new.ini"));
    PutIniValue(RtString("S"), RtString("k"), RtString("v"));
    OpenIniFile(RtString(""));
    EXPECT_EQ(ReadDiskFile("new.ini"), "[S]\r\nk=v\r\n");
    // After the close the data and the name are both gone, so later puts can't reach the old file.
    EXPECT_EQ(CurrentIni.sections.count, 0);
    EXPECT_EQ(CurrentIni.fileName.length, 0u);
}

// The file holds a comment, an empty line, blanks around = and LF line ends, none of which a
// write-back would keep. Equal bytes therefore prove that neither lookups nor repeated opens wrote
// it.
TEST_F(IniCommandsTest, AnUnchangedFileIsNeverRewritten) {
    const std::string original = "; kept as it is\n\n[S]\nk = v\n";
    WriteDiskFile("keep.ini", original);
    OpenIniFile(RtString("keep.ini"));
    EXPECT_EQ(Str(GetIniValue(RtString("S"), RtString("K"), RtString(""))), "v");
    OpenIniFile(RtString("keep.ini"));
    OpenIniFile(RtString(""));
    EXPECT_EQ(ReadDiskFile("keep.ini"), original);
}

// The write has to come before the read: the other way round the old value 1 would be loaded over
// the change. Opening the same name must also really read the disk, as the second half shows by
// putting 3 into the file from outside.
TEST_F(IniCommandsTest, OpeningTheOpenFileAgainWritesItAndReadsItAgain) {
    WriteDiskFile("same.ini", "[S]\nk=1\n");
    OpenIniFile(RtString("same.ini"));
    PutIniValue(RtString("S"), RtString("k"), RtString("2"));
    OpenIniFile(RtString("same.ini"));
    EXPECT_EQ(CurrentIni.changed, 0);
    EXPECT_EQ(ReadDiskFile("same.ini"), "[S]\r\nk=2\r\n");
    WriteDiskFile("same.ini", "[S]\nk=3\n");
    OpenIniFile(RtString("same.ini"));
    EXPECT_EQ(Str(GetIniValue(RtString("S"), RtString("k"), RtString(""))), "3");
}

// Without a file name the commands work on data held in memory only. Opening anything else
// discards it, and the change to the memory file is lost in the same way, without a trace on disk.
TEST_F(IniCommandsTest, DataWithoutAFileOrInAMemoryFileIsNeverWritten) {
    PutIniValue(RtString("S"), RtString("k"), RtString("v"));
    EXPECT_EQ(Str(GetIniValue(RtString("S"), RtString("k"), RtString(""))), "v");
    OpenIniFile(RtString(""));
    LiveMemoryFile memory("[S]\nk=1\n");
    OpenIniFile(RtString(memory.Name()));
    PutIniValue(RtString("S"), RtString("k"), RtString("2"));
    OpenIniFile(RtString(""));
    EXPECT_EQ(FilesInScratch(), 0);
}

TEST_F(IniCommandsTest, AFileThatCannotBeCreatedIsSkippedAndTheDataKept) {
    OpenIniFile(RtString("no-such-folder/x.ini"));
    PutIniValue(RtString("S"), RtString("k"), RtString("v"));
    CurrentIni.WriteBack();
    // The flag stays at 1 after a failed write, so the data still counts as unsaved and a later
    // write-back can try again. The missing folder is not created either.
    EXPECT_EQ(CurrentIni.changed, 1);
    EXPECT_EQ(Str(GetIniValue(RtString("S"), RtString("k"), RtString(""))), "v");
    EXPECT_EQ(FilesInScratch(), 0);
}

// The Windows build under Wine has no Linux tools behind its shell.
#ifndef _WIN32

// ---- Files exchanged with Python's configparser -----------------------------

// dump: reads an INI file with configparser and writes "section\tkey\tvalue"
// lines in file order; make: writes such lines as an INI file with
// configparser. Keys keep their case (optionxform = str), no interpolation.
constexpr const char* kConfigParserScript = R"(import configparser, sys
mode, ini, table = sys.argv[1:4]
parser = configparser.ConfigParser(interpolation=None)
parser.optionxform = str
if mode == 'dump':
    with open(ini, encoding='latin-1') as f:
        parser.read_file(f)
    with open(table, 'w', encoding='latin-1', newline='') as out:
        for section in parser.sections():
            for key, value in parser.items(section):
                out.write(section + '\t' + key + '\t' + value + '\n')
else:
    with open(table, encoding='latin-1', newline='') as f:
        for line in f.read().split('\n'):
            if line:
                section, key, value = line.split('\t')
                if not parser.has_section(section):
                    parser.add_section(section)
                parser.set(section, key, value)
    with open(ini, 'w', encoding='latin-1', newline='') as out:
        parser.write(out)
)";

// A second, independent reader and writer of the format. It catches a mistake that our parser and
// our write-back share, which a round trip through our own code would hide.
class ConfigParserTest : public qvxtest::RuntimeFilesTest {
protected:
    void SetUp() override {
        qvxtest::RuntimeFilesTest::SetUp();
        // The probe imports the module instead of only starting python3, because the script can't
        // run without it.
        QVX_REQUIRE_TOOL("python3 -c \"import configparser\"");
        WriteDiskFile("configparser_oracle.py", kConfigParserScript);
    }

    // The arguments are joined with blanks and not quoted, so names must contain no blanks or
    // shell characters. Their order is the one the script unpacks from sys.argv.
    static bool RunOracle(const char* mode, const char* ini, const char* table) {
        return RunShell(std::string("python3 configparser_oracle.py ") + mode + " " + ini + " " + table).has_value();
    }
};

TEST_F(ConfigParserTest, ConfigParserReadsWhatWeWrite) {
    // The last three puts change what came before: "MODE" replaces the value but keeps the
    // spelling "Mode", the empty Volume removes that key so that Path moves into its place, and
    // the empty key drops Temp. The other values hold characters that could be taken for comments
    // or separators, such as ; # : and =.
    const char* changes[][3] = {
        {"Video", "Width", "640"},
        {"Video", "Mode", "full screen"},
        {"Video", "Title", "Talvenor; the game"},
        {"Audio", "Volume", "80"},
        {"Audio", "Path", "C:\\games\\x=y"},
        {"Keys", "CamelCase", "a:b"},
        {"Keys", "under_score", "#not a comment"},
        {"Temp", "k", "v"},
        {"video", "MODE", "window"},
        {"Audio", "Volume", ""},
        {"Temp", "", ""},
    };
    OpenIniFile(RtString("ours.ini"));
    for (const auto& put : changes) PutIniValue(RtString(put[0]), RtString(put[1]), RtString(put[2]));
    // Closes and thereby writes ours.ini, which must be complete before the script reads it.
    OpenIniFile(RtString(""));
    ASSERT_TRUE(RunOracle("dump", "ours.ini", "table.txt"));
    EXPECT_EQ(ReadDiskFile("table.txt"),
              "Video\tWidth\t640\n"
              "Video\tMode\twindow\n"
              "Video\tTitle\tTalvenor; the game\n"
              "Audio\tPath\tC:\\games\\x=y\n"
              "Keys\tCamelCase\ta:b\n"
              "Keys\tunder_score\t#not a comment\n");
}

TEST_F(ConfigParserTest, WeReadWhatConfigParserWrites) {
    // configparser writes "key = value", blank lines between sections and
    // "key = " for an empty value, which our reader takes as no entry.
    WriteDiskFile("table.txt",
                  "Display\tWidth\t800\n"
                  "Display\tTitle\tThe Game; Part 2\n"
                  "Sound\tVolume\t75\n"
                  "Sound\tPath\tC:\\music\\a=b.mp3\n"
                  "Sound\tEmpty\t\n"
                  "Player\tName\tAb:Cd\n");
    ASSERT_TRUE(RunOracle("make", "python.ini", "table.txt"));
    OpenIniFile(RtString("python.ini"));
    const char* lookups[][3] = {
        {"Display", "Width", "800"},     {"DISPLAY", "title", "The Game; Part 2"},
        {"sound", "Volume", "75"},       {"Sound", "Path", "C:\\music\\a=b.mp3"},
        {"Sound", "Empty", "default"},   {"Player", "Name", "Ab:Cd"},
        {"Player", "Width", "default"},
    };
    // The lookups mix letter case on purpose, since the script keeps case as written and only our
    // search ignores it.
    for (const auto& l : lookups) {
        SCOPED_TRACE(testing::Message() << l[0] << "/" << l[1]);
        EXPECT_EQ(Str(GetIniValue(RtString(l[0]), RtString(l[1]), RtString("default"))), l[2]);
    }
    EXPECT_EQ(CurrentIni.sections.count, 3);
}

// The sync step runs after the write-back: the file it sees is complete.
std::vector<std::string> g_filesAtSync;

// The step runs at each open, whether or not there was something to write. The first open finds no
// synced.ini and records "", the put records nothing, and the closing open records the finished
// file. Had the step run before the write-back, the second entry would be empty too.
TEST_F(IniCommandsTest, TheFileSyncStepRunsAfterTheWriteBack) {
    SetFileSyncStep([] { g_filesAtSync.push_back(ReadDiskFile("synced.ini")); });
    OpenIniFile(RtString("synced.ini"));
    PutIniValue(RtString("S"), RtString("k"), RtString("v"));
    OpenIniFile(RtString(""));
    // Takes the step out again, so the next open adds no third entry and later tests don't run it.
    SetFileSyncStep(nullptr);
    OpenIniFile(RtString(""));
    EXPECT_EQ(g_filesAtSync, (std::vector<std::string>{"", "[S]\r\nk=v\r\n"}));
}

#endif

}  // namespace
