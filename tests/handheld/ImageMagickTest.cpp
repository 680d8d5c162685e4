// The screen and the sprites against ImageMagick: a presented frame against
// ImageMagick turning a PNG dump of the back buffer, sprites from files that
// ImageMagick wrote, and BMP files of sprites as ImageMagick reads them.
#include <gtest/gtest.h>

#include <string>

#include "ImageMagick.h"
#include "ScreenFixture.h"
#include "SpritePictures.h"
#include "gfx2d/media/ImageFiles.h"
#include "handheld/wiz/WizRegisters.h"

namespace {

using qvxtest::OpenScreen;
using qvxtest::Picture;

// RGB565 pixels widened to 8-bit RGBA as the BMP writer widens them.
Picture PictureOf565(const std::uint16_t* pixels, std::int32_t width, std::int32_t height) {
    // The cast comes first so that the byte count is multiplied as std::size_t rather than as
    // 32-bit integers.
    Picture picture{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
    // The pixels are read as one unbroken run, so the caller's rows must be exactly width pixels
    // long, with no padding between them.
    for (std::int32_t i = 0; i < width * height; ++i) {
        const std::uint16_t p = pixels[i];
        std::uint8_t* out = &picture.rgba[std::size_t(i) * 4];
        // The low bits that 565 lacks stay 0 instead of being filled from the high ones: 0x0841
        // gives 8, 8, 8 and 0xFFFF gives 248, 252, 248. For blue the cast to 8 bits drops the red
        // and green bits that the shift moves up.
        out[0] = static_cast<std::uint8_t>((p >> 11) << 3);
        out[1] = static_cast<std::uint8_t>((p >> 3) & 0xFC);
        out[2] = static_cast<std::uint8_t>(p << 3);
        out[3] = 255;
    }
    return picture;
}

TEST_F(OpenScreen, PresentTurnsTheFrameAsImageMagickDoes) {
    // The expected picture comes from the back buffer itself, so this test does not check the
    // shapes. They only have to be uneven in both directions, so that a mirrored or wrongly turned
    // frame cannot match.
    TheScreen.clearColour = 0x0841;
    TheScreen.Clear();
    TheScreen.FillRect(10, 10, 100, 60, 0xF800);
    TheScreen.FillRect(300, 200, 40, 60, 0x07E0);
    TheScreen.SetBlendMode(-128);
    TheScreen.FillRect(50, 30, 120, 120, 0x001F);
    TheScreen.SetBlendMode(200);
    TheScreen.FillRect(150, 100, 100, 100, 0xF81F);
    TheScreen.DrawLine(0, 239, 319, 0, 0xFFFF);
    TheScreen.SetBlendMode(0);
    TheScreen.DrawLine(5, 0, 5, 239, 0xFFE0);
    TheScreen.DrawLine(0, 0, 319, 0, 0x7BEF);
    // Copied before Present, so the comparison does not depend on what Present leaves in the back
    // buffer.
    const Picture back = PictureOf565(TheScreen.backBuffer, 320, 240);
    TheScreen.Present();
    // The framebuffer is read below as 240 pixels wide and 320 high, which holds only while the
    // panel is in portrait.
    ASSERT_EQ(SimPanelDirection(), kPanelPortrait);

    const std::vector<std::uint8_t> rgba(back.rgba);
    ASSERT_TRUE(WritePngFile("back.png", rgba.data(), 320, 240));
    // ImageMagick turns clockwise for positive angles.
    ASSERT_EQ(qvxtest::RunImageMagick("convert", "back.png -rotate -90 turned.png").status, 0);
    Picture turned;
    ASSERT_TRUE(qvxtest::ImageMagickDecode("turned.png", turned));
    // Turned counter-clockwise, screen pixel (x, y) lands in column y of row 319 - x, so the top
    // right corner (319, 0) becomes the first framebuffer pixel. Both pictures were widened by the
    // same function, so no tolerance is needed.
    EXPECT_TRUE(qvxtest::SamePixels(turned, PictureOf565(SimFramebufferPixels(), 240, 320), 0, "present"));
}

// Pictures with key-coloured pixels and alpha 0, 128 and 255, written by
// ImageMagick as PNG (with alpha) and as a 24-bit BMP (key colour only).
TEST(SpriteFiles, SpritesFromImageMagickFiles) {
    Picture source = qvxtest::PatternPicture(13, 7, true);
    qvxtest::WriteNetpbm("source.pam", source, true);
    qvxtest::WriteNetpbm("source.ppm", source, false);
    ASSERT_EQ(qvxtest::RunImageMagick("convert", "source.pam source.png").status, 0);
    // TrueColor keeps ImageMagick from choosing a palette when the picture has few colours.
    ASSERT_EQ(qvxtest::RunImageMagick("convert", "source.ppm -type TrueColor BMP3:source.bmp").status, 0);
    struct FileCase {
        const char* name;
        bool withAlpha;
    };
    for (const FileCase& c : {FileCase{"source.png", true}, FileCase{"source.bmp", false}}) {
        SoftSprite sprite;
        ASSERT_TRUE(sprite.LoadFromFile(c.name, qvxtest::kDefaultKey, nullptr)) << c.name;
        ASSERT_EQ(sprite.width, 13);
        ASSERT_EQ(sprite.height, 7);
        EXPECT_EQ(sprite.hasTransparency, 1);
        // The key colour 255, 0, 128 packed to 565: red 31 gives 0xF800, green gives 0 and blue
        // 128 >> 3 = 16 gives 0x10.
        EXPECT_EQ(sprite.key, 0xF810);
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 13; ++x) {
                const std::uint8_t* p = source.At(x, y);
                const bool isKey = p[0] == 255 && p[1] == 0 && p[2] == 128;
                // In the PNG only alpha 0 makes a pixel transparent; one with alpha 128 is
                // expected in its full colour, not blended. The BMP has no alpha, so there the key
                // colour decides.
                const bool transparent = c.withAlpha ? p[3] == 0 : isKey;
                const std::uint16_t expected = transparent ? 0xF810 : RgbToRgb565(p[0], p[1], p[2]);
                // Sprite rows follow each other without padding, hence 13 as the stride.
                EXPECT_EQ(sprite.pixels[y * 13 + x], expected) << c.name << " " << x << "," << y;
            }
        }
    }
    SoftSprite missing;
    EXPECT_FALSE(missing.LoadFromFile("none.png", qvxtest::kDefaultKey, nullptr));
    EXPECT_TRUE(missing.IsEmpty());
}

// Rows of 7 pixels need padding; ImageMagick reads what the writer wrote.
TEST(SpriteFiles, BmpFilesReadBackInImageMagick) {
    SoftSprite sprite;
    // The largest values are 219, 201 and 223, so none of them wraps in its byte.
    qvxtest::MakeSprite(sprite, 7, 5, [](int x, int y) {
        return qvxtest::Rgba{std::uint8_t(x * 36 + 3), std::uint8_t(y * 50 + 1), std::uint8_t(x * y * 9 + 7), 255};
    });
    ASSERT_EQ(sprite.WriteBmp("sprite.bmp"), 1);
    const std::string bytes = qvxtest::ReadBytes("sprite.bmp");
    // 54 header bytes, then 5 rows of 7 * 3 = 21 bytes, each padded to 24 because BMP rows are
    // multiples of 4 bytes: 174 in all.
    EXPECT_EQ(bytes.size(), 54u + 24u * 5u);
    Picture read;
    ASSERT_TRUE(qvxtest::ImageMagickDecode("sprite.bmp", read));
    // Compared with the stored 565 pixels, not the colours given above, since packing has already
    // dropped their low bits.
    EXPECT_TRUE(qvxtest::SamePixels(PictureOf565(sprite.pixels, 7, 5), read, 0, "sprite-bmp"));
    EXPECT_EQ(sprite.WriteBmp(nullptr), 0);
    EXPECT_EQ(sprite.WriteBmp("no-such-folder/sprite.bmp"), 0);
}

TEST_F(OpenScreen, AGrabWrittenAsBmp) {
    for (int y = 0; y < 240; ++y) {
        // The sum reaches 275292 and the cast keeps its low 16 bits. Neighbours still differ, by
        // 131 across and 977 down, so a grab that is off by one column or row shows.
        for (int x = 0; x < 320; ++x) Pixel(x, y) = static_cast<std::uint16_t>(x * 131 + y * 977);
    }
    SoftSprite grab;
    grab.GrabFromScreen(100, 50, 90, 56, 0x8000FF);  // 10 x 6 from (100, 50)
    ASSERT_EQ(grab.WriteBmp("grab.bmp"), 1);
    Picture read;
    ASSERT_TRUE(qvxtest::ImageMagickDecode("grab.bmp", read));
    std::vector<std::uint16_t> expected;
    for (int y = 50; y < 56; ++y) {
        // The far corner (110, 56) lies outside the grab, so the loops stop before it.
        for (int x = 100; x < 110; ++x) expected.push_back(Pixel(x, y));
    }
    EXPECT_TRUE(qvxtest::SamePixels(PictureOf565(expected.data(), 10, 6), read, 0, "grab-bmp"));
}

}  // namespace
