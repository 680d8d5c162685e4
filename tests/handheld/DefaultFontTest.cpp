// The start-up's default font on the handheld display device: "smalfont.png"
// before "smalfont.bmp", and font 0 left alone when neither is there. The
// bitmap is ImageMagick's copy of the game's font at twice the size, so the
// glyph size tells which file was loaded.
#include <gtest/gtest.h>

#include <filesystem>

#include "DeviceFixture.h"
#include "ImageMagick.h"
#include "gfx2d/TextCommands.h"
#include "runtime/RtPackResolver.h"

namespace {

using qvxtest::OpenDevice;

class DefaultFont : public OpenDevice {
protected:
    void SetUp() override {
        OpenDevice::SetUp();
        GeneralResolver = new RtPackResolver;
        std::filesystem::remove("smalfont.png");
        std::filesystem::remove("smalfont.bmp");
    }
    void TearDown() override {
        delete GeneralResolver;
        GeneralResolver = nullptr;
        OpenDevice::TearDown();
    }
    static void PutPng() { std::filesystem::copy_file(QVX_GAME_DIR "/smalfont.png", "smalfont.png"); }
    static void PutDoubleSizeBmp() {
        ASSERT_EQ(
            qvxtest::RunImageMagick("convert", QVX_GAME_DIR "/smalfont.png -scale 200% BMP3:smalfont.bmp")
                .status,
            0);
    }
    FontGlyphSize LoadedSize() {
        LoadFontImage(RtString(""), 0);
        SelectFont(5);
        LoadDefaultFont();
        return device->FontCharSize(0);
    }
};

TEST_F(DefaultFont, ThePngComesFirstThenTheBitmap) {
    PutPng();
    const FontGlyphSize png = LoadedSize();
    ASSERT_GT(png.width, 0);
    ASSERT_GT(png.height, 0);
    EXPECT_EQ(CurrentFont, 0);

    PutDoubleSizeBmp();
    const FontGlyphSize both = LoadedSize();
    EXPECT_EQ(both.width, png.width);
    EXPECT_EQ(both.height, png.height);

    std::filesystem::remove("smalfont.png");
    const FontGlyphSize bmp = LoadedSize();
    EXPECT_EQ(bmp.width, 2 * png.width);
    EXPECT_EQ(bmp.height, 2 * png.height);
    EXPECT_EQ(CurrentFont, 0);
}

TEST_F(DefaultFont, WithNeitherFileFontZeroStaysEmpty) {
    const FontGlyphSize none = LoadedSize();
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
    EXPECT_EQ(CurrentFont, 5);
}

}  // namespace
