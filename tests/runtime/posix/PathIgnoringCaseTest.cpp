// Names whose last component differs in case from a file's, found in the real
// file system of the scratch folder, through the lookup, the disk files and
// the pack resolver.
#include "runtime/PathIgnoringCase.h"

#include <gtest/gtest.h>

#include <strings.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "runtime/FilesTestSupport.h"
#include "runtime/RtFile.h"
#include "runtime/RtPackResolver.h"
#include "support/Scratch.h"

namespace {

namespace fs = std::filesystem;
using qvxtest::ReadDiskFile;
using qvxtest::WriteDiskFile;

// The return value of one lookup together with the text its buffer held afterwards.
struct Found {
    int result;
    std::string path;
};

// Fills the buffer with a known word before the lookup, so a path of "untouched" proves that a
// failed lookup wrote nothing to it.
Found Find(const std::string& path) {
    char result[kCasePathBytes];
    std::strcpy(result, "untouched");
    const int found = FindPathIgnoringCase(path.c_str(), result);
    return {found, result};
}

class PathIgnoringCaseTest : public testing::Test {
protected:
    // The relative names put the files in the current directory. Gfx has a capital letter so that
    // a test can misspell the directory alone, and run is an empty folder to step into for paths
    // that start with "../".
    void SetUp() override {
        fs::create_directories("Gfx");
        fs::create_directories("data");
        fs::create_directories("run");
        WriteDiskFile("Gfx/title.png", "title");
        WriteDiskFile("data/x.dat", "x");
        WriteDiskFile("readme", "read me");
    }
};

// Each row gives the path asked for, the return value and the buffer's text. A leading "./"
// survives in the answer, and a trailing slash leaves no last component to match, so that row
// fails.
TEST_F(PathIgnoringCaseTest, MatchesOnlyTheLastComponentIgnoringCase) {
    const struct {
        const char* path;
        int result;
        const char* answer;
    } cases[] = {
        {"Gfx/Title.PNG", 1, "Gfx/title.png"},
        {"Gfx/title.png", 1, "Gfx/title.png"},
        {"./Gfx/Title.PNG", 1, "./Gfx/title.png"},
        {"README", 1, "readme"},
        {"gfx/title.png", 0, "untouched"},  // the directory must match exactly
        {"Gfx/Titl.png", 0, "untouched"},
        {"Gfx/Title.PNG/", 0, "untouched"},
        {"Nowhere/Title.PNG", 0, "untouched"},
        {"", 0, "untouched"},
    };
    for (const auto& c : cases) {
        const Found found = Find(c.path);
        EXPECT_EQ(found.result, c.result) << c.path;
        EXPECT_EQ(found.path, c.answer) << c.path;
    }
    // From inside run, the "../data/" part is kept as written and only X.DAT is replaced by the
    // real x.dat.
    fs::current_path("run");
    EXPECT_EQ(Find("../data/X.DAT").path, "../data/x.dat");
    // Later names are relative to the scratch folder again, so the step into run must be undone
    // first.
    fs::current_path("..");
    const std::string absolute = (qvxtest::ScratchDirectory() / "Gfx" / "TITLE.png").string();
    const Found found = Find(absolute);
    ASSERT_EQ(found.result, 1);
    // Compares the files themselves rather than their spelling, so the form of the absolute prefix
    // does not matter.
    EXPECT_TRUE(fs::equivalent(found.path, "Gfx/title.png")) << found.path;
}

// Needs a case-sensitive file system, where both twins can exist side by side.
TEST_F(PathIgnoringCaseTest, TakesTheFirstCaseVariantThatTheListingDelivers) {
    fs::create_directories("twins");
    WriteDiskFile("twins/Sound.wav", "upper");
    WriteDiskFile("twins/sound.WAV", "lower");
    std::string first;
    // The order of a directory listing is unspecified, so the expected twin is read from the
    // listing itself instead of being fixed here.
    for (const fs::directory_entry& entry : fs::directory_iterator("twins")) {
        if (strcasecmp(entry.path().filename().c_str(), "SOUND.WAV") == 0) {
            first = "twins/" + entry.path().filename().string();
            break;
        }
    }
    EXPECT_EQ(Find("twins/SOUND.WAV").path, first);
    EXPECT_EQ(Find("twins/sound.WAV").path, "twins/sound.WAV");  // the exact name wins
}

TEST_F(PathIgnoringCaseTest, PathsThatDoNotFitTheBuffersAreRefused) {
    // A bare name is searched as "./" and the name: 1021 bytes fit, 1022 do not.
    const std::string bareFits(kCasePathBytes - 3, 'a');
    // With "./" and the terminating zero this name needs 1022 + 2 + 1 = 1025 bytes, one more than
    // the buffer of 1024.
    const std::string bareTooLong(kCasePathBytes - 2, 'a');
    // This one has a directory of its own, so no "./" is added; its 4 + 1024 characters are too
    // long by themselves.
    const std::string longPath = "Gfx/" + std::string(kCasePathBytes, 'b');
    for (const std::string& path : {bareTooLong, longPath}) {
        const Found found = Find(path);
        EXPECT_EQ(found.result, 0) << path.size();
        EXPECT_EQ(found.path, "untouched");
    }
    EXPECT_EQ(Find(bareFits).result, 0);  // looked for, not refused: nothing of that name exists
    // 1023 slashes and the terminating zero fill the buffer exactly. The path names the root
    // directory, which exists, so it comes back unchanged.
    const std::string rootFits = std::string(kCasePathBytes - 1, '/');
    EXPECT_EQ(Find(rootFits).path, rootFits);  // the longest path that fits
}

TEST_F(PathIgnoringCaseTest, DiskFilesOpenTheFileWhoseNameDiffersInCase) {
    RtFile reader;
    ASSERT_TRUE(reader.OpenRead("Gfx/TITLE.png"));
    char bytes[5];
    EXPECT_TRUE(reader.Read(bytes, 5));
    EXPECT_EQ(std::string(bytes, 5), "title");
    reader.Close();

    // The old text is longer than "new", so a write open that failed to truncate would leave a
    // tail behind and fail the comparison.
    WriteDiskFile("scores.dat", "old scores, longer");
    RtFile writer;
    ASSERT_TRUE(writer.OpenWrite("Scores.DAT"));
    EXPECT_TRUE(writer.Write("new", 3));
    writer.Close();
    EXPECT_EQ(ReadDiskFile("scores.dat"), "new");
    // The write went into the existing scores.dat; no second file may appear under the requested
    // spelling.
    EXPECT_FALSE(fs::exists("Scores.DAT"));

    // A third spelling reaches the same file, and the append open keeps "new" in front of the
    // added byte.
    RtFile appender;
    ASSERT_TRUE(appender.OpenAppend("SCORES.dat"));
    EXPECT_TRUE(appender.Write("+", 1));
    appender.Close();
    EXPECT_EQ(ReadDiskFile("scores.dat"), "new+");

    // With no variant in the folder to match, a write open creates the file under the name exactly
    // as given.
    RtFile creator;
    ASSERT_TRUE(creator.OpenWrite("Gfx/New.DAT"));
    creator.Close();
    EXPECT_TRUE(fs::exists("Gfx/New.DAT"));
    EXPECT_FALSE(reader.OpenRead("gfx/title.png"));
}

// The returned 1 or 0 tells whether a disk file was found; destination is filled in both cases.
TEST_F(PathIgnoringCaseTest, TheResolverAnswersTheRealNameOfADiskFile) {
    RtPackResolver resolver;
    char destination[kPackPathBytes];
    EXPECT_EQ(resolver.Resolve("Gfx/Title.PNG", destination, true), 1);
    EXPECT_STREQ(destination, "Gfx/title.png");
    // The folder gfx does not exist in this case, so nothing matches and destination receives the
    // requested name unchanged.
    resolver.enabled = 0;
    EXPECT_EQ(resolver.Resolve("gfx/Title.PNG", destination, true), 0);
    EXPECT_STREQ(destination, "gfx/Title.PNG");
}

}  // namespace
