// libpng's and libjpeg's messages about a file reach the engine log, one line
// each with the file's name: "ErrorLog.txt" in the temporary folder on
// Windows (nothing on the standard output), the standard output on the
// handhelds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ImageTestSupport.h"
#include "PngTestFiles.h"
#include "gfx2d/media/RgbaImage.h"
#include "support/Scratch.h"

namespace {

// What reading the file name with ReadAnyFormat added to the engine log.
std::string EngineLogOfReading(const char* name) {
    const std::filesystem::path file = qvxtest::ScratchDirectory() / "ErrorLog.txt";
    std::filesystem::remove(file);
    RgbaImage image;
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(image.ReadAnyFormat(name, 0, 32767));
    const std::string output = ::testing::internal::GetCapturedStdout();
#ifdef _WIN32
    EXPECT_EQ(output, "");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
#else
    return output;
#endif
}

#ifdef _WIN32
constexpr const char* kLineEnd = "\r\n";
#else
constexpr const char* kLineEnd = "\n";
#endif

std::string Png(bool crcIntact) {
    qvxtest::RawPng png;
    png.width = 2;
    png.height = 1;
    png.rows = std::string("\0\1\2\3\4\5\6", 7);
    std::string bytes = qvxtest::AssemblePng(png);
    if (!crcIntact) bytes[29] ^= 0x40;  // the IHDR checksum
    return bytes;
}

TEST(ImageLibraryLog, TheLibrariesMessagesAreLoggedWithTheFileName) {
    const Picture picture = qvxtest::PatternPicture(16, 16, false);
    ASSERT_TRUE(qvxtest::LibjpegWrite("whole.jpg", picture, false, 90));
    const std::string jpeg = qvxtest::ReadBytes("whole.jpg");
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        // Neither a BMP nor a PNG: the JPEG reader has the last word.
        {"broken.png", "\x8f\x1c\x33\x44 not a picture", {"broken.png: Not a JPEG file: starts with 0x8f 0x1c"}},
        // A PNG that libpng refuses, then libjpeg.
        {"Gfx/crc.png", Png(false),
         {"Gfx/crc.png: IHDR: CRC error", "Gfx/crc.png: Not a JPEG file: starts with 0x89 0x50"}},
        {"cut.jpg", jpeg.substr(0, jpeg.size() / 2), {"cut.jpg: Premature end of JPEG file"}},
    };
    std::filesystem::create_directories("Gfx");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qvxtest::WriteBytes(c.name, c.bytes);
        std::string expected;
        for (const std::string& line : c.lines) expected += line + kLineEnd;
        EXPECT_EQ(EngineLogOfReading(c.name), expected);
    }
}

}  // namespace
