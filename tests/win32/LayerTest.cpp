// Runs the layer test program and checks its layers' records and the screens it read back from the real GL window.
//
// The expected pixels are the test pictures' own pattern placed by the tile
// geometry worked out here: 512-pixel tiles whose part beyond the picture is
// transparent black, drawn with alpha testing off.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/Scratch.h"
#include "tests/win32/LayerPictures.h"
#include "tests/win32/support/ChildProgram.h"
#include "tests/win32/support/ScreenImage.h"

namespace {

using namespace layertest;
using qvxtest::PixelExpectation;

constexpr unsigned kExitTimeoutMs = 300000;
constexpr int kTile = 512;

// The scratch directory of the test that ran the program: its temporary folder.
std::filesystem::path& ProgramTemp() {
    static std::filesystem::path folder;
    return folder;
}

class LayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ProgramTemp().empty()) return;
        ProgramTemp() = qvxtest::ScratchDirectory();
        const std::string command = "\"" + qvxtest::ProgramFolder() + "\\layer_test_program.exe\"";
        ASSERT_EQ(qvxtest::RunChildProgram(command, "", kExitTimeoutMs), 0) << command;
    }
};

// A picture drawn with its origin at (dx, dy) in tiles of kTile: its own
// pixels, then transparent black up to the tiles' edge, then the clear colour.
// The first transparent column and row take their neighbours' colour.
PixelExpectation ShiftedPicture(int width, int height, int dx, int dy) {
    return [=](int x, int y, Rgb& want) {
        const int px = x - dx;
        const int py = y - dy;
        const int tilesRight = (width + kTile - 1) / kTile * kTile;
        const int tilesBottom = (height + kTile - 1) / kTile * kTile;
        if (px == width || py == height) return false;
        if (px < width && py < height) want = Background(px, py);
        else if (px < tilesRight && py < tilesBottom) want = {0, 0, 0};
        else want = kClear;
        return true;
    };
}

struct ScreenCase {
    const char* file;
    PixelExpectation expected;
    int tolerance;
};

const ScreenCase kScreens[] = {
    // The command draws layer 0 at once, and the frame end into the new frame.
    {"wide_now", ShiftedPicture(640, 480, 0, 0), 2},
    {"wide_frame", ShiftedPicture(640, 480, 0, 0), 2},
    // The second column starts at x = 512; only one row of tiles.
    {"wide_shifted", ShiftedPicture(640, 480, kWideShiftX, kWideShiftY), 2},
    // The fourth tile ends its picture at x = 2000 and its texture at 2048.
    {"long_shifted", ShiftedPicture(2000, 300, kLongShiftX, kLongShiftY), 2},
    {"failed", [](int, int, Rgb& want) { return want = {0, 0, 0}, true; }, 0},
    // The grabbed screen drawn back over another colour covers it exactly.
    {"grab",
     [](int x, int y, Rgb& want) { return want = InMark(x, y) ? kMark : Background(x, y), true; }, 2},
    // The first cross-fade frame: 90 % of the old screen added to 10 % of the new picture.
    {"fade_first",
     [](int x, int y, Rgb& want) {
         const Rgb old = Background(x, y);
         const Rgb next = FadePicture(x, y);
         want = {(9 * old.r + next.r) / 10, (9 * old.g + next.g) / 10, (9 * old.b + next.b) / 10};
         return true;
     },
     3},
    {"fade_after", [](int x, int y, Rgb& want) { return want = FadePicture(x, y), true; }, 2},
};

TEST_F(LayerTest, ScreensShowTheLayersWhereTheirTilesBelong) {
    for (const ScreenCase& screen : kScreens) {
        const qvxtest::ScreenImage image(ProgramTemp() / (std::string(screen.file) + ".rgb"));
        const qvxtest::ScreenComparison result =
            qvxtest::CompareScreen(image, screen.file, screen.expected, screen.tolerance, ProgramTemp());
        EXPECT_EQ(result.wrong, 0) << result.report;
    }
}

// "columns rows" and every tile's "c,r:TWxTH/twxth", all tiles alike.
std::string Tiles(int columns, int rows, const std::string& tile) {
    std::string text = std::to_string(columns) + " " + std::to_string(rows);
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) text += " " + std::to_string(c) + "," + std::to_string(r) + ":" + tile;
    return text;
}

TEST_F(LayerTest, RecordsAndOutcomesFollowTheTileRules) {
    const std::string full = "512x512/512x512";
    const std::string wide = Tiles(2, 1, full);
    const std::string longer = Tiles(4, 1, full);
    const std::string screen = Tiles(1, 1, "512x512/320x240");
    const std::string fade = Tiles(1, 1, full);
    EXPECT_EQ(qvxtest::ReadWholeFile(ProgramTemp() / "layers.txt"),
              "written 1\n"
              "wide 0 " + wide + "\n"
              "long 1 " + longer + "\n"
              "edge 1 8 1\n"
              "huge.png 0 unchanged 1\n"
              "tall.png 0 unchanged 1\n"
              "outside 0 0 unchanged 1\n"
              "command missing.png 3 0 0\n"
              "command huge.png 3 0 0\n"
              "grab " + screen + "\n"
              "regrab reused 1\n"
              "background grab " + screen + "\n"
              "fade 0 captured 1 layer0 " + fade + " layer1 0 0 layer2 0 0\n"
              "fade missing 3 screen unchanged 1 layer0 unchanged 1\n"
              "fade garbage 3 layer0 0 0\n"
              "stale " + screen + " kept 1 deleted 1\n"
              "cleared columns 0 sprite 0 tile deleted 1\n");
}

}  // namespace
