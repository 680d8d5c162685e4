// The game log: lines only while logging is 1, the time text before each,
// and the working directory left as it was.
#include <filesystem>
#include <regex>

#include "game/GameGlobals.h"
#include "game/GameLog.h"
#include "game/GameTestSupport.h"
#include "runtime/FilesAndDirectories.h"

namespace {

using gametest::GameTest;
using gametest::LogTexts;
using gametest::ReadFile;

class GameLog : public GameTest {};

TEST_F(GameLog, ALineIsTheTimeTextTheTextAndCrLf) {
    Logging = 1;
    WriteLog("Loading Fonts");
    WriteLog("second");
    const std::string log = ReadFile("Debug.log");
    EXPECT_TRUE(std::regex_match(
        log, std::regex("\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}: Loading Fonts\r\n"
                        "\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}: second\r\n")))
        << log;
}

TEST_F(GameLog, NothingIsWrittenUnlessLoggingIsOne) {
    for (RtNumber value : {RtNumber(0), RtNumber(2), RtNumber(-1), RtNumber(0.5)}) {
        Logging = value;
        WriteLog("hidden");
    }
    EXPECT_FALSE(std::filesystem::exists("Debug.log"));
}

TEST_F(GameLog, TheLogLiesInTheGameFolderAndTheDirectoryIsKept) {
    std::filesystem::create_directory("Gfx");
    Logging = 1;
    SetWorkingDir("Gfx");
    const RtString before = GetWorkingDir();
    WriteLog("from Gfx");
    EXPECT_STREQ(GetWorkingDir().buf, before.buf);
    EXPECT_EQ(LogTexts(std::string(AppDir_Str.buf) + "Debug.log"), std::vector<std::string>{"from Gfx"});
    EXPECT_FALSE(std::filesystem::exists("Debug.log"));
}

// Windows keeps a process's working directory from being removed.
#ifndef _WIN32
TEST_F(GameLog, WithLoggingOffTheGameFolderIsNotEntered) {
    // A working directory that has gone cannot be entered again: a change to
    // the game's folder and back would leave the game's folder current.
    std::filesystem::create_directory("Gone");
    SetWorkingDir("Gone");
    std::filesystem::remove(std::filesystem::path(AppDir_Str.buf) / "Gone");
    Logging = 0;
    WriteLog("hidden");
    EXPECT_FALSE(std::filesystem::exists("Debug.log"));
    EXPECT_EQ(std::filesystem::read_symlink("/proc/self/cwd").filename(), "Gone (deleted)");
}
#endif

TEST_F(GameLog, ALogThatCannotBeOpenedLosesTheLineNotTheGame) {
    std::filesystem::create_directories("Debug.log/inside");
    Logging = 1;
    WriteLog("lost");
    WriteLog("lost too");
    EXPECT_TRUE(std::filesystem::is_directory("Debug.log"));
}

TEST_F(GameLog, PlatformBlockHasFiveLinesInOrder) {
    Logging = 1;
    LogPlatformInfo();
    const auto texts = LogTexts();
    ASSERT_EQ(texts.size(), 5u);
    const char* const labels[] = {"Platform - ", "Device   - ", "Battery  - ", "Compiled - ", "Language - "};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(texts[i].rfind(labels[i], 0), 0u) << texts[i];
    // The test programs' build date.
    EXPECT_EQ(texts[3], "Compiled - Jan 02 2003-04:05:06");
}

}  // namespace
