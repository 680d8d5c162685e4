// Helpers of the image tests: a deterministic source picture, pixel
// comparison that leaves the pictures in the scratch folder when it fails,
// and libpng and libjpeg used directly as references.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gfx2d/media/RgbaImage.h"

namespace qvxtest {

// Red, green, blue, alpha, top row first.
struct Picture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> rgba;

    std::uint8_t* At(std::int32_t x, std::int32_t y) { return &rgba[(std::size_t(y) * width + x) * 4]; }
};

// The default sprite key colour: red 255, green 0, blue 128.
constexpr std::int32_t kDefaultKey = 0x8000FF;

// A picture with many colours, some pixels of the default key colour and,
// with varyAlpha, alpha values 0, 128 and 255.
Picture PatternPicture(std::int32_t width, std::int32_t height, bool varyAlpha);
Picture PictureOf(const RgbaImage& image);
// Every pixel of the default key colour (whatever its alpha) becomes 0, 0, 0, 0.
Picture WithKeyCleared(Picture picture);
// Alpha set to 255 everywhere.
Picture Opaque(Picture picture);

// Equal sizes and every channel within tolerance. On failure the expected
// and actual pictures and their difference go to <tag>-*.pam in the scratch folder.
::testing::AssertionResult SamePixels(const Picture& expected, const Picture& actual, int tolerance,
                                      const std::string& tag);

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// P6 for an opaque picture, P7 (RGB_ALPHA) otherwise.
void WriteNetpbm(const std::string& path, const Picture& picture, bool withAlpha);

// libpng's simplified reader, decoding to RGBA 8-bit.
bool LibpngRead(const std::string& path, Picture& out);
// The PNG header as libpng reads it.
struct PngFacts {
    std::uint32_t width = 0, height = 0;
    int bitDepth = 0, colourType = 0, interlace = 0, paletteEntries = -1;
};
bool LibpngFacts(const std::string& path, PngFacts& facts);
// Writes rows (packed as the PNG format stores them) with libpng; a palette
// of rgb triples when given, and a tRNS chunk: alpha values per palette
// entry, or the grey or red, green, blue sample values of the transparent colour.
bool LibpngWrite(const std::string& path, std::uint32_t width, std::uint32_t height, int bitDepth, int colourType,
                 const std::vector<std::uint8_t>& packedRows, const std::vector<std::uint8_t>& palette = {},
                 const std::vector<std::uint8_t>& transparency = {}, bool interlaced = false);
// Recomputes the CRC of the chunk whose length field starts at offset.
void FixChunkCrc(std::string& png, std::size_t offset);

// libjpeg's own decode (standard settings, fancy upsampling as asked), RGBA
// with alpha 255; components receives the file's output component count.
bool LibjpegDecode(const std::string& path, bool fancyUpsampling, Picture& out, int& components);
struct JpegFacts {
    int components = 0;
    bool progressive = false, arithmetic = false;
    int firstLuminanceQuant = 0;
};
bool LibjpegFacts(const std::string& path, JpegFacts& facts);
// A baseline JPEG of the picture's grey values (red channel) or of its colours.
bool LibjpegWrite(const std::string& path, const Picture& picture, bool grey, int quality);

}  // namespace qvxtest
