// Runs the sprite test program and checks the pixels it read back from the real GL window.
//
// The expected pixels come from the geometry of the draws worked out here by
// hand (no reference renderer): under nearest filtering every screen pixel
// shows exactly one image pixel, and key pixels show the grey background.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/Scratch.h"
#include "tests/win32/support/ChildProgram.h"

namespace {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;
constexpr DWORD kExitTimeoutMs = 60000;

struct Rgb {
    int r, g, b;
};

constexpr Rgb kBackground = {0x30, 0x30, 0x30};

bool IsKeyPixel(int c, int r) { return (c == 0 && r == 0) || (c == 3 && r == 1) || (c == 7 && r == 3); }

// What image pixel (c, r) shows on the screen.
Rgb Shown(int c, int r) { return IsKeyPixel(c, r) ? kBackground : Rgb{32 * c + 16, 64 * r + 32, 0}; }

// The scratch directory of the test that ran the program: the program's temporary folder.
std::filesystem::path& ProgramTemp() {
    static std::filesystem::path folder;
    return folder;
}

std::string ReadText(const std::string& name) {
    return qvxtest::ReadWholeFile(ProgramTemp() / name);
}

// The first test starts the program, which inherits that test's scratch
// directory as its temporary folder, and waits for its end.
class SpriteDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ProgramTemp().empty()) return;
        ProgramTemp() = qvxtest::ScratchDirectory();
        std::string command = "\"" + qvxtest::ProgramFolder() + "\\sprite_test_program.exe\"";
        ASSERT_EQ(qvxtest::RunChildProgram(command, "", kExitTimeoutMs), 0) << command;
        const std::string bytes = ReadText("pixels.rgb");
        pixels_.assign(bytes.begin(), bytes.end());
    }

    // Screen pixel (x, y), y downward from the top.
    static Rgb At(int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(kScreenHeight - 1 - y) * kScreenWidth + x) * 3;
        return {static_cast<unsigned char>(pixels_[at]), static_cast<unsigned char>(pixels_[at + 1]),
                static_cast<unsigned char>(pixels_[at + 2])};
    }

    // Every pixel of the box: expected(x, y) when it returns true, else the background.
    static void ExpectBox(const char* what, int left, int top, int right, int bottom,
                          const std::function<bool(int, int, Rgb&)>& expected) {
        ASSERT_EQ(pixels_.size(), static_cast<std::size_t>(kScreenWidth * kScreenHeight * 3));
        int wrong = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                Rgb want = kBackground;
                expected(x, y, want);
                const Rgb got = At(x, y);
                if (std::abs(got.r - want.r) > 2 || std::abs(got.g - want.g) > 2 || std::abs(got.b - want.b) > 2) {
                    if (++wrong <= 8)
                        ADD_FAILURE() << what << " at (" << x << ", " << y << "): got " << got.r << "," << got.g
                                      << "," << got.b << " want " << want.r << "," << want.g << "," << want.b;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << what;
    }

    static std::vector<char> pixels_;
};

std::vector<char> SpriteDrawingTest::pixels_;

// A one-pixel margin around each draw must stay background too.
TEST_F(SpriteDrawingTest, WholeSpriteSitsAtItsTopLeftCorner) {
    ExpectBox("whole", 8, 8, 20, 16, [](int x, int y, Rgb& want) {
        const int c = x - 10;
        const int r = y - 10;
        if (c < 0 || c >= 8 || r < 0 || r >= 4) return false;
        want = Shown(c, r);
        return true;
    });
}

// Centre (104, 12); +90 degrees counter-clockwise puts the image's top row at
// the left: image pixel (c, r) lands on (102 + r, 15 - c).
TEST_F(SpriteDrawingTest, RotatedByNinetyTurnsTheTopEdgeToTheLeft) {
    ExpectBox("rotated", 98, 6, 110, 18, [](int x, int y, Rgb& want) {
        const int r = x - 102;
        const int c = 15 - y;
        if (c < 0 || c >= 8 || r < 0 || r >= 4) return false;
        want = Shown(c, r);
        return true;
    });
}

// Zoom 2 about the unzoomed centre: a 16 x 8 quad at (196, 8).
TEST_F(SpriteDrawingTest, ZoomedByTwoKeepsTheCentre) {
    ExpectBox("zoomed", 193, 5, 215, 19, [](int x, int y, Rgb& want) {
        if (x < 196 || x >= 212 || y < 8 || y >= 16) return false;
        want = Shown((x - 196) / 2, (y - 8) / 2);
        return true;
    });
}

// 4 x 2 frames of an 8 x 4 image: frame 3 is column 1 of row 1.
TEST_F(SpriteDrawingTest, AnimFrameShowsItsPartOfTheImage) {
    ExpectBox("frame", 8, 98, 16, 104, [](int x, int y, Rgb& want) {
        if (x < 10 || x >= 14 || y < 100 || y >= 102) return false;
        want = Shown(4 + x - 10, 2 + y - 100);
        return true;
    });
}

// Draws of sprite numbers outside the table left the screen alone.
TEST_F(SpriteDrawingTest, SpritesOutsideTheTableDrawNothing) {
    ExpectBox("outside", 45, 45, 70, 70, [](int, int, Rgb&) { return false; });
}

// An empty slot draws nothing, stretched or as anim frames of the frame size
// that it kept.
TEST_F(SpriteDrawingTest, EmptySlotsDrawNothing) {
    ExpectBox("empty", 5, 145, 130, 185, [](int, int, Rgb&) { return false; });
}

TEST_F(SpriteDrawingTest, BadFilesAndSlotsLoadAsErrorThreeWithAnEmptySlot) {
    EXPECT_EQ(ReadText("loads.txt"),
              "written 1\n"
              "good 0 8 4\n"
              "garbage 3 0 0\n"
              "truncated 3 0 0\n"
              "missing 3 0 0\n"
              "below 3 0 0\n"
              "above 3 0 0\n");
}

}  // namespace
