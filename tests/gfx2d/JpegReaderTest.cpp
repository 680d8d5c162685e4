// RgbaImage::ReadJpeg and DecodeJpegFile against libjpeg's own decode, and a
// corpus of bad files: each is a failed load inside this process.
#include <gtest/gtest.h>

#include <cstring>

#include "ImageTestSupport.h"
#include "gfx2d/media/ImageFiles.h"
#include "gfx2d/media/RgbaImage.h"
#include "runtime/FilesTestSupport.h"

namespace {

using qvxtest::Picture;

// Neither side is a multiple of 8, so the last blocks of rows and columns are only partly picture,
// and the reader has to cut them off correctly.
constexpr std::int32_t kJpegWidth = 37;
constexpr std::int32_t kJpegHeight = 21;

TEST(JpegReader, ColourAndGreyFilesReadAsLibjpegDecodesThem) {
    const Picture source = qvxtest::PatternPicture(kJpegWidth, kJpegHeight, false);
    struct JpegCase {
        const char* label;
        bool grey;
        int components;
    } const cases[] = {{"colour", false, 3}, {"grey", true, 1}};
    for (const JpegCase& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(qvxtest::LibjpegWrite("case.jpg", source, c.grey, 90));
        Picture expected;
        int components = 0;
        // The reference is decoded without fancy upsampling to match the reader; with tolerance 0
        // the smoother kind would differ at colour edges.
        ASSERT_TRUE(qvxtest::LibjpegDecode("case.jpg", false, expected, components));
        ASSERT_EQ(components, c.components);

        std::int32_t width = 0, height = 0, decodedComponents = 0;
        ByteBuffer decoded;
        ASSERT_TRUE(DecodeJpegFile("case.jpg", width, height, decodedComponents, decoded));
        EXPECT_EQ(width, kJpegWidth);
        EXPECT_EQ(height, kJpegHeight);
        // DecodeJpegFile reports the components stored in the file, 1 for grey, whereas ReadJpeg
        // must deliver RGBA pixels for both kinds.
        EXPECT_EQ(decodedComponents, c.components);

        RgbaImage image;
        ASSERT_TRUE(image.ReadJpeg("case.jpg"));
        EXPECT_TRUE(qvxtest::SamePixels(expected, qvxtest::PictureOf(image), 0, c.label));
    }
}

TEST(JpegReader, MemoryFileNamesFailEvenForALiveBlock) {
    const Picture source = qvxtest::PatternPicture(kJpegWidth, kJpegHeight, false);
    ASSERT_TRUE(qvxtest::LibjpegWrite("real.jpg", source, false, 90));
    // The block holds a valid JPEG, so the failure can come only from the kind of name, not from
    // the data.
    qvxtest::LiveMemoryFile memory(qvxtest::ReadBytes("real.jpg"));
    RgbaImage image;
    EXPECT_FALSE(image.ReadJpeg(memory.Name()));
    EXPECT_FALSE(image.ReadJpeg("missing.jpg"));
    EXPECT_FALSE(image.ReadJpeg("."));
}

// Where the marker with that second byte starts, or npos.
std::size_t FindMarker(const std::string& jpeg, unsigned char marker) {
    // Writing the bound as i + 1 < size keeps the empty string from underflowing. This is a plain
    // byte search that ignores segment lengths and returns the first match, with the offset
    // pointing at the 0xFF byte.
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && static_cast<unsigned char>(jpeg[i + 1]) == marker) return i;
    }
    return std::string::npos;
}

TEST(JpegReader, BadFilesFailWithoutEndingTheProcessAndLeaveTheImage) {
    const Picture source = qvxtest::PatternPicture(kJpegWidth, kJpegHeight, false);
    ASSERT_TRUE(qvxtest::LibjpegWrite("good.jpg", source, false, 90));
    const std::string good = qvxtest::ReadBytes("good.jpg");
    // Offsets from the frame marker: length at 2, precision at 4, height at 5, width at 7,
    // component count at 9. The patches below rely on them.
    const std::size_t sof = FindMarker(good, 0xC0);
    const std::size_t dht = FindMarker(good, 0xC4);
    const std::size_t sos = FindMarker(good, 0xDA);
    ASSERT_NE(sof, std::string::npos);
    ASSERT_NE(dht, std::string::npos);
    ASSERT_NE(sos, std::string::npos);

    std::vector<std::pair<std::string, std::string>> files;
    // The cuts run from an empty file through the headers into the coded data. The last one
    // removes just the two-byte end marker, and even that must count as a failure.
    for (std::size_t keep : {std::size_t(0), std::size_t(1), std::size_t(2), std::size_t(20), sof + 6, sos + 4,
                             sos + 30, (sos + good.size()) / 2, good.size() - 2}) {
        files.emplace_back("cut at " + std::to_string(keep), good.substr(0, keep));
    }
    // Bytes are replaced in place, so the file keeps its length and each patch changes only its
    // own field.
    auto patched = [&](const char* label, std::size_t at, const std::string& bytes) {
        std::string file = good;
        file.replace(at, bytes.size(), bytes);
        files.emplace_back(label, file);
    };
    patched("no start-of-image marker", 0, "GIF8");
    // The explicit length is needed because "\0\0" taken as a C string is empty and would patch
    // nothing.
    patched("height 0", sof + 5, std::string("\0\0", 2));
    patched("width 0", sof + 7, std::string("\0\0", 2));
    // Sizes are stored high byte first: 0x9C40 is 40000, and 0xFFDC in the next patch is 65500.
    patched("width 40000", sof + 7, "\x9c\x40");
    patched("65500 x 65500", sof + 5, "\xff\xdc\xff\xdc");
    patched("12-bit precision", sof + 4, "\x0c");
    patched("five components", sof + 9, "\x05");
    patched("frame header length wrong", sof + 2, std::string("\0\x03", 2));
    // The 16 counts follow the marker, the length and the table id. Sixteen times 255 claims 4080
    // codes, far more than the 256 a table can hold.
    patched("Huffman table of bogus counts", dht + 5, std::string(16, '\xff'));
    patched("scan of an unknown component", sos + 5, "\x09");
    files.emplace_back("text", "not a JPEG file at all");

    RgbaImage image;
    // A good picture is loaded first so that there is something to lose. The same object then
    // meets each bad file, and any partial update would show against the saved copy.
    ASSERT_TRUE(image.ReadJpeg("good.jpg"));
    const Picture before = qvxtest::PictureOf(image);
    for (const auto& [label, bytes] : files) {
        SCOPED_TRACE(label);
        qvxtest::WriteBytes("bad.jpg", bytes);
        EXPECT_FALSE(image.ReadJpeg("bad.jpg"));
        EXPECT_TRUE(qvxtest::SamePixels(before, qvxtest::PictureOf(image), 0, "untouched"));
    }
}

TEST(JpegReader, DamagedScanDataNeverReadsOutsideThePicture) {
    // Coded data has no checksum: damage may decode to other pixels or fail,
    // but never crashes or ends the process.
    const Picture source = qvxtest::PatternPicture(kJpegWidth, kJpegHeight, false);
    ASSERT_TRUE(qvxtest::LibjpegWrite("good.jpg", source, false, 90));
    const std::string good = qvxtest::ReadBytes("good.jpg");
    const std::size_t sos = FindMarker(good, 0xDA);
    ASSERT_NE(sos, std::string::npos);
    // With three components the coded data begins 14 bytes after the marker, so damage starts just
    // inside it. Steps of 97 spread the eight damaged bytes over the scan, and the bounds spare
    // the end marker.
    for (std::size_t at = sos + 16; at + 2 < good.size(); at += 97) {
        std::string damaged = good;
        for (std::size_t i = at; i < at + 8 && i + 2 < damaged.size(); ++i) damaged[i] = static_cast<char>(0xA5 ^ i);
        qvxtest::WriteBytes("damaged.jpg", damaged);
        // A new image for every file means a failed read has to leave pixels null, not a previous
        // picture.
        RgbaImage image;
        if (image.ReadJpeg("damaged.jpg")) {
            EXPECT_EQ(image.width, kJpegWidth);
            EXPECT_EQ(image.height, kJpegHeight);
        } else {
            EXPECT_EQ(image.pixels, nullptr);
        }
    }
}

TEST(JpegReader, TheSizeLimitAppliesBeforeDecoding) {
    const Picture source = qvxtest::PatternPicture(kJpegWidth, kJpegHeight, false);
    ASSERT_TRUE(qvxtest::LibjpegWrite("limit.jpg", source, false, 90));
    RgbaImage image;
    // A limit of 36 refuses the file for its width alone, since its height is 21. The limit
    // outlasts this image object, so it is set back to kMaxImageSide, which also shows that the
    // same file then loads.
    SetImageSideLimit(kJpegWidth - 1);
    EXPECT_FALSE(image.ReadJpeg("limit.jpg"));
    SetImageSideLimit(kMaxImageSide);
    EXPECT_TRUE(image.ReadJpeg("limit.jpg"));
}

}  // namespace
