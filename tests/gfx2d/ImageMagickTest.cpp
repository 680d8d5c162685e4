// The readers against files that ImageMagick wrote, decoded by ImageMagick
// itself; the writers' files as ImageMagick reads them.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "ImageMagick.h"
#include "ImageTestSupport.h"
#include "gfx2d/media/ImageFiles.h"
#include "gfx2d/media/RgbaImage.h"

namespace {

using qvxtest::Picture;
using qvxtest::RunImageMagick;

// A width of 23 makes the row padding count: at 24 bits a BMP row holds 69 bytes padded to 72, at
// 1 bit 3 bytes padded to 4.
constexpr std::int32_t kWidth = 23;
constexpr std::int32_t kHeight = 17;

// JPEG keeps a smooth picture close; the readers' JPEG fixtures and the
// writer's JPEG use this one.
Picture SmoothPicture() {
    Picture smooth = qvxtest::PatternPicture(kWidth, kHeight, false);
    for (std::int32_t y = 0; y < kHeight; ++y) {
        for (std::int32_t x = 0; x < kWidth; ++x) {
            std::uint8_t* p = smooth.At(x, y);
            // No channel wraps round, which would put hard edges into the picture: red ends at
            // 220, green at 224, and blue falls from 200 to 64.
            p[0] = static_cast<std::uint8_t>(x * 10);
            p[1] = static_cast<std::uint8_t>(y * 14);
            p[2] = static_cast<std::uint8_t>(200 - x * 4 - y * 3);
        }
    }
    return smooth;
}

// Writes the source pictures afresh for each test, under fixed names in the current directory. The
// fixture table refers to them by these names, so a source renamed here must be renamed there.
class ImageMagick : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* program : {"convert", "identify", "compare"}) {
            // A failed assertion here ends SetUp, and the test body is then not run, so a machine
            // without the programs reports this message and not a string of pixel failures.
            ASSERT_EQ(RunImageMagick(program, "-version").status, 0)
                << "ImageMagick's " << program << " is a declared test dependency (package imagemagick)";
        }
        qvxtest::WriteNetpbm("source.ppm", qvxtest::PatternPicture(kWidth, kHeight, false), false);
        qvxtest::WriteNetpbm("source.pam", qvxtest::PatternPicture(kWidth, kHeight, true), true);
        qvxtest::WriteNetpbm("smooth.ppm", SmoothPicture(), false);
    }

    // The standard error is merged in so that a failure shows ImageMagick's own message. The
    // assertion leaves only this helper; the calling test goes on with its next line.
    static void Convert(const std::string& arguments) {
        const qvxtest::ProgramRun run = RunImageMagick("convert", arguments, true);
        ASSERT_EQ(run.status, 0) << "convert " << arguments << ": " << run.output;
    }
};

enum class Reader { Bmp, Png, Jpeg };

// One conversion and what is expected of it: ImageMagick turns source into file using arguments,
// FileKind confirms the encoding, and only then is the engine's reader tried.
struct MagickFixture {
    // A prefix such as "PNG24:" forces the encoding and is not part of the name on disk; the test
    // cuts it off at the colon.
    const char* file;       // with ImageMagick's format prefix, if any
    const char* arguments;  // between the source and the file
    // Guards the fixture itself: if ImageMagick picks another encoding than the row is meant to
    // cover, the test stops before the reader is judged.
    const char* kind;       // what the file holds, as FileKind tells it
    const char* source;
    Reader reader;
    // When false, the reader must refuse the file, and the pixel comparisons are skipped, so
    // keyApplies and tolerance have no effect.
    bool loads;
    bool keyApplies;    // BMP pixels and PNG pixels without alpha of their own
    bool bmpTopDown;    // rows reversed and the height negated after writing
    // The largest difference allowed in one channel of one pixel; 0 asks for equality.
    int tolerance;
};

// Three rows expect a refusal: grey with alpha, the run-length BMP and the BMP with a 124-byte
// header. File names must stay distinct after FixtureName has dropped their punctuation, because
// they become the test names.
const MagickFixture kFixtures[] = {
    {"PNG24:rgb.png", "", "png 8 2", "source.ppm", Reader::Png, true, true, false, 0},
    {"PNG32:rgba.png", "", "png 8 6", "source.pam", Reader::Png, true, false, false, 0},
    {"PNG8:palette.png", "", "png 8 3", "source.ppm", Reader::Png, true, true, false, 0},
    {"PNG8:palette-trns.png", "", "png 8 3 tRNS", "source.pam", Reader::Png, true, false, false, 0},
    {"grey.png", "-colorspace Gray -depth 8", "png 8 0", "source.ppm", Reader::Png, true, false, false, 0},
    {"grey2.png", "-colorspace Gray -depth 2", "png 2 0", "source.ppm", Reader::Png, true, false, false, 0},
    {"PNG48:rgb16.png", "", "png 16 2", "source.ppm", Reader::Png, true, true, false, 0},
    {"PNG64:rgba16.png", "", "png 16 6", "source.pam", Reader::Png, true, false, false, 0},
    {"PNG24:interlaced.png", "-interlace PNG", "png 8 2", "source.ppm", Reader::Png, true, true, false, 0},
    {"grey-alpha.png", "-colorspace Gray -type GrayscaleAlpha", "png 8 4", "source.pam", Reader::Png, false, false,
     false, 0},
    {"BMP3:b1.bmp", "-type Palette -colors 2", "bmp 40 1", "source.ppm", Reader::Bmp, true, true, false, 0},
    {"BMP3:b4.bmp", "-type Palette -colors 16 -compress None", "bmp 40 4", "source.ppm", Reader::Bmp, true, true, false,
     0},
    {"BMP3:b8.bmp", "-type Palette -compress None", "bmp 40 8", "source.ppm", Reader::Bmp, true, true, false, 0},
    {"BMP3:b8-rle.bmp", "-type Palette", "bmp 40 8 RLE", "source.ppm", Reader::Bmp, false, false, false, 0},
    {"BMP3:b24.bmp", "-type TrueColor", "bmp 40 24", "source.ppm", Reader::Bmp, true, true, false, 0},
    {"BMP3:b32.bmp", "-define bmp3:alpha=true", "bmp 40 32", "source.pam", Reader::Bmp, true, true, false, 0},
    {"BMP3:b8-top-down.bmp", "-type Palette -compress None", "bmp 40 8", "source.ppm", Reader::Bmp, true, true, true,
     0},
    {"BMP3:b24-top-down.bmp", "-type TrueColor", "bmp 40 24", "source.ppm", Reader::Bmp, true, true, true, 0},
    {"BMP2:c1.bmp", "-type Palette -colors 2", "bmp 12 1", "source.ppm", Reader::Bmp, true, true, false, 0},
    {"BMP2:c4.bmp", "-type Palette -colors 16", "bmp 12 4", "source.ppm", Reader::Bmp, true, true, false, 0},
    {"BMP2:c8.bmp", "-type Palette", "bmp 12 8", "source.ppm", Reader::Bmp, true, true, false, 0},
    {"BMP2:c24.bmp", "-type TrueColor", "bmp 12 24", "source.ppm", Reader::Bmp, true, true, false, 0},
    {"BMP:v5.bmp", "", "bmp 124 24", "source.ppm", Reader::Bmp, false, false, false, 0},
    // Chroma at half resolution: ImageMagick upsamples smoothly, the reader does not.
    {"q75.jpg", "-quality 75", "jpeg", "smooth.ppm", Reader::Jpeg, true, false, false, 16},
    {"q92.jpg", "-quality 92", "jpeg", "smooth.ppm", Reader::Jpeg, true, false, false, 0},
    {"grey.jpg", "-colorspace Gray", "jpeg", "smooth.ppm", Reader::Jpeg, true, false, false, 0},
    {"progressive.jpg", "-interlace JPEG -quality 75", "jpeg", "smooth.ppm", Reader::Jpeg, true, false, false, 16},
};

// GoogleTest finds this by the argument's namespace and names the fixture in its messages; without
// it, it would print the bytes of the struct.
void PrintTo(const MagickFixture& fixture, std::ostream* out) { *out << fixture.file; }

// Turns a bottom-up BMP with a 40-byte header into the same picture top-down.
void MakeTopDown(const std::string& path) {
    std::string bytes = qvxtest::ReadBytes(path);
    // Each byte goes through uint8_t first. Where char is signed, a byte of 0x80 or more would
    // otherwise be widened with its sign and fill the upper bits.
    auto u32 = [&](std::size_t at) {
        return std::uint32_t(std::uint8_t(bytes[at])) | std::uint32_t(std::uint8_t(bytes[at + 1])) << 8 |
               std::uint32_t(std::uint8_t(bytes[at + 2])) << 16 | std::uint32_t(std::uint8_t(bytes[at + 3])) << 24;
    };
    // In the file header the pixel data's offset stands at 10. The 40-byte header begins at 14 and
    // puts the width at 18, the height at 22 and the depth at 28, which is why a 12-byte header
    // cannot be passed in.
    const std::uint32_t offset = u32(10);
    const std::int32_t width = static_cast<std::int32_t>(u32(18));
    const std::int32_t height = static_cast<std::int32_t>(u32(22));
    const int depth = std::uint8_t(bytes[28]);
    // Rows are padded to whole 32-bit words: 23 pixels of 24 bits give (552 + 31) / 32 = 18 words,
    // 72 bytes; at 8 bits they give 6 words, 24 bytes.
    const std::size_t rowBytes = (std::size_t(width) * depth + 31) / 32 * 4;
    // Headers and palette are copied unchanged. The rows follow from the last stored to the first,
    // each with its padding, so the offset and the file's row layout stay valid.
    std::string flipped = bytes.substr(0, offset);
    for (std::int32_t row = height - 1; row >= 0; --row) flipped += bytes.substr(offset + row * rowBytes, rowBytes);
    // A negative height marks the rows as top-down. For 17 the value is 0xFFFFFFEF, stored lowest
    // byte first as EF FF FF FF.
    const std::uint32_t negative = static_cast<std::uint32_t>(-height);
    for (int i = 0; i < 4; ++i) flipped[22 + i] = static_cast<char>(negative >> (8 * i));
    qvxtest::WriteBytes(path, flipped);
}

// "png <depth> <colour type>[ tRNS]", "bmp <header size> <depth>[ RLE]" or "jpeg".
std::string FileKind(const std::string& path) {
    const std::string bytes = qvxtest::ReadBytes(path);
    // The fixed offsets read below go up to 30, hence the length test before them. A PNG's first
    // chunk is IHDR, with the bit depth at 24 and the colour type at 25.
    if (bytes.size() > 30 && bytes.compare(1, 3, "PNG") == 0) {
        return "png " + std::to_string(std::uint8_t(bytes[24])) + " " + std::to_string(std::uint8_t(bytes[25])) +
               (bytes.find("tRNS") != std::string::npos ? " tRNS" : "");
    }
    if (bytes.size() > 30 && bytes.compare(0, 2, "BM") == 0) {
        const int header = std::uint8_t(bytes[14]);
        // Compression 1 and 2 are the run-length forms. A 12-byte header ends at offset 26 and has
        // no such field, so byte 30 there would be palette or pixel data.
        const bool runLength = header != 12 && (bytes[30] == 1 || bytes[30] == 2);
        return "bmp " + std::to_string(header) + " " + std::to_string(std::uint8_t(bytes[header == 12 ? 24 : 28])) +
               (runLength ? " RLE" : "");
    }
    // A missing file is read as an empty string, which ends here as "unknown" and so fails the
    // comparison with the expected kind.
    return bytes.compare(0, 2, "\xff\xd8") == 0 ? "jpeg" : "unknown";
}

// JPEG has no key colour parameter, so key is ignored for it.
bool ReadWith(Reader reader, RgbaImage& image, const std::string& path, std::int32_t key) {
    switch (reader) {
        case Reader::Bmp: return image.ReadBmp(path.c_str(), key);
        case Reader::Png: return image.ReadPng(path.c_str(), key);
        default: return image.ReadJpeg(path.c_str());
    }
}

class ImageMagickFixture : public ImageMagick, public ::testing::WithParamInterface<MagickFixture> {};

// The file is read twice, first with no key colour and then with the default one, and both results
// are compared with ImageMagick's decode of the same file. JPEG stops after the first reading.
TEST_P(ImageMagickFixture, ReaderGivesThePixelsImageMagickDecodes) {
    const MagickFixture& f = GetParam();
    const std::string target = f.file;
    // Without a colon find gives npos, and npos + 1 wraps to 0, so "grey.png" is kept whole while
    // "PNG24:rgb.png" becomes "rgb.png".
    const std::string file = target.substr(target.find(':') + 1);
    Convert(std::string(f.source) + " " + f.arguments + " " + target);
    ASSERT_EQ(FileKind(file), f.kind);
    if (f.bmpTopDown) MakeTopDown(file);
    Picture reference;
    // Decoded after MakeTopDown, so the reference is ImageMagick's reading of the flipped file,
    // not of the one it wrote.
    ASSERT_TRUE(qvxtest::ImageMagickDecode(file, reference));
    if (f.reader == Reader::Bmp) reference = qvxtest::Opaque(reference);  // the fourth byte is ignored

    RgbaImage image;
    ::testing::internal::CaptureStdout();
    const bool loaded = ReadWith(f.reader, image, file, kNoKeyColour);
    // The capture is ended before the assertion that can leave the test, since GoogleTest allows
    // one capture at a time. The empty output is required of refused files too.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(loaded, f.loads);
    if (!f.loads) return;
    EXPECT_TRUE(qvxtest::SamePixels(reference, qvxtest::PictureOf(image), f.tolerance, file));
    if (f.reader == Reader::Jpeg) return;

    ASSERT_TRUE(ReadWith(f.reader, image, file, qvxtest::kDefaultKey));
    // The pattern contains pixels in the key colour. Where keyApplies is false they must come back
    // unchanged; elsewhere all four bytes must be 0. The "key-" tag keeps the pictures of a
    // failure apart from those of the first comparison.
    EXPECT_TRUE(qvxtest::SamePixels(f.keyApplies ? qvxtest::WithKeyCleared(reference) : reference,
                                    qvxtest::PictureOf(image), f.tolerance, "key-" + file));
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name:
// "PNG8:palette-trns.png" becomes "PNG8palettetrnspng".
std::string FixtureName(const ::testing::TestParamInfo<MagickFixture>& info) {
    std::string name;
    for (const char* c = info.param.file; *c != '\0'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, ImageMagickFixture, ::testing::ValuesIn(kFixtures), FixtureName);

// What identify reports and how many pixels compare finds different.
struct Verdict {
    std::string identity;
    std::string difference;
};

// compare prints its figure on the standard error, so that stream is merged in; "null:" discards
// the difference image it would otherwise write. Exit statuses are dropped, and the caller judges
// the printed text.
Verdict Judge(const std::string& written, const std::string& expected, const std::string& metric,
              const std::string& identifyFormat = "%w %h %[channels] %z") {
    Verdict verdict;
    verdict.identity = RunImageMagick("identify", "-format '" + identifyFormat + "' '" + written + "'").output;
    const qvxtest::ProgramRun compare =
        RunImageMagick("compare", "-metric " + metric + " '" + written + "' '" + expected + "' null:", true);
    verdict.difference = compare.output;
    return verdict;
}

// Lays a picture out the way WriteImageFile is given it: bottom row first, blue before red, three
// bytes a pixel, in a buffer that may be larger than the picture. rowLength and rows must be at
// least the picture's width and height.
std::vector<std::uint8_t> TextureReadBack(const Picture& picture, std::int32_t rowLength, std::int32_t rows) {
    // The filler makes the unused part visible: a writer that took the buffer's size for the
    // picture's, or skipped rows wrongly, would put 0x5C bytes into the file.
    std::vector<std::uint8_t> source(std::size_t(rowLength) * rows * 3, 0x5C);
    for (std::int32_t y = 0; y < picture.height; ++y) {
        for (std::int32_t x = 0; x < picture.width; ++x) {
            const std::uint8_t* in = &picture.rgba[(std::size_t(y) * picture.width + x) * 4];
            // With 17 rows in a buffer 32 pixels wide, the top row goes to buffer row 16 and
            // starts at byte 16 * 32 * 3 = 1536.
            std::uint8_t* out = &source[(std::size_t(picture.height - 1 - y) * rowLength + x) * 3];
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    return source;
}

TEST_F(ImageMagick, WrittenFilesAreWhatImageMagickReads) {
    const Picture picture = qvxtest::PatternPicture(kWidth, kHeight, false);
    const std::vector<std::uint8_t> source = TextureReadBack(picture, 32, 32);
    // The upper three bytes are 255, 0 and 128, the colour that PatternPicture scatters over the
    // picture.
    constexpr std::uint32_t kKeyShown = 0xFF008000u;

    ASSERT_TRUE(WriteImageFile("written.bmp", source.data(), kWidth, kHeight, 32, 32, false, kKeyShown));
    // The AE metric counts the pixels that differ, so "0" means an exact match. The BMP is
    // compared with the unkeyed source: its key-coloured pixels stay as they are.
    Verdict bmp = Judge("written.bmp", "source.ppm", "AE");
    EXPECT_EQ(bmp.identity, "23 17 srgb 8");
    EXPECT_EQ(bmp.difference, "0");

    // In the PNG the key-coloured pixels turn transparent but keep their colour, so only the alpha
    // is set here. WithKeyCleared, which describes what the readers give, clears the colour as
    // well.
    Picture keyed = picture;
    for (std::size_t i = 0; i < keyed.rgba.size(); i += 4) {
        const std::uint8_t* p = &keyed.rgba[i];
        if (p[0] == 255 && p[1] == 0 && p[2] == 128) keyed.rgba[i + 3] = 0;
    }
    qvxtest::WriteNetpbm("keyed.pam", keyed, true);
    ASSERT_TRUE(WriteImageFile("written.png", source.data(), kWidth, kHeight, 32, 32, false, kKeyShown));
    Verdict png = Judge("written.png", "keyed.pam", "AE");
    EXPECT_EQ(png.identity, "23 17 srgba 8");
    EXPECT_EQ(png.difference, "0");

    // JPEG loses detail: judged by the peak signal-to-noise ratio of a smooth picture.
    const std::vector<std::uint8_t> smoothSource = TextureReadBack(SmoothPicture(), 32, 32);
    ASSERT_TRUE(WriteImageFile("written.jpg", smoothSource.data(), kWidth, kHeight, 32, 32, false, kKeyShown));
    Verdict jpeg = Judge("written.jpg", "smooth.ppm", "PSNR", "%w %h %[channels] %z %Q");
    // The last figure is the JPEG quality, which ImageMagick estimates from the file's
    // quantization tables.
    EXPECT_EQ(jpeg.identity, "23 17 srgb 8 80");
    // atof takes the number at the start of the text and gives 0 when there is none, so an error
    // message from compare fails here as well.
    EXPECT_GT(std::atof(jpeg.difference.c_str()), 30.0) << "PSNR " << jpeg.difference;
}

// Doubling a 2 x 3 image gives what ImageMagick's pixel sampling gives.
TEST_F(ImageMagick, Upscale2xIsImageMagicksSampleAt200Percent) {
    // The picture has varying alpha, so the doubling is checked on all four channels.
    const Picture picture = qvxtest::PatternPicture(2, 3, true);
    qvxtest::WriteNetpbm("small.pam", picture, true);
    Convert("small.pam -sample 200% doubled.pam");
    Picture expected;
    ASSERT_TRUE(qvxtest::ImageMagickDecode("doubled.pam", expected));
    RgbaImage image;
    // Resize has to come first: it provides the pixel memory that the copy below fills with 2 * 3
    // * 4 = 24 bytes.
    ASSERT_TRUE(image.Resize(2, 3));
    std::memcpy(image.pixels.get(), picture.rgba.data(), picture.rgba.size());
    image.Upscale2x();
    EXPECT_TRUE(qvxtest::SamePixels(expected, qvxtest::PictureOf(image), 0, "upscale"));
}

}  // namespace
