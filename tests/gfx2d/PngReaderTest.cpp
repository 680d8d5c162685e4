// RgbaImage::ReadPng and its steps over PNG files that libpng wrote, checked
// against libpng's own simplified decoder, and over a corpus of bad files.
#include <gtest/gtest.h>
#include <png.h>

#include <climits>
#include <cstring>

#include "BmpTestFiles.h"
#include "ImageTestSupport.h"
#include "PngTestFiles.h"
#include "gfx2d/media/ImageFiles.h"
#include "gfx2d/media/RgbaImage.h"
#include "runtime/FilesTestSupport.h"

namespace {

using qvxtest::Picture;

// Checks the PNG reader from two sides: files written from a pattern picture must decode to known
// pixels, and damaged or oversized files must be refused with the image left alone. WriteCase
// turns a table row into a file and Expected supplies the pixels to compare it with. BaseRawPng
// gives a valid file in parts, which the corpus, size and palette tests alter before assembling
// it. The header, rows and end steps are free functions that share one open read between calls, so
// a test that calls them directly finishes with EndPngRead.
constexpr std::int32_t kWidth = 13;
constexpr std::int32_t kHeight = 6;

struct PngCase {
    const char* label;
    int bitDepth;
    int colourType;
    // For a palette this is a count of tRNS entries, for grey and RGB a mere switch: any value but
    // 0 selects the same transparent colour.
    int transparency;  // 0 none; palette: entries with tRNS alpha; grey / RGB: a transparent colour
    bool interlaced;
    bool loads;
    // False for grey, which stays at one channel, and for files whose tRNS becomes a fourth
    // channel. There a read with a key must give the same pixels as a read without one.
    bool keyApplies;  // three channels after the transforms
};

// Other tests pick rows by position: row 1 is their plain RGB file, and the header test lists
// seven indices. Add new rows at the end, or those numbers point at other cases.
const PngCase kPngCases[] = {
    {"RGBA", 8, PNG_COLOR_TYPE_RGB_ALPHA, 0, false, true, false},
    {"RGB", 8, PNG_COLOR_TYPE_RGB, 0, false, true, true},
    {"RGB interlaced", 8, PNG_COLOR_TYPE_RGB, 0, true, true, true},
    {"RGB with a transparent colour", 8, PNG_COLOR_TYPE_RGB, 1, false, true, false},
    {"RGB 16-bit", 16, PNG_COLOR_TYPE_RGB, 0, false, true, true},
    {"RGBA 16-bit", 16, PNG_COLOR_TYPE_RGB_ALPHA, 0, false, true, false},
    {"grey 8-bit", 8, PNG_COLOR_TYPE_GRAY, 0, false, true, false},
    {"grey 4-bit", 4, PNG_COLOR_TYPE_GRAY, 0, false, true, false},
    {"grey 2-bit", 2, PNG_COLOR_TYPE_GRAY, 0, false, true, false},
    {"grey 1-bit", 1, PNG_COLOR_TYPE_GRAY, 0, false, true, false},
    {"grey 16-bit", 16, PNG_COLOR_TYPE_GRAY, 0, false, true, false},
    {"palette 8-bit", 8, PNG_COLOR_TYPE_PALETTE, 0, false, true, true},
    {"palette 4-bit", 4, PNG_COLOR_TYPE_PALETTE, 0, false, true, true},
    {"palette 2-bit interlaced", 2, PNG_COLOR_TYPE_PALETTE, 0, true, true, true},
    {"palette 1-bit", 1, PNG_COLOR_TYPE_PALETTE, 0, false, true, true},
    {"palette 8-bit with tRNS", 8, PNG_COLOR_TYPE_PALETTE, 5, false, true, false},
    {"palette 4-bit with tRNS", 4, PNG_COLOR_TYPE_PALETTE, 16, false, true, false},
    {"grey with alpha", 8, PNG_COLOR_TYPE_GRAY_ALPHA, 0, false, false, false},
    {"grey with a transparent value", 8, PNG_COLOR_TYPE_GRAY, 1, false, false, false},
};

// Packs samples of `depth` bits, most significant first, in rows of width x perPixel.
std::vector<std::uint8_t> Pack(const std::vector<int>& samples, int depth, int perRow) {
    std::vector<std::uint8_t> packed;
    // Rounds up to whole bytes, because each PNG row starts on a byte boundary. Thirteen 1-bit
    // samples take (13 + 7) / 8 = 2 bytes, and thirteen 4-bit samples take (52 + 7) / 8 = 7, with
    // the unused low bits left 0.
    const std::size_t rowBytes = (std::size_t(perRow) * depth + 7) / 8;
    for (std::size_t start = 0; start < samples.size(); start += perRow) {
        std::vector<std::uint8_t> row(rowBytes, 0);
        for (int i = 0; i < perRow; ++i) {
            const int value = samples[start + i];
            if (depth == 16) {
                // PNG stores 16-bit samples high byte first.
                row[i * 2] = static_cast<std::uint8_t>(value >> 8);
                row[i * 2 + 1] = static_cast<std::uint8_t>(value);
            } else {
                const std::size_t bit = std::size_t(i) * depth;
                // At 4 bits, sample 0 shifts by 8 - 4 - 0 = 4 into the high half and sample 1 by 8
                // - 4 - 4 = 0 into the low half. At 8 bits the shift is 0 throughout. The samples
                // must already fit in the depth, or they would spill into their neighbours' bits.
                row[bit / 8] |= static_cast<std::uint8_t>(value << (8 - depth - bit % 8));
            }
        }
        packed.insert(packed.end(), row.begin(), row.end());
    }
    return packed;
}

// Writes the case's file from the pattern picture with libpng.
void WriteCase(const PngCase& c, const std::string& path) {
    const Picture source = qvxtest::PatternPicture(kWidth, kHeight, true);
    const int maxSample = (1 << c.bitDepth) - 1;
    // 8-bit values v are stored as v x 257 at 16 bits, whose high byte is v.
    auto scale = [&](int v) { return c.bitDepth == 16 ? v * 257 : v >> (8 - c.bitDepth); };
    std::vector<int> samples;
    std::vector<std::uint8_t> palette, transparency;
    int perPixel = 1;
    for (std::int32_t y = 0; y < kHeight; ++y) {
        for (std::int32_t x = 0; x < kWidth; ++x) {
            const std::uint8_t* p = &source.rgba[(std::size_t(y) * kWidth + x) * 4];
            switch (c.colourType) {
                // Grey takes the red byte alone, and Expected relies on that for the 16-bit case.
                // A red of 200 is stored as 12 at 4 bits, 3 at 2 bits, 1 at 1 bit and 51400 at 16
                // bits.
                case PNG_COLOR_TYPE_GRAY: samples.push_back(scale(p[0])); break;
                case PNG_COLOR_TYPE_GRAY_ALPHA:
                    // Stored unscaled, so this branch suits 8-bit grey with alpha, the one depth
                    // the table has for it.
                    samples.insert(samples.end(), {p[0], p[3]});
                    perPixel = 2;
                    break;
                case PNG_COLOR_TYPE_RGB:
                    samples.insert(samples.end(), {scale(p[0]), scale(p[1]), scale(p[2])});
                    perPixel = 3;
                    break;
                case PNG_COLOR_TYPE_RGB_ALPHA:
                    samples.insert(samples.end(), {scale(p[0]), scale(p[1]), scale(p[2]), scale(p[3])});
                    perPixel = 4;
                    break;
                // Palette samples are indices, not colours; the last argument is the number of
                // palette entries, 2 at 1 bit and 256 at 8 bits.
                default: samples.push_back(qvxtest::PixelIndex(x, y, maxSample + 1)); break;
            }
        }
    }
    if (c.colourType == PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i <= maxSample; ++i) {
            auto rgb = qvxtest::PaletteColour(i);
            // Entry 1 exists even in the two-entry palette of the 1-bit case, so each palette
            // depth has the key colour in its table.
            if (i == 1) rgb = {255, 0, 128};  // the default key colour
            palette.insert(palette.end(), rgb.begin(), rgb.end());
        }
        // Alpha rises in steps of 60 and wraps at 256: entries 0 to 4 get 0, 60, 120, 180 and 240,
        // entry 5 gets 300 - 256 = 44. Entries past the end of tRNS count as opaque, which the
        // 8-bit case with five values relies on.
        for (int i = 0; i < c.transparency; ++i) transparency.push_back(static_cast<std::uint8_t>(i * 60));
    } else if (c.transparency != 0) {
        transparency = {255, 0, 128};  // the key colour's pixels become transparent
    }
    // A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_TRUE(qvxtest::LibpngWrite(path, kWidth, kHeight, c.bitDepth, c.colourType,
                                     Pack(samples, c.bitDepth, kWidth * perPixel), palette, transparency,
                                     c.interlaced));
}

// libpng's own decode; for 16-bit files (which that decoder takes as linear
// light) the 8-bit values the file was made from.
Picture Expected(const PngCase& c, const std::string& path) {
    Picture expected;
    if (c.bitDepth == 16) {
        expected = qvxtest::PatternPicture(kWidth, kHeight, true);
        for (std::size_t i = 0; i < expected.rgba.size(); i += 4) {
            // The file held just the red sample, so a grey picture repeats it in green and blue.
            if (c.colourType == PNG_COLOR_TYPE_GRAY) expected.rgba[i + 1] = expected.rgba[i + 2] = expected.rgba[i];
            // RGB and grey files at 16 bits carry no alpha here, so the pattern's own alpha gives
            // way to 255.
            if (c.colourType != PNG_COLOR_TYPE_RGB_ALPHA) expected.rgba[i + 3] = 255;
        }
    } else {
        // EXPECT rather than ASSERT, because an ASSERT cannot stand in a function that returns a
        // value.
        EXPECT_TRUE(qvxtest::LibpngRead(path, expected));
    }
    return expected;
}

TEST(PngReader, ReadsWhatLibpngDecodesWithTheKeyOnlyWhereThereIsNoAlpha) {
    for (const PngCase& c : kPngCases) {
        SCOPED_TRACE(c.label);
        WriteCase(c, "case.png");
        RgbaImage image;
        ::testing::internal::CaptureStdout();
        const bool loaded = image.ReadPng("case.png", kNoKeyColour);
        // Reading must print nothing, and that includes the two cases that are refused.
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        ASSERT_EQ(loaded, c.loads);
        // Grey with alpha and grey with a transparent value end here: being refused is their whole
        // expectation.
        if (!c.loads) continue;
        const Picture expected = Expected(c, "case.png");
        EXPECT_TRUE(qvxtest::SamePixels(expected, qvxtest::PictureOf(image), 0, "no-key"));

        // Reads into the image that already holds the picture without a key, so this also covers
        // replacing an earlier picture of the same size.
        ASSERT_TRUE(image.ReadPng("case.png", qvxtest::kDefaultKey));
        EXPECT_TRUE(qvxtest::SamePixels(c.keyApplies ? qvxtest::WithKeyCleared(expected) : expected,
                                        qvxtest::PictureOf(image), 0, "key"));

        // The same bytes again under a memory file's name, into a fresh image, so that pixels left
        // over from the disk reads cannot make the comparison pass.
        qvxtest::LiveMemoryFile memory(qvxtest::ReadBytes("case.png"));
        RgbaImage fromMemory;
        ASSERT_TRUE(fromMemory.ReadPng(memory.Name(), kNoKeyColour));
        EXPECT_TRUE(qvxtest::SamePixels(expected, qvxtest::PictureOf(fromMemory), 0, "memory"));
    }
}

TEST(PngReader, TheHeaderStepReportsSizesAfterTheTransforms) {
    struct HeaderCase {
        int index;  // into kPngCases
        std::int32_t channels;
    } const cases[] = {{0, 4}, {1, 3}, {3, 4}, {4, 3}, {8, 1}, {11, 3}, {15, 4}};
    for (const HeaderCase& h : cases) {
        const PngCase& c = kPngCases[h.index];
        SCOPED_TRACE(c.label);
        WriteCase(c, "header.png");
        std::int32_t width = 0, height = 0, rowBytes = 0, channels = 0;
        ASSERT_TRUE(ReadPngHeader("header.png", width, height, rowBytes, channels));
        EXPECT_EQ(width, kWidth);
        EXPECT_EQ(height, kHeight);
        EXPECT_EQ(channels, h.channels);
        // Sizes count 8-bit samples after expansion, not the packed bytes in the file. The 2-bit
        // grey row is 13 bytes here though it packs into 4, and the 16-bit RGB row is 39 though
        // the file holds 78.
        EXPECT_EQ(rowBytes, kWidth * h.channels);
        std::vector<std::uint8_t> buffer(std::size_t(height) * rowBytes);
        // The row pointers start out null; the rows step has to fill them in.
        std::vector<std::uint8_t*> rows(static_cast<std::size_t>(height));
        EXPECT_TRUE(ReadPngRows(buffer.data(), rows.data()));
        // Rows must lie in the caller's buffer top row first and without gaps, so row 2 begins two
        // row lengths in.
        EXPECT_EQ(rows[2], buffer.data() + 2 * rowBytes);
        EndPngRead();
    }
    // A new header step drops a read left open.
    std::int32_t width = 0, height = 0, rowBytes = 0, channels = 0;
    ASSERT_TRUE(ReadPngHeader("header.png", width, height, rowBytes, channels));
    ASSERT_TRUE(ReadPngHeader("header.png", width, height, rowBytes, channels));
    // The second call finds no read open and must do no harm.
    EndPngRead();
    EndPngRead();
}

// A valid 13 x 6 RGB file, assembled chunk by chunk.
qvxtest::RawPng BaseRawPng() {
    qvxtest::RawPng png;
    png.width = kWidth;
    png.height = kHeight;
    const Picture source = qvxtest::PatternPicture(kWidth, kHeight, false);
    for (std::int32_t y = 0; y < kHeight; ++y) {
        // Filter type 0 means the bytes that follow are the plain samples. Each row is 1 + 13 x 3
        // = 40 bytes, 240 in all.
        png.rows += '\0';
        for (std::int32_t x = 0; x < kWidth; ++x) {
            // Takes three of the four bytes of each pixel, dropping alpha.
            png.rows.append(reinterpret_cast<const char*>(&source.rgba[(y * kWidth + x) * 4]), 3);
        }
    }
    return png;
}

// The bad-file corpus; each entry is a whole file.
std::vector<std::pair<std::string, std::string>> BadPngs() {
    std::vector<std::pair<std::string, std::string>> files;
    const qvxtest::RawPng base = BaseRawPng();
    const std::string good = qvxtest::AssemblePng(base);
    const std::size_t idat = qvxtest::FindChunk(good, "IDAT");
    // The cuts fall at structural borders and inside chunks: 8 is the bare signature, 16 is where
    // the IHDR data starts, 29 is just before its checksum and 33 is the end of IHDR. The last two
    // drop the IEND chunk and one byte of its checksum.
    for (std::size_t keep : {std::size_t(0), std::size_t(3), std::size_t(8), std::size_t(16), std::size_t(29),
                             std::size_t(33), idat + 8, idat + 20, good.size() - 12, good.size() - 1}) {
        files.emplace_back("cut at " + std::to_string(keep), good.substr(0, keep));
    }
    auto patched = [&](const char* label, std::size_t at, const std::string& bytes, bool fixCrc) {
        std::string file = good;
        // Overwrites in place with the same number of bytes, so the offsets of everything behind
        // the patch stay valid.
        file.replace(at, bytes.size(), bytes);
        // With the checksum made right again, the reader meets the bad field itself instead of
        // stopping at a checksum error. A patch before IDAT lies in IHDR, whose chunk starts at 8,
        // right after the signature.
        if (fixCrc) qvxtest::FixChunkCrc(file, at < idat ? 8 : idat);
        files.emplace_back(label, file);
    };
    patched("first byte not 0x89", 0, "x", false);
    patched("signature PNX", 1, "PNX", false);
    patched("signature with LF turned into CRLF", 6, "\r\n", false);
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    patched("width 0", 16, std::string("\0\0\0\0", 4), true);
    patched("width 40000", 16, std::string("\0\0\x9c\x40", 4), true);
    patched("width 2^31", 16, std::string("\x80\0\0\0", 4), true);
    patched("height 2^31 - 1", 20, std::string("\x7f\xff\xff\xff", 4), true);
    // Each side is within 32767, but 30000 x 30000 x 4 is 3.6 billion bytes, past 2^31 - 1.
    patched("30000 x 30000", 16, std::string("\0\0\x75\x30\0\0\x75\x30", 8), true);
    patched("bit depth 3", 24, "\x03", true);
    patched("colour type 5", 25, "\x05", true);
    patched("interlace method 2", 28, "\x02", true);
    patched("IHDR checksum wrong", 29, "\xde", false);
    patched("zlib header damaged", idat + 8, std::string("\x00\x00", 2), true);
    patched("deflate data damaged", idat + 12, std::string("\xff\xff\xff\xff\xff\xff", 6), true);
    patched("IDAT checksum wrong", good.size() - 12 - 4, "\x01\x02", false);  // IEND is the last 12 bytes
    patched("IDAT length beyond the file", idat, std::string("\x7f\xff\xff\xf0", 4), false);

    qvxtest::RawPng raw = base;
    // Half of the 240 bytes is three complete rows of the six the header promises.
    raw.rows.resize(raw.rows.size() / 2);
    files.emplace_back("too little image data", qvxtest::AssemblePng(raw));
    raw = base;
    // PNG defines filter types 0 to 4.
    raw.rows[0] = 5;
    files.emplace_back("filter type 5", qvxtest::AssemblePng(raw));
    raw = base;
    raw.rows.clear();
    files.emplace_back("empty image data", qvxtest::AssemblePng(raw));
    raw = base;
    raw.colourType = PNG_COLOR_TYPE_PALETTE;
    // One index byte per pixel plus the filter byte gives 14 x 6 = 84 bytes, the length a palette
    // image of this size needs.
    raw.rows.resize(std::size_t(kWidth + 1) * kHeight);
    files.emplace_back("palette image without PLTE", qvxtest::AssemblePng(raw));
    // Keeps the palette type set just above, so the fault is now the count: a PLTE chunk holds at
    // most 256 entries.
    raw.palette.assign(300 * 3, 7);
    files.emplace_back("PLTE of 300 entries", qvxtest::AssemblePng(raw));
    files.emplace_back("only the signature", std::string("\x89PNG\r\n\x1a\n", 8));
    files.emplace_back("signature and IEND", std::string("\x89PNG\r\n\x1a\n", 8) + qvxtest::ChunkOf("IEND", ""));
    return files;
}

TEST(PngReader, BadFilesFailAndLeaveTheImageAsItWas) {
    const PngCase& rgb = kPngCases[1];
    WriteCase(rgb, "good.png");
    RgbaImage image;
    ASSERT_TRUE(image.ReadPng("good.png", kNoKeyColour));
    // A copy of the good picture; the same image object then goes through the whole corpus, so
    // damage from one entry would show.
    const Picture before = qvxtest::PictureOf(image);
    for (const auto& [label, bytes] : BadPngs()) {
        SCOPED_TRACE(label);
        qvxtest::WriteBytes("bad.png", bytes);
        EXPECT_FALSE(image.ReadPng("bad.png", kNoKeyColour));
        qvxtest::LiveMemoryFile memory(bytes);
        EXPECT_FALSE(image.ReadPng(memory.Name(), kNoKeyColour));
        EXPECT_TRUE(qvxtest::SamePixels(before, qvxtest::PictureOf(image), 0, "untouched"));
        // 13 x 6 x 4 = 312 bytes: a refused file must not have made the buffer grow either.
        EXPECT_EQ(image.capacity, kWidth * kHeight * 4);
    }
    // The read state is whole again after every failure.
    RgbaImage after;
    EXPECT_TRUE(after.ReadPng("good.png", kNoKeyColour));
}

// The header step refuses what no image may hold, before its caller sizes the
// row buffer from the header: sides up to 32767 and at most 2^31 - 1 RGBA
// bytes, whatever the file's data. The accepted headers here come with far too
// little data for their sizes, which only decoding finds.
TEST(PngReader, TheHeaderStepRefusesSizesNoImageMayHave) {
    // 23170 x 23170 x 4 is 2147395600, just under 2^31 - 1 = 2147483647, while one more column
    // gives 2147488280. For 65536 x 65536 the pixel count is 2^32, which would wrap to 0 in 32
    // bits.
    const struct {
        std::uint32_t width, height;
        bool accepted;
    } cases[] = {{30000, 30000, false}, {23170, 23170, true}, {23171, 23170, false}, {32767, 1, true},
                 {32768, 1, false},     {1, 32768, false},    {65536, 65536, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        qvxtest::RawPng raw = BaseRawPng();
        raw.width = c.width;
        raw.height = c.height;
        qvxtest::WriteBytes("sizes.png", qvxtest::AssemblePng(raw));
        std::int32_t width = 0, height = 0, rowBytes = 0, channels = 0;
        EXPECT_EQ(ReadPngHeader("sizes.png", width, height, rowBytes, channels), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(std::int64_t{rowBytes}, std::int64_t{c.width} * 3);
        }
        // Runs after refused headers as well, so ending must be harmless when the header step
        // failed.
        EndPngRead();
    }
}

TEST(PngReader, IndicesBeyondThePaletteNeverReadOutsideIt) {
    qvxtest::RawPng raw = BaseRawPng();
    raw.colourType = PNG_COLOR_TYPE_PALETTE;
    raw.palette = {10, 20, 30, 40, 50, 60};
    raw.rows.clear();
    for (std::int32_t y = 0; y < kHeight; ++y) {
        raw.rows += '\0';
        // Even columns use entry 1, the last of the two in the palette; odd columns use 200, far
        // beyond it.
        for (std::int32_t x = 0; x < kWidth; ++x) raw.rows += static_cast<char>(x % 2 == 0 ? 1 : 200);
    }
    qvxtest::WriteBytes("indices.png", qvxtest::AssemblePng(raw));
    Picture reference;
    const bool libpngLoads = qvxtest::LibpngRead("indices.png", reference);
    RgbaImage image;
    // Whether such a file loads is left to the libpng in use: the reader has to agree with the
    // reference decoder either way.
    ASSERT_EQ(image.ReadPng("indices.png", kNoKeyColour), libpngLoads);
    if (libpngLoads) {
        const std::uint8_t inside[4] = {40, 50, 60, 255};
        EXPECT_EQ(std::memcmp(image.pixels.get(), inside, 4), 0);
        // The second pixel has index 200 and must come out as opaque black, not as whatever lies
        // behind the palette in memory.
        const std::uint8_t beyond[4] = {0, 0, 0, 255};
        EXPECT_EQ(std::memcmp(image.pixels.get() + 4, beyond, 4), 0);
    }
}

TEST(PngReader, SecondToFourthBytesDecideWhetherLibpngIsAsked) {
    // Not "PNG": refused before libpng, so even a BMP's bytes are no PNG.
    qvxtest::WriteBytes("text.png", "just text, long enough");
    RgbaImage image;
    EXPECT_FALSE(image.ReadPng("text.png", kNoKeyColour));
    EXPECT_FALSE(image.ReadPng("missing.png", kNoKeyColour));
    EXPECT_FALSE(image.ReadPng("mem://00000010.7fffffff", kNoKeyColour));
    // Three bytes: the second and third match, but there is no fourth to compare.
    qvxtest::WriteBytes("short.png", "xPN");
    EXPECT_FALSE(image.ReadPng("short.png", kNoKeyColour));
}

TEST(PngReader, TheSizeLimitAppliesBeforeDecoding) {
    WriteCase(kPngCases[1], "limit.png");
    RgbaImage image;
    // The limit of 12 is one below the width of 13, while the height of 6 would pass.
    SetImageSideLimit(kWidth - 1);
    EXPECT_FALSE(image.ReadPng("limit.png", kNoKeyColour));
    // The limit is not part of the image and would carry over into later tests in the same
    // process. Reading the same file again shows that the limit alone caused the refusal.
    SetImageSideLimit(kMaxImageSide);
    EXPECT_TRUE(image.ReadPng("limit.png", kNoKeyColour));
}

}  // namespace
