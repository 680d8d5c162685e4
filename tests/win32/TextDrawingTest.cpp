// Runs the text drawing program and checks the pixels it read back and the command outcomes it wrote.
//
// The program runs from a folder of its own that holds a "smalfont.png", so
// start-up loads that file into font 0. Expected glyph pixels come from the
// font sheets' own naming colours (every pixel says which cell and which
// place in it it is) and, for the built-in font, from the image that the
// program's font builder makes; blended pixels from the blend equations.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "gfx2d/media/BuiltinFont.h"
#include "gfx2d/media/ImageFiles.h"
#include "gfx2d/media/RgbaImage.h"
#include "support/Scratch.h"
#include "tests/win32/TextDrawingLayout.h"
#include "tests/win32/support/ChildProgram.h"

using namespace textlayout;

namespace {

constexpr DWORD kExitTimeoutMs = 60000;
constexpr const char* kProgram = "text_drawing_test_program.exe";

std::filesystem::path& ProgramTemp() {
    static std::filesystem::path folder;
    return folder;
}

// Copies the program into a folder with the start-up font beside it, runs
// it there and waits for its end.
int RunProgramWithStartFont() {
    const std::filesystem::path folder = ProgramTemp() / "program";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::filesystem::path(qvxtest::ProgramFolder()) / kProgram, folder / kProgram,
                               std::filesystem::copy_options::overwrite_existing);
    std::vector<std::uint8_t> grey;
    for (int i = 0; i < kStartFontWidth * kStartFontHeight; ++i)
        grey.insert(grey.end(), {static_cast<std::uint8_t>(kStartFontGrey.r), static_cast<std::uint8_t>(kStartFontGrey.g),
                                 static_cast<std::uint8_t>(kStartFontGrey.b), 255});
    if (!WritePngFile((folder / "smalfont.png").string().c_str(), grey.data(), kStartFontWidth, kStartFontHeight))
        return -2;
    return qvxtest::RunChildProgram("\"" + (folder / kProgram).string() + "\"", "", kExitTimeoutMs);
}

int Blend(double source, double destination, double sourceFactor, double destinationFactor) {
    return static_cast<int>(std::lround(std::fmin(255.0, source * sourceFactor + destination * destinationFactor)));
}

// What a texel of the blend sprite becomes over the background in a mode.
Rgba Blended(const Rgba& texel, double mode) {
    const Rgba& d = kBackground;
    const double a = texel.a / 255.0;
    if (mode == 0) return a > 0.05 ? Rgba{texel.r, texel.g, texel.b, 255} : d;
    const double alpha = a * std::fmin(std::fabs(mode), 1.0);
    const double keep = mode > 0 ? 1.0 : 1.0 - alpha;
    return {Blend(texel.r, d.r, alpha, keep), Blend(texel.g, d.g, alpha, keep), Blend(texel.b, d.b, alpha, keep),
            255};
}

class TextDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ProgramTemp().empty()) return;
        ProgramTemp() = qvxtest::ScratchDirectory();
        ASSERT_EQ(RunProgramWithStartFont(), 0);
        const std::string bytes = qvxtest::ReadWholeFile(ProgramTemp() / "pixels.rgb");
        pixels_.assign(bytes.begin(), bytes.end());
        BuildBuiltinFontImage(builtin_);
    }

    // Screen pixel (x, y), y downward from the top.
    static Rgba At(int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(kScreenHeight - 1 - y) * kScreenWidth + x) * 3;
        return {static_cast<unsigned char>(pixels_[at]), static_cast<unsigned char>(pixels_[at + 1]),
                static_cast<unsigned char>(pixels_[at + 2]), 255};
    }

    // Every pixel of the box: expected(x, y) when it returns true, else the
    // background.
    static void ExpectBox(const char* what, int left, int top, int right, int bottom,
                          const std::function<bool(int, int, Rgba&)>& expected, int tolerance = 2) {
        ASSERT_EQ(pixels_.size(), static_cast<std::size_t>(kScreenWidth * kScreenHeight * 3));
        int wrong = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                Rgba want = kBackground;
                expected(x, y, want);
                const Rgba got = At(x, y);
                if (std::abs(got.r - want.r) > tolerance || std::abs(got.g - want.g) > tolerance ||
                    std::abs(got.b - want.b) > tolerance) {
                    if (++wrong <= 8)
                        ADD_FAILURE() << what << " at (" << x << ", " << y << "): got " << got.r << "," << got.g
                                      << "," << got.b << " want " << want.r << "," << want.g << "," << want.b;
                }
            }
        EXPECT_EQ(wrong, 0) << what;
    }

    // A text in a sheet font at (left, top) with a one-pixel margin of
    // background, scale screen pixels wide per sheet pixel. With cellRow the
    // glyphs are squares and cellRow gives the sheet row of each screen row.
    static void ExpectSheetText(const char* what, const FontSheet& sheet, const char* text, int left, int top,
                                int scale = 1, const std::function<int(int)>& cellRow = nullptr) {
        const int cw = sheet.CellWidth() * scale;
        const int ch = cellRow ? cw : sheet.CellHeight();
        const int len = static_cast<int>(std::strlen(text));
        const int characters = sheet.rows * 16;
        ExpectBox(what, left - 1, top - 1, left + cw * len + 1, top + ch + 1, [&](int x, int y, Rgba& want) {
            if (x < left || x >= left + cw * len || y < top || y >= top + ch) return false;
            const int i = static_cast<unsigned char>(text[(x - left) / cw]) % characters;
            const int cy = cellRow ? cellRow(y - top) : y - top;
            const Rgba p = SheetPixel(sheet, i % 16, i / 16, ((x - left) % cw) / scale, cy);
            if (p.r == 0 && p.g == 0 && p.b == 0) return false;  // the font key colour: transparent
            want = p;
            return true;
        });
    }

    // A text in the built-in font: its opaque pixels, background elsewhere.
    static void ExpectBuiltinText(const char* what, const char* text, int left, int top) {
        const int len = static_cast<int>(std::strlen(text));
        ExpectBox(what, left - 1, top - 1, left + 8 * len + 1, top + 9, [&](int x, int y, Rgba& want) {
            if (x < left || x >= left + 8 * len || y < top || y >= top + 8) return false;
            const int c = static_cast<unsigned char>(text[(x - left) / 8]);
            const int ix = 8 * (c % 16) + (x - left) % 8;
            const int iy = 8 * (c / 16) + (y - top);
            const std::uint8_t* p = builtin_.pixels.get() + (iy * 128 + ix) * 4;
            if (p[3] == 0) return false;
            want = {p[0], p[1], p[2], 255};
            return true;
        });
    }

    static std::vector<char> pixels_;
    static RgbaImage builtin_;
};

std::vector<char> TextDrawingTest::pixels_;
RgbaImage TextDrawingTest::builtin_;

TEST_F(TextDrawingTest, CommandsReportWhatTheyDid) {
    EXPECT_EQ(qvxtest::ReadWholeFile(ProgramTemp() / "results.txt"),
              "start_frame_time 1\n"
              "start_font 0 8 12\n"
              "start_free 1\n"
              "select_40 31\n"
              "select_minus_3 0\n"
              "missing_5 3 5 8 8\n"
              "empty_5 0 3 0 0\n"
              "missing_5_again 3 5 8 8\n"
              "missing_40 3 31 8 8\n"
              "sheet_128 0 1 4 5\n"
              "sheet_256 0 2 4 6\n"
              "screen 320 240 320 240\n"
              "screen_rotated 240 320 240 320\n"
              "viewport 10 20 100 50 10 20 100 50\n"
              "viewport_whole 5 6 320 240\n"
              "fullscreen 0\n"
              "frame_period 33.3333 2\n"
              "smoothing 0 1\n"
              "zero_w_states 1 1\n"
              "nothing_drawn 1\n"
              "frame_time_positive 1\n"
              "free_none -1\n"
              "free_seven 7\n");
}

// x = 10.2 and y = 10.7 start at pixel (11, 11); bytes wrap at 128 and the
// key colour's pixels of 'z' let the background through.
TEST_F(TextDrawingTest, TextInA128CharacterSheetStartsAtTheNextWholePixel) {
    ExpectSheetText("128-character sheet", kSheet128, kText128, 11, 11);
}

TEST_F(TextDrawingTest, TextInATallSheetUses256Characters) {
    ExpectSheetText("256-character sheet", kSheet256, kText256, kText256X, kText256Y);
}

TEST_F(TextDrawingTest, MissingFontFilePrintsInTheBuiltinFont) {
    ExpectBuiltinText("built-in text", kBuiltinText, kBuiltinTextX, kBuiltinTextY);
    ExpectBuiltinText("printed number", kNumberText, kNumberX, kNumberY);
}

TEST_F(TextDrawingTest, BlendModesOverAKnownBackground) {
    for (int k = 0; k < static_cast<int>(std::size(kBlendModes)); ++k) {
        const std::string what = "blend mode " + std::to_string(kBlendModes[k]);
        const int left = BlendX(k);
        ExpectBox(what.c_str(), left - 1, kBlendY - 1, left + kBlendWidth + 1, kBlendY + kBlendHeight + 1,
                  [&](int x, int y, Rgba& want) {
                      if (x < left || x >= left + kBlendWidth || y < kBlendY || y >= kBlendY + kBlendHeight)
                          return false;
                      want = Blended(kBlendPixels[x - left], kBlendModes[k]);
                      return true;
                  }, 3);
    }
}

// Standing on its point, half the image's width and half its height at scale
// 1; its texture's bottom row meets the point, so under a y-down 2D view the
// image shows upside down. The camera's right and up vectors come from the
// modelview's rows: the turned modelview still gives an unturned quad.
TEST_F(TextDrawingTest, BillboardFacesTheCamera) {
    ExpectBox("whole sprite", kBillSpriteX - 1, kBillSpriteY - 1, kBillSpriteX + kBillWidth + 1,
              kBillSpriteY + kBillHeight + 1, [](int x, int y, Rgba& want) {
                  const int c = x - kBillSpriteX;
                  const int r = y - kBillSpriteY;
                  if (c < 0 || c >= kBillWidth || r < 0 || r >= kBillHeight) return false;
                  want = BillPixel(c, r);
                  return true;
              });
    const int halfWidth = (kBillWidth >> 2) * static_cast<int>(kBillScale);
    const int height = (kBillHeight >> 1) * static_cast<int>(kBillScale);
    for (const auto& [what, px, py] : {std::tuple{"billboard", kBillboardX, kBillboardY},
                                       std::tuple{"turned billboard", kTurnedX, kTurnedY + kTurnedPointX}}) {
        ExpectBox(what, px - halfWidth - 1, py - 1, px + halfWidth + 1, py + height + 1, [&](int x, int y, Rgba& want) {
            const int i = x - (px - halfWidth);
            const int j = y - py;
            if (i < 0 || i >= 2 * halfWidth || j < 0 || j >= height) return false;
            const int column = static_cast<int>((i + 0.5) * (kBillWidth - 0.5) / (2 * halfWidth));
            const int row = static_cast<int>((j + 0.5) * (kBillHeight - 0.5) / height);
            want = BillPixel(column, kBillHeight - 1 - row);
            return true;
        });
    }
}

TEST_F(TextDrawingTest, SmoothingMixesNeighbouringTexelsOnlyWhenOn) {
    const Rgba middle = At(kDuoSmoothX + kDuoWidth / 2, kDuoY);
    EXPECT_GT(middle.r, 60);
    EXPECT_LT(middle.r, 150);
    EXPECT_GT(middle.b, 60);
    EXPECT_LT(middle.b, 150);
    ExpectBox("nearest", kDuoNearestX, kDuoY, kDuoNearestX + kDuoWidth, kDuoY + 1, [](int x, int, Rgba& want) {
        want = x < kDuoNearestX + kDuoWidth / 2 ? kDuoLeft : kDuoRight;
        return true;
    });
}

// Under a y-up projection the point (200, 40) is screen pixel (200, 200): the
// screen-sized text is centred on it with its bottom on it, measured with
// font 0's 8 x 12 glyphs: it starts at (200 - 8, 200 - 12).
TEST_F(TextDrawingTest, ScreenSizedTextAtA3DPoint) {
    ExpectSheetText("screen-sized 3D text", kSheet128, kText3D, static_cast<int>(kScreenText3DX) - 8,
                    kScreenHeight - static_cast<int>(kText3DY) - 12);
}

// Squares of side 4 x 2 = 8 along the camera's right and up vectors,
// centred on (260, 40) with their bottom edge through it, upright.
TEST_F(TextDrawingTest, SquareGlyphsAtA3DPoint) {
    const int side = kSheet128.CellWidth() * static_cast<int>(kSquareText3DSize);
    const int len = static_cast<int>(std::strlen(kText3D));
    ExpectSheetText("square 3D text", kSheet128, kText3D, static_cast<int>(kSquareText3DX) - side * len / 2,
                    kScreenHeight - static_cast<int>(kText3DY) - side, static_cast<int>(kSquareText3DSize),
                    [&](int j) { return static_cast<int>((j + 0.5) * kSheet128.CellHeight() / side); });
}

}  // namespace
