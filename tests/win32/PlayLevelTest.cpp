// Runs the play level test program and checks the last frame that the level
// kept, against the background drawn alone: away from the helicopter and the
// HUD the two agree, the helicopter shows at the centre, and the fire-rate
// and power bars are laid over the background at opacity 0.7. The pictures
// are read through libpng.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "gfx2d/media/RgbaImage.h"
#include "support/Scratch.h"
#include "tests/win32/support/ChildProgram.h"

namespace {

constexpr unsigned kExitTimeoutMs = 120000;
constexpr int kTolerance = 3;

struct Pixel {
    double r, g, b;
};

Pixel At(const RgbaImage& image, int x, int y) {
    const std::uint8_t* p = image.pixels.get() + (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {double(p[0]), double(p[1]), double(p[2])};
}

// colour laid over under at opacity 0.7.
Pixel Over(const Pixel& colour, const Pixel& under) {
    return {0.7 * colour.r + 0.3 * under.r, 0.7 * colour.g + 0.3 * under.g, 0.7 * colour.b + 0.3 * under.b};
}

bool Near(const Pixel& a, const Pixel& b) {
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
           std::abs(a.b - b.b) <= kTolerance;
}

std::string Text(const Pixel& p) {
    return std::to_string(int(p.r)) + "," + std::to_string(int(p.g)) + "," + std::to_string(int(p.b));
}

TEST(PlayLevel, TheLastFrameShowsTheSceneOverTheBackground) {
    const std::filesystem::path temp = qvxtest::ScratchDirectory();
    const std::string command =
        "\"" + qvxtest::ProgramFolder() + "\\play_level_test_program.exe\" Z:" + std::string(QVX_GAME_DIR);
    ASSERT_EQ(qvxtest::RunChildProgram(command, "", kExitTimeoutMs), 0) << command;
    RgbaImage frame, background;
    ASSERT_TRUE(frame.ReadPng((temp / "play_level.png").string().c_str(), kNoKeyColour));
    ASSERT_TRUE(background.ReadPng((temp / "background.png").string().c_str(), kNoKeyColour));
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 240);
    ASSERT_EQ(background.width, 320);
    ASSERT_EQ(background.height, 240);

    // The lower left holds nothing but the background.
    int wrong = 0;
    for (int y = 160; y < 240; ++y) {
        for (int x = 0; x < 140; ++x) {
            if (!Near(At(frame, x, y), At(background, x, y)) && ++wrong <= 5)
                ADD_FAILURE() << "at " << x << "," << y << ": " << Text(At(frame, x, y));
        }
    }
    EXPECT_EQ(wrong, 0);

    // The helicopter's body and rotor cover much of its box around (160, 120).
    int covered = 0;
    for (int y = 108; y < 132; ++y) {
        for (int x = 148; x < 172; ++x) covered += !Near(At(frame, x, y), At(background, x, y));
    }
    EXPECT_GE(covered, 150);

    // The full fire-rate bar (delay 20 reached) over its frame, and the
    // first power box's inside over its edge.
    const Pixel rate = Over({255, 50, 130}, Over({255, 50, 50}, At(background, 315, 59)));
    EXPECT_TRUE(Near(At(frame, 315, 59), rate)) << Text(At(frame, 315, 59)) << " for " << Text(rate);
    const Pixel power = Over({175, 175, 0}, Over({155, 155, 0}, At(background, 249, 74)));
    EXPECT_TRUE(Near(At(frame, 249, 74), power)) << Text(At(frame, 249, 74)) << " for " << Text(power);
}

}  // namespace
