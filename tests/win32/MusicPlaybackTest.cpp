// Starts the music test program on a generated 1.5 s MP3 and checks what the media window reported.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "support/Scratch.h"
#include "tests/win32/support/ChildProgram.h"

namespace {

constexpr double kToneMs = 1500;
constexpr DWORD kExitTimeoutMs = 120000;

// Runs the program to its end; its temporary folder is the scratch directory.
std::map<std::string, double> RunMusicProgram() {
    std::string command = "\"" + qvxtest::ProgramFolder() + "\\music_test_program.exe\" " + qvxtest::ProgramFolder() +
                          "\\music_test_tone.mp3";
    std::map<std::string, double> values;
    if (qvxtest::RunChildProgram(command, qvxtest::ScratchDirectory().string(), kExitTimeoutMs) < 0) {
        ADD_FAILURE() << "the music program did not run to its end: " << command;
        return values;
    }
    std::ifstream in(qvxtest::ScratchDirectory() / "music.txt");
    std::string name;
    double value = 0;
    while (in >> name >> value) values[name] = value;
    return values;
}

// The program runs once, in the scratch directory of the first test that asks.
class MusicPlaybackTest : public ::testing::Test {
protected:
    static double Get(const std::string& name) {
        static const std::map<std::string, double> reported = RunMusicProgram();
        const auto found = reported.find(name);
        EXPECT_NE(found, reported.end()) << name << " was not reported";
        return found != reported.end() ? found->second : -12345;
    }
};

TEST_F(MusicPlaybackTest, MissingAndBadFilesGiveTheirResults) {
    const struct {
        const char* name;
        double expected;
    } cases[] = {
        {"missing_window", 0}, {"missing_active", 0},   {"missing_error", 0}, {"bad_active", 0},
        {"bad_error", 0},      {"bad_later_active", 0}, {"movie_missing", 3}, {"movie_quote", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(Get(c.name), c.expected) << c.name;
    // A file that the media layer opens but cannot play gives 0, one that it cannot open 3.
    EXPECT_TRUE(Get("movie_bad") == 0 || Get("movie_bad") == 3) << Get("movie_bad");
}

TEST_F(MusicPlaybackTest, ReportsTheFileLengthAndLoopsAfterIt) {
    const double length = Get("length");
    EXPECT_NEAR(length, kToneMs, 150);
    // The time left until the next restart, read just after the start and after the restart; the
    // media window's own start-up steps come after the restart time is taken, and are slow under load.
    for (const char* left : {"loop_in", "loop_again_in"}) {
        EXPECT_LE(Get(left), length) << left;
        EXPECT_GT(Get(left), length / 2) << left;
    }
}

TEST_F(MusicPlaybackTest, PositionAdvancesAndReturnsToTheStartAtTheLoop) {
    EXPECT_EQ(Get("active_playing"), 1);
    EXPECT_GT(Get("position_early"), 100);
    EXPECT_GT(Get("position_later"), Get("position_early") + 200);
    EXPECT_LT(Get("position_after_loop"), 200);
    EXPECT_EQ(Get("mode_after_loop"), 1);
    EXPECT_GT(Get("position_after_loop_later"), Get("position_after_loop") + 100);
}

// The music's media window is a hidden one: only the main window shows.
TEST_F(MusicPlaybackTest, OnlyTheMainWindowShowsWhileMusicPlays) {
    EXPECT_EQ(Get("visible_windows_playing"), 1);
}

// The media layer under Wine answers no volume query; the level itself is tested natively.
TEST_F(MusicPlaybackTest, NewMusicStartsAtFullVolume) {
    EXPECT_EQ(Get("volume_start"), 1);
    EXPECT_EQ(Get("volume_half"), 0.5);
    EXPECT_EQ(Get("once_volume"), 1);
}

TEST_F(MusicPlaybackTest, StopClosesTheMusicAndMusicPlayedOnceEnds) {
    EXPECT_EQ(Get("stopped_window"), 0);
    EXPECT_EQ(Get("stopped_active"), 0);
    EXPECT_EQ(Get("stopped_volume"), -1);
    EXPECT_EQ(Get("once_loop_time"), 0);
    EXPECT_EQ(Get("once_active_playing"), 1);
    EXPECT_EQ(Get("once_window_after_end"), 1);
    EXPECT_EQ(Get("once_active_after_end"), 0);
}

}  // namespace
