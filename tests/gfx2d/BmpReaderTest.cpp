// RgbaImage::ReadBmp over files built from the BMP layout: depths, row
// padding, directions, palettes, key colours, sizing and a corpus of bad files.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "BmpTestFiles.h"
#include "ImageTestSupport.h"
#include "gfx2d/media/RgbaImage.h"
#include "runtime/FilesTestSupport.h"

namespace {

using qvxtest::BmpLayoutSpec;
using qvxtest::Picture;

// Runs RgbaImage::ReadBmp over BMP files that BuildBmp assembles in memory, and compares the
// pixels with the picture BuildBmp returns beside the bytes. Two tables drive the broad tests: one
// of layouts that must load, one of single changes to a valid file that must fail and leave the
// image empty. Both send the same bytes through a disk file and a memory file. The other tests
// cover key colours, buffer reuse and the side limit, which is shared state that the fixture puts
// back after each test.
struct GoodBmp {
    const char* label;
    BmpLayoutSpec spec;
    int indices;            // indexed depths: how many index values the pixels use
    std::size_t fileBytes;  // 0: not checked
};

// Sizes are header, palette, then padded rows. Width 5 at 24 bits needs 15 bytes, padded to 16.
// The pixels start at 54 = 14 + 40 without a palette, at 118 = 54 + 16 * 4 with 16 entries, and at
// 32 = 14 + 12 + 2 * 3 with a 12-byte header, whose entries take 3 bytes.
const GoodBmp kGoodBmps[] = {
    {"24-bit width 5: rows of 16 bytes", {40, 24, 5, 3, 0, -1}, 0, 54 + 16 * 3},
    {"24-bit top-down", {40, 24, 5, -3, 0, -1}, 0, 54 + 16 * 3},
    {"32-bit, fourth byte ignored", {40, 32, 4, 2, 0, -1}, 0, 54 + 16 * 2},
    {"1-bit width 9: rows of 4 bytes", {40, 1, 9, 3, 2, -1}, 2, 62 + 4 * 3},
    {"4-bit width 9: rows of 8 bytes", {40, 4, 9, 3, 16, -1}, 16, 118 + 8 * 3},
    {"8-bit with offset 1078: 256 entries", {40, 8, 3, 2, 256, -1}, 256, 1078 + 4 * 2},
    {"8-bit top-down", {40, 8, 6, -4, 256, -1}, 256, 0},
    {"12-byte header, 24-bit", {12, 24, 5, 2, 0, -1}, 0, 26 + 16 * 2},
    {"12-byte header, 8-bit", {12, 8, 7, 3, 256, -1}, 256, 0},
    {"12-byte header, 4-bit", {12, 4, 5, 3, 16, -1}, 16, 0},
    {"12-byte header, 1-bit (palette area of 6 bytes)", {12, 1, 9, 2, 2, -1}, 2, 32 + 4 * 2},
    {"indices beyond a 3-entry palette read as black", {40, 4, 9, 2, 3, -1}, 16, 0},
    {"8-bit, 300 entries in the file: 256 kept, data at the offset", {40, 8, 5, 2, 300, -1}, 256, 0},
    {"24-bit with a gap before the data", {40, 24, 3, 2, 0, 80}, 0, 80 + 12 * 2},
};

class BmpReader : public ::testing::Test {
protected:
    // The side limit outlives a test, so a lowered one would make later reads fail.
    void TearDown() override { SetImageSideLimit(kMaxImageSide); }
};

TEST_F(BmpReader, ReadsEveryAcceptedLayoutFromDiskAndMemory) {
    // BuildBmp reads the source at the file's own coordinates without a bounds check, so 9 x 4 has
    // to cover every direct-colour case; indexed cases ignore it.
    const Picture source = qvxtest::PatternPicture(9, 4, false);
    for (const GoodBmp& c : kGoodBmps) {
        SCOPED_TRACE(c.label);
        Picture expected;
        const std::string bytes = qvxtest::BuildBmp(c.spec, source, c.indices, expected);
        if (c.fileBytes != 0) {
            EXPECT_EQ(bytes.size(), c.fileBytes);
        }
        qvxtest::WriteBytes("case.bmp", bytes);
        RgbaImage fromDisk;
        ASSERT_TRUE(fromDisk.ReadBmp("case.bmp", kNoKeyColour));
        EXPECT_TRUE(qvxtest::SamePixels(expected, qvxtest::PictureOf(fromDisk), 0, "disk"));

        qvxtest::LiveMemoryFile memory(bytes);
        RgbaImage fromMemory;
        ASSERT_TRUE(fromMemory.ReadBmp(memory.Name(), kNoKeyColour));
        EXPECT_TRUE(qvxtest::SamePixels(expected, qvxtest::PictureOf(fromMemory), 0, "memory"));
    }
}

TEST_F(BmpReader, PixelsOfTheKeyColourBecomeTransparentBlack) {
    const Picture source = qvxtest::PatternPicture(11, 5, false);
    Picture expected;
    qvxtest::WriteBytes("key.bmp", qvxtest::BuildBmp({40, 24, 11, 5, 0, -1}, source, 0, expected));
    // A key holds red in the low byte, then green, then blue. 0x7F8000FF still clears, so the top
    // byte takes no part in the match, while 0x8000FE, one less in red, clears nothing.
    struct KeyCase {
        std::int32_t key;
        bool clears;
    } const cases[] = {{qvxtest::kDefaultKey, true}, {0x7F8000FF, true}, {kNoKeyColour, false}, {0x8000FE, false}};
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.key);
        RgbaImage image;
        ASSERT_TRUE(image.ReadBmp("key.bmp", c.key));
        EXPECT_TRUE(qvxtest::SamePixels(c.clears ? qvxtest::WithKeyCleared(expected) : expected,
                                        qvxtest::PictureOf(image), 0, "key"));
    }
}

TEST_F(BmpReader, KeyColourAppliesToPaletteColoursToo) {
    Picture expected;
    // The empty source is enough because 4-bit pixels come from PixelIndex. Indices run to 15 but
    // the palette has 3 entries, so most of them fall beyond it.
    const std::string bytes = qvxtest::BuildBmp({40, 4, 9, 2, 3, -1}, {}, 16, expected);
    qvxtest::WriteBytes("palette.bmp", bytes);
    const auto entry = qvxtest::PaletteColour(1);
    // Entry 1 is (32, 248, 61), which packs to 0x3DF820.
    const std::int32_t key = entry[0] | entry[1] << 8 | entry[2] << 16;
    RgbaImage image;
    ASSERT_TRUE(image.ReadBmp("palette.bmp", key));
    for (std::size_t i = 0; i < expected.rgba.size(); i += 4) {
        // A match clears all four bytes, alpha included, as the reader is expected to do.
        if (std::memcmp(&expected.rgba[i], entry.data(), 3) == 0) std::memset(&expected.rgba[i], 0, 4);
    }
    EXPECT_TRUE(qvxtest::SamePixels(expected, qvxtest::PictureOf(image), 0, "palette-key"));
    // Key 0: the black of indices beyond the palette is the key as well.
    ASSERT_TRUE(image.ReadBmp("palette.bmp", 0));
    // Byte 3 * 4 + 3 is the alpha of pixel 3 in the top row; without the key it would be 255.
    EXPECT_EQ(image.pixels[3 * 4 + 3], 0) << "pixel (3, 0) uses index 3, beyond the palette";
}

TEST_F(BmpReader, SizingKeepsALargerBufferAndReplacesASmallerOne) {
    const Picture source = qvxtest::PatternPicture(9, 9, false);
    Picture expected;
    qvxtest::WriteBytes("big.bmp", qvxtest::BuildBmp({40, 24, 8, 4, 0, -1}, source, 0, expected));
    qvxtest::WriteBytes("small.bmp", qvxtest::BuildBmp({40, 24, 2, 2, 0, -1}, source, 0, expected));
    // Each BuildBmp call overwrites expected, so this file must be built last for the final
    // comparison to hold its picture.
    qvxtest::WriteBytes("bigger.bmp", qvxtest::BuildBmp({40, 24, 9, 9, 0, -1}, source, 0, expected));
    RgbaImage image;
    ASSERT_TRUE(image.ReadBmp("big.bmp", kNoKeyColour));
    // Capacity counts bytes: 8 x 4 pixels take 128. The 2 x 2 image needs only 16 and keeps that
    // buffer, while 9 x 9 needs 324 and forces a new one.
    EXPECT_EQ(image.capacity, 8 * 4 * 4);
    const std::uint8_t* buffer = image.pixels.get();
    ASSERT_TRUE(image.ReadBmp("small.bmp", kNoKeyColour));
    EXPECT_EQ(image.pixels.get(), buffer);
    EXPECT_EQ(image.capacity, 8 * 4 * 4);
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    ASSERT_TRUE(image.ReadBmp("bigger.bmp", kNoKeyColour));
    EXPECT_EQ(image.capacity, 9 * 9 * 4);
    EXPECT_TRUE(qvxtest::SamePixels(expected, qvxtest::PictureOf(image), 0, "bigger"));
}

TEST_F(BmpReader, SizesBeyondTheLimitFail) {
    const Picture source = qvxtest::PatternPicture(9, 4, false);
    Picture expected;
    qvxtest::WriteBytes("nine.bmp", qvxtest::BuildBmp({40, 24, 9, 4, 0, -1}, source, 0, expected));
    RgbaImage image;
    // The limit is inclusive: width 9 loads at limit 9 and fails at 8.
    SetImageSideLimit(9);
    EXPECT_TRUE(image.ReadBmp("nine.bmp", kNoKeyColour));
    SetImageSideLimit(8);
    EXPECT_FALSE(image.ReadBmp("nine.bmp", kNoKeyColour));
    SetImageSideLimit(100000);
    // A request above kMaxImageSide is cut down to it.
    EXPECT_EQ(ImageSideLimit(), kMaxImageSide);
}

// A valid 24-bit file of 8 x 4 pixels (rows of 24 bytes) changed one way.
struct BadBmp {
    const char* label;
    std::int64_t keepBytes;  // -1: the whole file
    std::size_t at;          // where value goes (with width bytes), when width is not 0
    int width;
    // Written low byte first. With width 8 at offset 18 it fills both the width and the height
    // field, the width in the low 32 bits.
    std::int64_t value;
    std::size_t zerosAfterHeader;  // inserted after the 54 header bytes
};

// The valid file has 54 + 4 * 24 = 150 bytes, with the data offset at 10, header size at 14, width
// at 18, height at 22 and bits per pixel at 28. 30000 x 30000 needs 3.6 billion bytes, more than a
// signed 32-bit count holds. 16384 x 16384 needs 2^30, which fits, so only the file's length can
// rule it out. Header size 108 gets 68 extra zeros, so that the header is complete and its size
// alone is the reason to fail.
const BadBmp kBadBmps[] = {
    {"empty file", 0, 0, 0, 0, 0},
    {"cut inside the signature", 1, 0, 0, 0, 0},
    {"cut after the signature", 2, 0, 0, 0, 0},
    {"cut inside the file header", 10, 0, 0, 0, 0},
    {"cut before the header size", 14, 0, 0, 0, 0},
    {"cut inside the info header", 30, 0, 0, 0, 0},
    {"cut one byte before the pixels", 53, 0, 0, 0, 0},
    {"cut after the header", 54, 0, 0, 0, 0},
    {"cut inside the first row", 60, 0, 0, 0, 0},
    {"last byte missing", 54 + 4 * 24 - 1, 0, 0, 0, 0},
    {"signature BN", -1, 1, 1, 'N', 0},
    {"signature mb", -1, 0, 2, 'm' | 'b' << 8, 0},
    {"header size 108", -1, 14, 4, 108, 68},
    {"header size 124", -1, 14, 4, 124, 0},
    {"header size 0", -1, 14, 4, 0, 0},
    {"header size 41", -1, 14, 4, 41, 0},
    {"width 0", -1, 18, 4, 0, 0},
    {"width -8", -1, 18, 4, -8, 0},
    {"width 40000", -1, 18, 4, 40000, 0},
    {"width 2^31 - 1", -1, 18, 4, INT32_MAX, 0},
    {"height 0", -1, 22, 4, 0, 0},
    {"height 40000", -1, 22, 4, 40000, 0},
    {"height -40000", -1, 22, 4, -40000, 0},
    {"height -2^31", -1, 22, 4, INT32_MIN, 0},
    {"30000 x 30000: too many bytes for the image", -1, 18, 8, 30000LL | 30000LL << 32, 0},
    {"16 bits per pixel", -1, 28, 2, 16, 0},
    {"2 bits per pixel", -1, 28, 2, 2, 0},
    {"0 bits per pixel", -1, 28, 2, 0, 0},
    {"8 bits per pixel without a palette", -1, 28, 2, 8, 0},
    {"1 bit per pixel without a palette", -1, 28, 2, 1, 0},
    {"pixel data offset far beyond the end", -1, 10, 4, 0xFFFFFFF0LL, 0},
    {"16384 x 16384: far more rows than the file holds", -1, 18, 8, 16384LL | 16384LL << 32, 0},
};

TEST_F(BmpReader, BadFilesFailAndEmptyTheImage) {
    const Picture source = qvxtest::PatternPicture(8, 4, false);
    Picture expected;
    const std::string good = qvxtest::BuildBmp({40, 24, 8, 4, 0, -1}, source, 0, expected);
    qvxtest::WriteBytes("good.bmp", good);
    for (const BadBmp& c : kBadBmps) {
        SCOPED_TRACE(c.label);
        std::string bytes = good;
        // Rows of the table that cut the file have width 0, so the patch below never writes past
        // the shortened end.
        if (c.keepBytes >= 0) bytes.resize(static_cast<std::size_t>(c.keepBytes));
        // 40000 is 0x9C40 and goes in as 40 9C 00 00; a negative value fills the upper bytes with
        // FF.
        for (int i = 0; i < c.width; ++i) bytes[c.at + i] = static_cast<char>(c.value >> (8 * i));
        if (c.zerosAfterHeader != 0) bytes.insert(54, c.zerosAfterHeader, '\0');
        qvxtest::WriteBytes("bad.bmp", bytes);

        RgbaImage image;
        // Loading a good file first gives the image a size and a buffer, so the checks below prove
        // that the failure released them rather than that they were never set.
        ASSERT_TRUE(image.ReadBmp("good.bmp", kNoKeyColour));
        EXPECT_FALSE(image.ReadBmp("bad.bmp", kNoKeyColour));
        EXPECT_EQ(image.width, 0);
        EXPECT_EQ(image.height, 0);
        EXPECT_EQ(image.capacity, 0);
        EXPECT_EQ(image.pixels, nullptr);
        // A memory file, as a pack entry is, fails alike: its rows are
        // checked against its length before anything is allocated.
        qvxtest::LiveMemoryFile memory(bytes);
        // The failed read above emptied the image, so it has to be filled again.
        ASSERT_TRUE(image.ReadBmp("good.bmp", kNoKeyColour));
        EXPECT_FALSE(image.ReadBmp(memory.Name(), kNoKeyColour));
        EXPECT_EQ(image.pixels, nullptr);
    }
}

TEST_F(BmpReader, MissingFilesAndUnknownMemoryNamesFail) {
    RgbaImage image;
    EXPECT_FALSE(image.ReadBmp("missing.bmp", kNoKeyColour));
    EXPECT_FALSE(image.ReadBmp("mem://00000010.7fffffff", kNoKeyColour));
    // "." names a directory, which some systems let a program open for reading, so the failure may
    // only show at the read.
    EXPECT_FALSE(image.ReadBmp(".", kNoKeyColour));
}

}  // namespace
