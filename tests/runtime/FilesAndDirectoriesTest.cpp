// Files and directories by name: lengths, existence, copies, the working
// directory, wildcards and the sorted directory listing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "FilesTestSupport.h"
#include "runtime/FilesAndDirectories.h"
#include "runtime/RuntimeError.h"

namespace {

using qvxtest::LiveMemoryFile;
using qvxtest::ReadDiskFile;
using qvxtest::WriteDiskFile;

// Tests the calls that work on files and directories by name, using real files in the working
// directory and memory files from LiveMemoryFile. Results come back as return values, and several
// calls also report a failure as error 3 in RtErrorState, so the tests often check both. The error
// state and the working directory belong to the whole process; SetUp clears only the first. Names
// are relative, so a test that changes the directory also changes where its later files go.
class FilesAndDirectoriesTest : public ::testing::Test {
protected:
    void SetUp() override { ClearRuntimeError(); }
};

// A star takes any run of characters, even an empty one, and must try again after a false match:
// "a*z" fits "abzcz" only if it passes the first z. A question mark takes exactly one character
// but never a dot. "*.*" fits names without a dot too, while "*." needs the dot at the end. Square
// brackets are plain characters.
TEST_F(FilesAndDirectoriesTest, MatchWildcardFollowsTheDialectsRules) {
    const struct {
        const char* pattern;
        const char* name;
        int match;
    } cases[] = {
        {"*.*", "README", 1},       {"*.*", "a.b", 1},          {"*.*", "", 1},
        {"*.", "name.txt", 0},      {"*.", "name.", 1},         {"*", "", 1},
        {"*", ".hidden", 1},        {"?", "a", 1},              {"?", ".", 0},
        {"?", "ab", 0},             {"?", "", 0},               {"B*", "bird.png", 1},
        {"B*", "Bird.png", 1},      {"b*", "BIRD", 1},          {"B*", "abc", 0},
        {"a*z", "abcz", 1},         {"a*z", "az", 1},           {"a*z", "azb", 0},
        {"a*z", "abzcz", 1},        {"*.png", "x.PNG", 1},      {"*.png", "x.png.bak", 0},
        {"*.png", "a.b.png", 1},    {"**.txt", "a.txt", 1},     {"a**", "a", 1},
        {"?.txt", "a.txt", 1},      {"a?c", "a.c", 0},          {"a?c", "abc", 1},
        {"*?", ".", 0},             {"*a*b", "xxaxxb", 1},      {"*a*b", "xxaxxbc", 0},
        {"abc", "abc", 1},          {"abc", "abcd", 0},         {"abcd", "abc", 0},
        {"", "", 1},                {"", "a", 0},               {"\xc4*", "\xe4x", 0},
        {"[a]", "a", 0},            {"[a]", "[A]", 1},
    };
    // Case is ignored for ASCII letters only: "[a]" fits "[A]", but the bytes c4 and e4 stay
    // different.
    for (const auto& c : cases) EXPECT_EQ(MatchWildcard(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST_F(FilesAndDirectoriesTest, CompareNamesNoCaseFoldsOnlyAsciiCapitals) {
    // The underscore, 0x5f, lies between the capitals and the small letters. It sorts before both
    // "a" and "A", which shows that capitals are folded to small letters and not the other way
    // round. Bytes compare as unsigned, so e4 comes after "z".
    const struct {
        const char* first;
        const char* second;
        int sign;
    } cases[] = {
        {"abc", "ABC", 0},  {"Apple", "banana", -1}, {"apple", "Banana", -1}, {"b", "A", 1},
        {"ab", "abc", -1},  {"abc", "ab", 1},        {"_", "a", -1},          {"_", "A", -1},
        {"\xe4", "z", 1},   {"\xc4", "\xe4", -1},    {"", "", 0},             {".", "..", -1},
    };
    for (const auto& c : cases) {
        const RtNumber result = CompareNamesNoCase(RtString(c.first), RtString(c.second));
        // Reduces the result to -1, 0 or 1, because only its sign is tested.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.first << " " << c.second;
    }
}

TEST_F(FilesAndDirectoriesTest, GetFileListGivesSortedDirectoriesThenMatchingFiles) {
    std::filesystem::create_directory("list");
    // Works in a folder of its own, so that the listing holds nothing but the entries made here.
    ASSERT_EQ(SetWorkingDir(RtString("list")), 1);
    std::filesystem::create_directory("Zeta");
    std::filesystem::create_directory("alpha");
    WriteDiskFile("b.TXT", "");
    WriteDiskFile("A.txt", "");
    WriteDiskFile("c.png", "");
    WriteDiskFile("noext", "");

    // One array serves all the patterns, so each call must also shrink it: "*" gives 8 names,
    // "*.txt" gives 6 and "?" gives 4.
    RtArray<RtString> list;
    const struct {
        const char* pattern;
        std::vector<std::string> files;
    } cases[] = {
        {"*", {"A.txt", "b.TXT", "c.png", "noext"}},
        {"*.*", {"A.txt", "b.TXT", "c.png", "noext"}},
        {"*.txt", {"A.txt", "b.TXT"}},
        {"?", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const RtNumber result = GetFileList(RtString(c.pattern), list);
        // The result packs two counts: files plus 65536 times directories. For "*" that is 4 + 4 *
        // 65536 = 262148. The pattern filters files only, so the four directories, "." and ".."
        // included, are there even for "?", which fits no file.
        EXPECT_EQ(result, static_cast<RtNumber>(c.files.size() + 4 * 65536.0));
        std::vector<std::string> names;
        for (RtInteger i = 0; i < list.DimensionSize(0); ++i) names.emplace_back(list.At(i).buf);
        std::vector<std::string> expected = {".", "..", "alpha", "Zeta"};
        // Directories come first and files after them, each group sorted without regard to case,
        // so "alpha" stands before "Zeta".
        expected.insert(expected.end(), c.files.begin(), c.files.end());
        EXPECT_EQ(names, expected);
    }
}

TEST_F(FilesAndDirectoriesTest, GetFileListOfTwoFilesAndOneFolder) {
    std::filesystem::create_directory("two");
    ASSERT_EQ(SetWorkingDir(RtString("two")), 1);
    std::filesystem::create_directory("sub");
    WriteDiskFile("y", "");
    WriteDiskFile("X", "");
    RtArray<RtString> list;
    // Two files and three directories, "." and ".." among them: 2 + 3 * 65536 = 196610.
    EXPECT_EQ(GetFileList(RtString("*"), list), static_cast<RtNumber>(2 + 3 * 65536.0));
    ASSERT_EQ(list.DimensionSize(0), 5);
    const char* expected[] = {".", "..", "sub", "X", "y"};
    for (RtInteger i = 0; i < 5; ++i) EXPECT_STREQ(list.At(i).buf, expected[i]);
}

TEST_F(FilesAndDirectoriesTest, FileLengthAndExistenceOfDiskAndMemoryFiles) {
    WriteDiskFile("five.bin", "12345");
    WriteDiskFile("empty.bin", "");
    std::filesystem::create_directory("folder");
    LiveMemoryFile block("0123456789abcdef");
    LiveMemoryFile gone("xyz");
    // Copied before the release, to have a well-formed memory file name that no longer leads to a
    // block.
    const std::string goneName = gone.Name();
    gone.Release();
    const struct {
        std::string name;
        RtInteger length;
        RtInteger error;
        RtInteger exists;
    } cases[] = {
        {"five.bin", 5, 0, 1},
        {"empty.bin", 0, 0, 1},
        {block.Name(), 16, 0, 1},
        {goneName, 0, 3, 0},
        {"mem://      10.       0", 0, 3, 0},
        {"missing.bin", 0, 3, 0},
        {"folder", 0, 3, 0},
        {"", 0, 3, 0},
    };
    for (const auto& c : cases) {
        // Neither 0 nor 3, so GetFileLength has to set the error itself, to 0 on success as well.
        // An empty file and a missing one both have length 0, and only the error tells them apart.
        RtErrorState.errorCode = 99;
        EXPECT_EQ(GetFileLength(RtString(c.name.c_str())), c.length) << c.name;
        EXPECT_EQ(RtErrorState.errorCode, c.error) << c.name;
        EXPECT_EQ(DoesFileExist(RtString(c.name.c_str())), c.exists) << c.name;
    }
}

TEST_F(FilesAndDirectoriesTest, DirectoriesAreMadeOneLevelAtATime) {
    EXPECT_EQ(IsDirectory(RtString("made")), 0);
    EXPECT_EQ(MakeDirectory(RtString("made")), 1);
    EXPECT_EQ(IsDirectory(RtString("made")), 1);
    // Making a directory that already exists counts as a failure.
    EXPECT_EQ(MakeDirectory(RtString("made")), 0);
    EXPECT_EQ(MakeDirectory(RtString("made/inner")), 1);
    EXPECT_EQ(IsDirectory(RtString("made/inner")), 1);
    // The parent is missing, so nothing is made, not even the first level.
    EXPECT_EQ(MakeDirectory(RtString("none/deeper")), 0);
    EXPECT_FALSE(std::filesystem::exists("none"));
    WriteDiskFile("plain.txt", "x");
    EXPECT_EQ(IsDirectory(RtString("plain.txt")), 0);
    // The refusals above show only in the return values; these calls leave the error at 0.
    EXPECT_EQ(RtErrorState.errorCode, 0);
}

TEST_F(FilesAndDirectoriesTest, DeleteDiskFileDeletesFilesOnly) {
    WriteDiskFile("doomed.txt", "x");
    std::filesystem::create_directory("kept");
    EXPECT_EQ(DeleteDiskFile(RtString("doomed.txt")), 1);
    EXPECT_FALSE(std::filesystem::exists("doomed.txt"));
    EXPECT_EQ(DeleteDiskFile(RtString("doomed.txt")), 0);
    // A directory is refused even when it is empty, as this one is.
    EXPECT_EQ(DeleteDiskFile(RtString("kept")), 0);
    EXPECT_TRUE(std::filesystem::exists("kept"));
}

TEST_F(FilesAndDirectoriesTest, CopyDiskFileCopiesDiskAndMemoryFilesExactly) {
    std::string big;
    // Gives 3 * 4096 + 17 = 12305 bytes. i * 7 repeats every 256 bytes, and adding i / 256 shifts
    // each such stretch by one, so a stretch that is lost, repeated or out of order shows up in
    // the comparison.
    for (int i = 0; i < 3 * 4096 + 17; ++i) big += static_cast<char>(i * 7 + i / 256);
    WriteDiskFile("big.bin", big);
    // The length 11 is given because the contents hold a zero byte, which the copy must not take
    // for the end.
    LiveMemoryFile block(std::string("mem\0bytes\r\n", 11));
    // The old destination is much longer than the 11 bytes copied over it, so the copy must cut
    // off the rest.
    WriteDiskFile("old.bin", std::string(20000, 'o'));

    CopyDiskFile(RtString("big.bin"), RtString("copy.bin"));
    EXPECT_EQ(ReadDiskFile("copy.bin"), big);
    CopyDiskFile(RtString(block.Name()), RtString("old.bin"));
    EXPECT_EQ(ReadDiskFile("old.bin"), std::string("mem\0bytes\r\n", 11));
    EXPECT_EQ(RtErrorState.errorCode, 0);
}

TEST_F(FilesAndDirectoriesTest, CopyDiskFileThatCannotOpenSetsErrorThree) {
    WriteDiskFile("source.bin", "src");
    LiveMemoryFile block("abc");
    const struct {
        std::string source;
        std::string destination;
    } cases[] = {
        {"missing.bin", "out.bin"},
        {"source.bin", block.Name()},
        {"source.bin", "no/such/folder/out.bin"},
    };
    // The cases fail for a missing source, for a memory file as destination and for a destination
    // in a missing folder.
    for (const auto& c : cases) {
        RtErrorState.errorCode = 0;
        CopyDiskFile(RtString(c.source.c_str()), RtString(c.destination.c_str()));
        EXPECT_EQ(RtErrorState.errorCode, 3) << c.source << " " << c.destination;
    }
    // A missing source must not leave an empty destination behind.
    EXPECT_FALSE(std::filesystem::exists("out.bin"));
    EXPECT_EQ(ReadDiskFile("source.bin"), "src");
}

TEST_F(FilesAndDirectoriesTest, WorkingDirectoryEndsInOneSlash) {
    std::filesystem::create_directory("inside");
    ASSERT_EQ(SetWorkingDir(RtString("inside")), 1);
    EXPECT_EQ(RtErrorState.errorCode, 0);
    std::string expected = std::filesystem::current_path().string();
    // On Windows the standard library gives the path with backslashes, while GetWorkingDir gives
    // slashes.
    for (char& c : expected) {
        if (c == '\\') c = '/';
    }
    EXPECT_STREQ(GetWorkingDir().buf, (expected + "/").c_str());
    EXPECT_EQ(SetWorkingDir(RtString("..")), 1);
    // expected has no slash at its end, so its parent is the folder that holds "inside", where
    // ".." must lead.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(expected).parent_path());
}

TEST_F(FilesAndDirectoriesTest, WorkingDirectoryAtTheRootHasOneSlash) {
    ASSERT_EQ(SetWorkingDir(RtString("/")), 1);
    // The root already ends in a slash, and no second one may be added.
    const std::string root = GetWorkingDir().buf;
#ifdef _WIN32
    ASSERT_EQ(root.size(), 3u);
    // The drive depends on where the test runs, so only its being a letter is checked.
    EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(root[0])));
    EXPECT_EQ(root.substr(1), ":/");
#else
    EXPECT_EQ(root, "/");
#endif
}

TEST_F(FilesAndDirectoriesTest, SetWorkingDirToAMissingFolderFails) {
    const std::string before = GetWorkingDir().buf;
    EXPECT_EQ(SetWorkingDir(RtString("no such folder")), 0);
    EXPECT_EQ(RtErrorState.errorCode, 3);
    EXPECT_EQ(std::string(GetWorkingDir().buf), before);
    WriteDiskFile("file.txt", "");
    // The missing folder left error 3, which has to go before the next check can show that a plain
    // file sets it as well.
    RtErrorState.errorCode = 0;
    EXPECT_EQ(SetWorkingDir(RtString("file.txt")), 0);
    EXPECT_EQ(RtErrorState.errorCode, 3);
}

// The current directory named again, as the game does around every log line,
// and names that only begin or end like it.
TEST_F(FilesAndDirectoriesTest, SetWorkingDirToTheCurrentDirectoryKeepsIt) {
    std::filesystem::create_directory("inside");
    ASSERT_EQ(SetWorkingDir(RtString("inside")), 1);
    const std::string current = GetWorkingDir().buf;  // ends in '/'
    std::string backslashed = current;
    // This spelling and the lower-case one are tried only on Windows, where both name the same
    // directory. Elsewhere a backslash is an ordinary character and case matters.
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    std::string lower = current;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // With or without the final slash the name is the current directory. One letter less or one
    // more is another, missing folder, so comparing only the beginning of the names would wrongly
    // accept it.
    const struct {
        std::string path;
        int entered;
    } cases[] = {
        {current, 1},
        {current.substr(0, current.size() - 1), 1},
        {current.substr(0, current.size() - 2), 0},  // "insid"
        {current + "x", 0},
        {current.substr(0, current.size() - 1) + "x", 0},
#ifdef _WIN32
        {backslashed, 1},
        {backslashed.substr(0, backslashed.size() - 1), 1},
        {lower, 1},
#endif
    };
    for (const auto& c : cases) {
        ClearRuntimeError();
        EXPECT_EQ(SetWorkingDir(RtString(c.path.c_str())), c.entered) << c.path;
        EXPECT_EQ(RtErrorState.errorCode, c.entered == 1 ? 0 : 3) << c.path;
        // Entered or refused, every case must leave the working directory where it was, which also
        // lets the next case start from the same place.
        EXPECT_EQ(std::string(GetWorkingDir().buf), current) << c.path;
    }
    // Leaves the folder again, so that the process is back where this test began.
    EXPECT_EQ(SetWorkingDir(RtString("..")), 1);
}

TEST_F(FilesAndDirectoriesTest, ConvertToSlashesTurnsEveryBackslash) {
    // A raw string, so each backslash stands for itself, the last one included.
    RtString text(R"(C:\games\talvenor\Gfx\)");
    ConvertToSlashes(text);
    EXPECT_STREQ(text.buf, "C:/games/talvenor/Gfx/");
    RtString empty;
    ConvertToSlashes(empty);
    EXPECT_EQ(empty.length, 0u);
}

}  // namespace
