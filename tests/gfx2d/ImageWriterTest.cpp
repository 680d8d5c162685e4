// WriteImageFile, WritePngFile and WriteJpegFile, with what they wrote read
// back by libpng and libjpeg directly.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "ImageTestSupport.h"
#include "gfx2d/media/ImageFiles.h"
#include "gfx2d/media/RgbaImage.h"

namespace {

using qvxtest::Picture;

// The default sprite key colour (red 255, green 0, blue 128) as the key
// probe reports it from a framebuffer of 8 bits per channel.
constexpr std::uint32_t kKeyShown = 0xFF008000u;

// The picture as OpenGL reads it back: blue, green, red rows of rowLength
// pixels, bottom row first (or top row first with topDown), in rows rows.
std::vector<std::uint8_t> ReadBack(const Picture& picture, std::int32_t rowLength, std::int32_t rows, bool topDown) {
    // The filler value 0x33 marks everything outside the picture. A writer that confuses rowLength
    // with the picture width, or rows with its height, copies 0x33 bytes into the file and the
    // pixel comparison fails.
    std::vector<std::uint8_t> source(std::size_t(rowLength) * rows * 3, 0x33);
    for (std::int32_t y = 0; y < picture.height; ++y) {
        // Bottom-up, a 13 x 6 picture in 16 rows puts its top row in row 5 and its bottom row in
        // row 0, so rows 6 to 15 keep the filler. The spare rows follow the picture in memory in
        // both orders.
        const std::int32_t row = topDown ? y : picture.height - 1 - y;
        for (std::int32_t x = 0; x < picture.width; ++x) {
            const std::uint8_t* in = &picture.rgba[(std::size_t(y) * picture.width + x) * 4];
            std::uint8_t* out = &source[(std::size_t(row) * rowLength + x) * 3];
            // Red and blue change places and alpha is dropped, so a writer can learn about
            // transparency only from the key colour.
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    return source;
}

// Alpha 0 exactly where the picture shows the default key colour.
Picture WithKeyTransparent(Picture picture) {
    // Alpha is set for each pixel, not just cleared for the key, because the three-byte source
    // carries none and the expected result may hold only 0 or 255.
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
        const std::uint8_t* p = &picture.rgba[i];
        picture.rgba[i + 3] = p[0] == 255 && p[1] == 0 && p[2] == 128 ? 0 : 255;
    }
    return picture;
}

TEST(ImageWriter, TheNameChoosesTheFormat) {
    const Picture picture = qvxtest::PatternPicture(6, 4, false);
    const std::vector<std::uint8_t> source = ReadBack(picture, 6, 4, false);
    // The extension matches in either case. A bare "jpg" or "xjpg" still counts as JPEG without a
    // dot, while ".png" with nothing before it, "apng" and the longer "photo.jpeg" fall back to
    // BMP.
    struct NameCase {
        const char* name;
        const char* magic;
    } const cases[] = {
        {"shot.png", "\x89PNG"}, {"SHOT.PnG", "\x89PNG"}, {"a.jpg", "\xff\xd8\xff"}, {"B.JPG", "\xff\xd8\xff"},
        {"xjpg", "\xff\xd8\xff"}, {"jpg", "\xff\xd8\xff"},   {"photo.jpeg", "BM"},       {".png", "BM"},
        {"apng", "BM"},           {"x.bmp", "BM"},           {"ab", "BM"},               {"shot.pngx", "BM"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteImageFile(c.name, source.data(), 6, 4, 6, 4, false, kKeyShown));
        EXPECT_EQ(qvxtest::ReadBytes(c.name).substr(0, std::strlen(c.magic)), c.magic);
        // The handhelds write over a file whose name differs only in case.
        std::remove(c.name);
    }
}

TEST(ImageWriter, BmpHasTheFixedHeaderAndPaddedBottomUpRows) {
    const Picture picture = qvxtest::PatternPicture(320, 240, false);
    const std::vector<std::uint8_t> source = ReadBack(picture, 320, 240, false);
    ASSERT_TRUE(WriteImageFile("screen.bmp", source.data(), 320, 240, 320, 240, false, kKeyShown));
    const std::string file = qvxtest::ReadBytes("screen.bmp");
    // 320 pixels of 3 bytes make 960, already a multiple of four, so these rows need no padding;
    // the narrow picture further down covers the padded case.
    ASSERT_EQ(file.size(), 54u + 960u * 240u);
    // Each char goes through uint8_t first because char may be signed. The file size 230454 is
    // stored as 36 84 03 00 in hex, and a sign-extended 0x84 would set all the higher bits of the
    // sum.
    auto u32 = [&](std::size_t at) {
        return std::uint32_t(std::uint8_t(file[at])) | std::uint32_t(std::uint8_t(file[at + 1])) << 8 |
               std::uint32_t(std::uint8_t(file[at + 2])) << 16 | std::uint32_t(std::uint8_t(file[at + 3])) << 24;
    };
    auto u16 = [&](std::size_t at) {
        return std::uint32_t(std::uint8_t(file[at])) | std::uint32_t(std::uint8_t(file[at + 1])) << 8;
    };
    EXPECT_EQ(file.substr(0, 2), "BM");
    EXPECT_EQ(u32(2), 54u + 960u * 240u);
    EXPECT_EQ(u32(6), 0u);
    // Pixel data starts at 54: 14 bytes of file header plus the 40-byte info header whose own size
    // comes next. The positive height at offset 22 is what tells readers that the rows run
    // bottom-up.
    EXPECT_EQ(u32(10), 54u);
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(18), 320u);
    EXPECT_EQ(u32(22), 240u);
    EXPECT_EQ(u16(26), 1u);
    EXPECT_EQ(u16(28), 24u);
    EXPECT_EQ(u32(30), 0u);
    EXPECT_EQ(u32(34), 0u);
    EXPECT_EQ(u32(38), 10000u);
    EXPECT_EQ(u32(42), 10000u);
    EXPECT_EQ(u32(46), 0u);
    EXPECT_EQ(u32(50), 0u);
    // The first row in the file is the picture's bottom row.
    const std::uint8_t* bottomLeft = picture.rgba.data() + std::size_t(239) * 320 * 4;
    // File bytes are blue, green, red, while the picture holds red first, hence the reversed
    // indices.
    EXPECT_EQ(std::uint8_t(file[54]), bottomLeft[2]);
    EXPECT_EQ(std::uint8_t(file[55]), bottomLeft[1]);
    EXPECT_EQ(std::uint8_t(file[56]), bottomLeft[0]);

    const Picture narrow = qvxtest::PatternPicture(5, 3, false);
    const std::vector<std::uint8_t> narrowSource = ReadBack(narrow, 5, 3, false);
    ASSERT_TRUE(WriteImageFile("narrow.bmp", narrowSource.data(), 5, 3, 5, 3, false, kKeyShown));
    // Five pixels take 15 bytes and each row is padded to 16, so three rows add 48 bytes to the
    // headers.
    EXPECT_EQ(qvxtest::ReadBytes("narrow.bmp").size(), 54u + 16u * 3u);
}

// rowLength and rows count pixels, not bytes, and must be at least the picture's 13 and 6, or
// ReadBack would write past its buffer.
struct LayoutCase {
    const char* label;
    std::int32_t rowLength, rows;
    bool topDown;
};

// A 13 x 6 picture inside a 16 x 16 texture read back (bottom-up), inside a
// screen-sized top-down buffer (the handhelds), and packed exactly.
const LayoutCase kLayouts[] = {
    {"texture read-back", 16, 16, false},
    {"exact, bottom-up", 13, 6, false},
    {"top-down", 13, 6, true},
    {"top-down with longer rows", 20, 9, true},
};

TEST(ImageWriter, PngHoldsThePictureWithAlphaZeroWhereTheKeyShows) {
    const Picture picture = qvxtest::PatternPicture(13, 6, false);
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.label);
        const std::vector<std::uint8_t> source = ReadBack(picture, c.rowLength, c.rows, c.topDown);
        ASSERT_TRUE(WriteImageFile("sprite.png", source.data(), 13, 6, c.rowLength, c.rows, c.topDown, kKeyShown));
        Picture written;
        ASSERT_TRUE(qvxtest::LibpngRead("sprite.png", written));
        // Tolerance 0 also compares the colour under transparent pixels, so the key pixels must
        // keep 255, 0, 128 and lose only their alpha.
        EXPECT_TRUE(qvxtest::SamePixels(WithKeyTransparent(picture), written, 0, "png"));

        ASSERT_TRUE(WriteImageFile("sprite.bmp", source.data(), 13, 6, c.rowLength, c.rows, c.topDown, kKeyShown));
        RgbaImage bmp;
        // BMP output has no alpha, so the key colour itself must survive. Reading with
        // kNoKeyColour lets those pixels be compared as they were written.
        ASSERT_TRUE(bmp.ReadBmp("sprite.bmp", kNoKeyColour));
        EXPECT_TRUE(qvxtest::SamePixels(picture, qvxtest::PictureOf(bmp), 0, "bmp keeps the key colour"));
    }
    // Every pass overwrites sprite.png, so these header checks see the file of the last layout.
    qvxtest::PngFacts facts;
    ASSERT_TRUE(qvxtest::LibpngFacts("sprite.png", facts));
    EXPECT_EQ(facts.width, 13u);
    EXPECT_EQ(facts.height, 6u);
    EXPECT_EQ(facts.bitDepth, 8);
    // Colour type 6 is RGB with alpha. The PNG format allows a palette there only as a suggestion
    // for displays with few colours, and the check on paletteEntries pins that one of 256 entries
    // is written.
    EXPECT_EQ(facts.colourType, 6);
    EXPECT_EQ(facts.interlace, 0);
    EXPECT_EQ(facts.paletteEntries, 256);
}

TEST(ImageWriter, TheKeyIsTheColourTheScreenShows) {
    // A 16-bit framebuffer shows the key as red 248, green 0, blue 128.
    constexpr std::uint32_t kShown565 = 0xF8008000u;
    // Two pixels are planted: (1, 0) has the colour the probe reported, (2, 1) the exact default
    // key, which this screen could not show. Only the first may be treated as the key.
    Picture picture = qvxtest::PatternPicture(4, 2, false);
    const std::uint8_t shown[4] = {248, 0, 128, 255};
    const std::uint8_t exact[4] = {255, 0, 128, 255};
    std::memcpy(picture.At(1, 0), shown, 4);
    std::memcpy(picture.At(2, 1), exact, 4);
    const std::vector<std::uint8_t> source = ReadBack(picture, 4, 2, false);

    ASSERT_TRUE(WriteImageFile("key.bmp", source.data(), 4, 2, 4, 2, false, kShown565));
    RgbaImage bmp;
    ASSERT_TRUE(bmp.ReadBmp("key.bmp", kNoKeyColour));
    // The shown 248, 0, 128 is turned back into 255, 0, 128, so a later load with the default key
    // recognises it. Pixel (2, 1) lies at index 4 + 2 and already has that value.
    EXPECT_EQ(std::memcmp(bmp.pixels.get() + 1 * 4, exact, 4), 0) << "written as the default key colour";
    EXPECT_EQ(std::memcmp(bmp.pixels.get() + (4 + 2) * 4, exact, 4), 0);

    ASSERT_TRUE(WriteImageFile("key.png", source.data(), 4, 2, 4, 2, false, kShown565));
    Picture png;
    ASSERT_TRUE(qvxtest::LibpngRead("key.png", png));
    // In a PNG the match only clears alpha, with no colour replaced. The exact key at (2, 1)
    // differs from the shown one in red, 255 against 248, and therefore stays opaque.
    EXPECT_EQ(png.At(1, 0)[3], 0);
    EXPECT_EQ(std::memcmp(png.At(1, 0), shown, 3), 0) << "the colour stays";
    EXPECT_EQ(png.At(2, 1)[3], 255);
}

TEST(ImageWriter, JpegIsBaselineQuality80OfTheColours) {
    const Picture picture = qvxtest::PatternPicture(40, 24, false);
    // The buffer is larger than the picture both ways, so the encoder must skip 24 filler pixels
    // after each row and 8 spare rows.
    const std::vector<std::uint8_t> source = ReadBack(picture, 64, 32, false);
    ASSERT_TRUE(WriteImageFile("shot.jpg", source.data(), 40, 24, 64, 32, false, kKeyShown));
    qvxtest::JpegFacts facts;
    ASSERT_TRUE(qvxtest::LibjpegFacts("shot.jpg", facts));
    EXPECT_EQ(facts.components, 3);
    EXPECT_FALSE(facts.progressive);
    EXPECT_FALSE(facts.arithmetic);
    // Quality 80 scales the standard luminance table by 40%: 16 becomes 6.
    EXPECT_EQ(facts.firstLuminanceQuant, 6);

    // Against the same picture written by libjpeg itself at quality 80.
    ASSERT_TRUE(qvxtest::LibjpegWrite("reference.jpg", picture, false, 80));
    // Equal bytes are a stricter check than similar pixels: sampling, tables and header must all
    // match libjpeg's output, and the key colour must go in unchanged.
    EXPECT_EQ(qvxtest::ReadBytes("shot.jpg"), qvxtest::ReadBytes("reference.jpg"));
    Picture decoded;
    int components = 0;
    ASSERT_TRUE(qvxtest::LibjpegDecode("shot.jpg", true, decoded, components));
    EXPECT_EQ(decoded.width, 40);
    EXPECT_EQ(decoded.height, 24);
}

TEST(ImageWriter, RefusedNamesAndSizesWriteNothing) {
    const Picture picture = qvxtest::PatternPicture(4, 4, false);
    const std::vector<std::uint8_t> source = ReadBack(picture, 4, 4, false);
    for (const char* name : {"mem://00000030.00000001", "mem://00000030.00000001.png", "mem://00000030.00000001.jpg",
                             "no-such-folder/x.bmp", "no-such-folder/x.png", "no-such-folder/x.jpg"}) {
        // A failed BMP may print a message. It is captured and dropped to keep the test log
        // readable; the exact text is checked in the next test.
        SCOPED_TRACE(name);
        ::testing::internal::CaptureStdout();
        EXPECT_FALSE(WriteImageFile(name, source.data(), 4, 4, 4, 4, false, kKeyShown));
        ::testing::internal::GetCapturedStdout();
    }
    // Each entry breaks one rule: zero width, zero height, negative width, rows shorter than the
    // picture, fewer rows than the picture.
    struct SizeCase {
        std::int32_t width, height, rowLength, rows;
    } const sizes[] = {{0, 4, 4, 4}, {4, 0, 4, 4}, {-4, 4, 4, 4}, {4, 4, 3, 4}, {4, 4, 4, 3}};
    for (const char* name : {"size.bmp", "size.png", "size.jpg"}) {
        for (const SizeCase& s : sizes) {
            EXPECT_FALSE(WriteImageFile(name, source.data(), s.width, s.height, s.rowLength, s.rows, false, kKeyShown));
        }
        // Sizes have to be refused before output begins, as no bytes may be left under the name.
        EXPECT_EQ(qvxtest::ReadBytes(name), "");
    }
    // The direct writers are called without WriteImageFile in front, so they must reject an empty
    // size themselves.
    EXPECT_FALSE(WritePngFile("zero.png", picture.rgba.data(), 0, 4));
    EXPECT_FALSE(WriteJpegFile("zero.jpg", picture.rgba.data(), 4, 0));
}

#ifndef _WIN32
TEST(ImageWriter, TheHandheldsSayWhenABmpCannotBeCreated) {
    const std::vector<std::uint8_t> source(4 * 4 * 3, 0);
    ::testing::internal::CaptureStdout();
    // The size and buffer are valid here, which leaves the missing folder as the reason for the
    // failure.
    EXPECT_FALSE(WriteImageFile("no-such-folder/x.bmp", source.data(), 4, 4, 4, 4, false, kKeyShown));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "can't write to file: no-such-folder/x.bmp\n");
}
#endif

TEST(ImageWriter, WrittenFilesReadBackThroughTheReaders) {
    const Picture picture = qvxtest::PatternPicture(9, 7, true);
    ASSERT_TRUE(WritePngFile("round.png", picture.rgba.data(), 9, 7));
    RgbaImage png;
    // A key is passed, yet the picture must come back unchanged, key-coloured pixels included: a
    // file with its own alpha is not keyed again.
    ASSERT_TRUE(png.ReadPng("round.png", qvxtest::kDefaultKey));
    EXPECT_TRUE(qvxtest::SamePixels(picture, qvxtest::PictureOf(png), 0, "png keeps its alpha"));

    ASSERT_TRUE(WriteJpegFile("round.jpg", picture.rgba.data(), 9, 7));
    Picture reference;
    int components = 0;
    // JPEG loses detail, so the expected pixels come from libjpeg's decode of the same file
    // instead of the source. Fancy upsampling is off because ReadJpeg has to match the plain kind
    // exactly.
    ASSERT_TRUE(qvxtest::LibjpegDecode("round.jpg", false, reference, components));
    RgbaImage jpeg;
    ASSERT_TRUE(jpeg.ReadJpeg("round.jpg"));
    EXPECT_TRUE(qvxtest::SamePixels(reference, qvxtest::PictureOf(jpeg), 0, "jpeg"));
}

}  // namespace
