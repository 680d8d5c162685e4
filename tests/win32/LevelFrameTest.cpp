// Runs the level frame test program and checks the frame it kept: each enemy
// that lies wholly on the screen shows its aircraft at its centre, the screen
// away from the enemies shows the clear colour, and the saved PNG is the
// whole screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "gfx2d/media/ImageFiles.h"
#include "support/Scratch.h"
#include "tests/win32/support/ChildProgram.h"
#include "tests/win32/support/ScreenImage.h"

namespace {

using qvxtest::Rgb;

constexpr unsigned kExitTimeoutMs = 120000;
constexpr Rgb kBackground = {0x20, 0x20, 0x20};
// Half the largest enemy image (40 x 40), with a margin for its turn.
constexpr int kReach = 29;

struct Enemy {
    int sprite, x, y;
};

bool IsBackground(const Rgb& c) {
    return std::abs(c.r - kBackground.r) <= 2 && std::abs(c.g - kBackground.g) <= 2 &&
           std::abs(c.b - kBackground.b) <= 2;
}

TEST(LevelFrame, EnemiesInFlightAreDrawnOnTheClearedScreen) {
    const std::filesystem::path temp = qvxtest::ScratchDirectory();
    const std::string command =
        "\"" + qvxtest::ProgramFolder() + "\\level_frame_test_program.exe\" Z:" + std::string(QVX_GAME_DIR);
    ASSERT_EQ(qvxtest::RunChildProgram(command, "", kExitTimeoutMs), 0) << command;
    const qvxtest::ScreenImage screen(temp / "pixels.rgb");
    ASSERT_TRUE(screen.Loaded());

    std::vector<Enemy> enemies;
    std::istringstream lines(qvxtest::ReadWholeFile(temp / "enemies.txt"));
    for (Enemy e{}; lines >> e.sprite >> e.x >> e.y;) enemies.push_back(e);
    ASSERT_EQ(enemies.size(), 9u);

    int onScreen = 0;
    for (const Enemy& e : enemies) {
        if (e.x < kReach || e.x >= 320 - kReach || e.y < kReach || e.y >= 240 - kReach) continue;
        ++onScreen;
        EXPECT_FALSE(IsBackground(screen.At(e.x, e.y)))
            << "sprite " << e.sprite << " at " << e.x << "," << e.y;
    }
    EXPECT_GE(onScreen, 3);

    // Every pixel farther than kReach from all enemies is the clear colour.
    int wrong = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            bool near = false;
            for (const Enemy& e : enemies)
                near = near || (std::abs(x - e.x) <= kReach && std::abs(y - e.y) <= kReach);
            if (!near && !IsBackground(screen.At(x, y)) && ++wrong <= 5)
                ADD_FAILURE() << "at " << x << "," << y;
        }
    }
    EXPECT_EQ(wrong, 0);

    std::int32_t width = 0, height = 0, rowBytes = 0, channels = 0;
    EXPECT_TRUE(
        ReadPngHeader((temp / "level_frame.png").string().c_str(), width, height, rowBytes, channels));
    EndPngRead();
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
}

}  // namespace
