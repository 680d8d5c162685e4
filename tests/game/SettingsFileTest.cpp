// "Settings.ini": the file written at the first start, what the reader takes
// from files written by hand, and saving that never leaves a damaged file.
#include <filesystem>
#include <string>

#include "game/GameGlobals.h"
#include "game/GameLog.h"
#include "game/GameTestSupport.h"
#include "runtime/RuntimeError.h"

namespace {

using gametest::GameTest;
using gametest::ReadFile;
using gametest::WriteFile;

// The music volume's default as this program writes numbers.
const std::string kMusicVolumeText = RtString(RtNumber(0.4)).buf;

// The file as a person would write it with the game's defaults.
const std::string kDefaultFile =
    "--- Delete this file to auto-rebuild if issues occur. This File is not error trapped.\r\n"
    "--- Enable logging?\r\n0\r\n"
    "--- Log name:\r\nDebug.log\r\n"
    "--- Show click boundaries? 0=no\r\n0\r\n"
    "--- Music Type 0=advanced, 1=basic, 2=none\r\n0\r\n"
    "--- Disable sound?  0=no, 1=yes\r\n0\r\n"
    "--- Music Volume [max]\r\n" + kMusicVolumeText + "\r\n"
    "--- Sound Volume [max]\r\n1\r\n"
    "--- Enable Mouse, 0=disable for older platforms\r\n1\r\n";

std::string SettingsWith(const std::string& values) {
    // values: the eight value lines, each ended by "\n".
    static const char* const kComments[] = {
        "--- Enable logging?", "--- Log name:", "--- Show click boundaries? 0=no",
        "--- Music Type 0=advanced, 1=basic, 2=none", "--- Disable sound?  0=no, 1=yes", "--- Music Volume [max]",
        "--- Sound Volume [max]", "--- Enable Mouse, 0=disable for older platforms"};
    std::string file = "--- header edited by hand\r\n";
    size_t start = 0;
    for (const char* comment : kComments) {
        const size_t end = values.find('\n', start);
        file += std::string(comment) + "\r\n" + values.substr(start, end - start) + "\r\n";
        start = end + 1;
    }
    return file;
}

class SettingsFile : public GameTest {};

TEST_F(SettingsFile, FirstStartWritesTheDefaults) {
    LoadSettings();
    EXPECT_EQ(ReadFile("Settings.ini"), kDefaultFile);
    EXPECT_EQ(mMaxVolume, RtNumber(0.4));
    EXPECT_FALSE(std::filesystem::exists("Settings.ini.new"));
}

TEST_F(SettingsFile, ReadsEveryValueLine) {
    WriteFile("Settings.ini", SettingsWith("2\nGame.log\n1\n1\n1\n0.7\n0.25\n0\n"));
    LoadSettings();
    EXPECT_EQ(Logging, 2);
    EXPECT_STREQ(LogFile_Str.buf, "Game.log");
    EXPECT_EQ(ShowBoundaries, 1);
    EXPECT_EQ(mType, 1);
    EXPECT_EQ(sType, 1);
    EXPECT_EQ(mMaxVolume, RtNumber(0.7));
    EXPECT_EQ(sMaxVolume, RtNumber(0.25));
    EXPECT_EQ(EnableMouse, 0);
    // The volumes in force are not recomputed by reading.
    EXPECT_EQ(mVolume, RtNumber(0.4));
}

TEST_F(SettingsFile, SavedSettingsReadBack) {
    mMaxVolume = RtNumber(0.1) * 3;
    sType = 1;
    EnableMouse = 0;
    SaveSettings();
    mMaxVolume = 0;
    sType = 0;
    EnableMouse = 1;
    LoadSettings();
    EXPECT_EQ(sType, 1);
    EXPECT_EQ(EnableMouse, 0);
    EXPECT_NEAR(mMaxVolume, 0.3, 1e-6);
}

TEST_F(SettingsFile, ValueLinesThatAreNotNumbersKeepTheCurrentValue) {
    WriteFile("Settings.ini", SettingsWith("1\nDebug.log\nyes\n2abc\n\n0.5 loud\n-\n  0\n"));
    LoadSettings();
    EXPECT_EQ(Logging, 1);
    EXPECT_EQ(ShowBoundaries, 0);  // "yes"
    EXPECT_EQ(mType, 2);           // a number followed by letters
    EXPECT_EQ(sType, 0);           // empty line
    EXPECT_EQ(mMaxVolume, RtNumber(0.5));
    EXPECT_EQ(sMaxVolume, 1);  // "-"
    EXPECT_EQ(EnableMouse, 0);  // leading blanks
}

// Each case: the eight value lines; what each number setting holds after
// the read, starting from the defaults.
TEST_F(SettingsFile, NumbersOutsideTheirRangeKeepTheCurrentValue) {
    const struct {
        const char* values;
        RtNumber logging, boundaries, music, sound, musicVolume, soundVolume, mouse;
    } cases[] = {
        {"nan\nDebug.log\nNAN\n-nan\nnan(1)\nnan\nNaN\nnan\n", 0, 0, 0, 0, RtNumber(0.4), 1, 1},
        {"inf\nDebug.log\n-inf\ninfinity\nINF\ninf\n-Infinity\ninf\n", 0, 0, 0, 0, RtNumber(0.4), 1, 1},
        {"1e999\nDebug.log\n-1e400\n-7\n2\n6e29\n-7\n6e29\n", 0, 0, 0, 0, RtNumber(0.4), 1, 1},
        {"1e39\nDebug.log\n0\n3\n-1\n1.0001\n-0.0001\n2\n", sizeof(RtNumber) == 8 ? 1e39 : 0, 0, 0, 0,
         RtNumber(0.4), 1, 1},
        {"1\nDebug.log\n-3\n2\n1\n1\n0\n0\n", 1, -3, 2, 1, 1, 0, 0},
        {"2\nDebug.log\n5\n0\n0\n0\n1\n1\n", 2, 5, 0, 0, 0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values);
        Logging = ShowBoundaries = mType = sType = 0;
        mMaxVolume = RtNumber(0.4);
        sMaxVolume = EnableMouse = 1;
        WriteFile("Settings.ini", SettingsWith(c.values));
        LoadSettings();
        EXPECT_EQ(Logging, c.logging);
        EXPECT_EQ(ShowBoundaries, c.boundaries);
        EXPECT_EQ(mType, c.music);
        EXPECT_EQ(sType, c.sound);
        EXPECT_EQ(mMaxVolume, c.musicVolume);
        EXPECT_EQ(sMaxVolume, c.soundVolume);
        EXPECT_EQ(EnableMouse, c.mouse);
    }
}

TEST_F(SettingsFile, AShortFileKeepsTheDefaultsForWhatIsMissing) {
    const std::string full = SettingsWith("1\nDebug.log\n1\n2\n1\n0.9\n0.5\n0\n");
    // Cut after the sType value line (line 11) and in the middle of line 13.
    WriteFile("Settings.ini", full.substr(0, full.find("--- Music Volume")) + "--- Music Vol");
    LoadSettings();
    EXPECT_EQ(Logging, 1);
    EXPECT_EQ(mType, 2);
    EXPECT_EQ(sType, 1);
    EXPECT_EQ(mMaxVolume, RtNumber(0.4));
    EXPECT_EQ(sMaxVolume, 1);
    EXPECT_EQ(EnableMouse, 1);
    WriteFile("Settings.ini", "");
    LoadSettings();
    EXPECT_EQ(EnableMouse, 1);
}

TEST_F(SettingsFile, OnlyAPlainFileNameIsTakenAsTheLogName) {
    const struct {
        std::string name;
        bool plain;
    } cases[] = {
        {"Game.log", true},        {"my log.txt", true},    {"", false},
        {"logs/Game.log", false},  {"..\\Game.log", false}, {"..", false},
        {".", false},              {"C:Game.log", false},   {"/tmp/Game.log", false},
        {"mem://      10.    1", false},
        // The game's own files, as the file systems match them.
        {"Highscores.dat", false}, {"Highscores.dat.new", false}, {"Settings.ini", false},
        {"Settings.ini.new", false}, {"HIGHSCORES.DAT", false},   {"settings.Ini.NEW", false},
        {"Highscores.dat. .", false}, {"Debug.log", true},       {"Highscores.dat2", true},
        {"Settings.ini.old", true},
        // With its CR LF the line must come back in one line read of 1024 bytes.
        {std::string(1022, 'n'), true}, {std::string(1023, 'n'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.substr(0, 40));
        EXPECT_EQ(IsPlainLogFileName(c.name.c_str()), c.plain);
        WriteFile("Settings.ini", SettingsWith("1\n" + c.name + "\n0\n0\n0\n0.4\n1\n1\n"));
        LoadSettings();
        EXPECT_STREQ(LogFile_Str.buf, c.plain ? c.name.c_str() : "Debug.log");
    }
}

// A log-name line longer than a line read takes: "Debug.log" is used, the
// settings after it are read in their places, and the file saved then reads
// back the same.
TEST_F(SettingsFile, ALogNameTooLongToReadBackIsRefusedAndTheRestStaysInStep) {
    for (const std::size_t length : {1023u, 1024u, 2500u}) {
        SCOPED_TRACE(length);
        WriteFile("Settings.ini",
                  SettingsWith("1\n" + std::string(length, 'n') + "\n1\n2\n1\n0.7\n0.25\n0\n"));
        LogFile_Str = "Game.log";
        LoadSettings();
        EXPECT_STREQ(LogFile_Str.buf, "Debug.log");
        EXPECT_EQ(ShowBoundaries, 1);
        EXPECT_EQ(mType, 2);
        EXPECT_EQ(sType, 1);
        EXPECT_EQ(mMaxVolume, RtNumber(0.7));
        EXPECT_EQ(sMaxVolume, RtNumber(0.25));
        EXPECT_EQ(EnableMouse, 0);
        SaveSettings();
        ShowBoundaries = mType = sType = mMaxVolume = sMaxVolume = 0;
        EnableMouse = 1;
        LoadSettings();
        EXPECT_STREQ(LogFile_Str.buf, "Debug.log");
        EXPECT_EQ(mType, 2);
        EXPECT_EQ(sMaxVolume, RtNumber(0.25));
        EXPECT_EQ(EnableMouse, 0);
    }
}

TEST_F(SettingsFile, ASaveThatCannotBeWrittenKeepsTheOldFileAndTheGameGoesOn) {
    WriteFile("Settings.ini", kDefaultFile);
    // A folder in the way of the new file: it cannot be created.
    std::filesystem::create_directories("Settings.ini.new/inside");
    mType = 2;
    SaveSettings();
    EXPECT_EQ(ReadFile("Settings.ini"), kDefaultFile);
    EXPECT_TRUE(std::filesystem::is_directory("Settings.ini.new/inside"));
}

}  // namespace
