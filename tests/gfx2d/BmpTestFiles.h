// BMP files built byte by byte from the format's layout, for the reader tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ImageTestSupport.h"

namespace qvxtest {

struct BmpLayoutSpec {
    int headerBytes = 40;  // 12 or 40
    int bitsPerPixel = 24;
    std::int32_t width = 0;
    std::int32_t height = 0;  // negative with a 40-byte header: top row first
    int paletteEntries = 0;   // written; indexed depths take their pixels from it
    std::int64_t dataOffset = -1;  // -1: right after the palette
};

// The palette entry i (red, green, blue) that the built files use.
inline std::array<std::uint8_t, 3> PaletteColour(int i) {
    return {static_cast<std::uint8_t>(i * 29 + 3), static_cast<std::uint8_t>(255 - i * 7),
            static_cast<std::uint8_t>(i * 61)};
}

// The index of pixel (x, y) in an indexed file with that many entries to use.
inline int PixelIndex(std::int32_t x, std::int32_t y, int indices) { return (x + 3 * y) % indices; }

// The file, and in expected the picture it holds (indices beyond the
// palette black). Direct depths store source's colours; indexed depths use
// PixelIndex over `indices` values.
std::string BuildBmp(const BmpLayoutSpec& spec, const Picture& source, int indices, Picture& expected);

inline void Put16(std::string& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = static_cast<char>(value);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

inline void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    Put16(bytes, at, value);
    Put16(bytes, at + 2, value >> 16);
}

}  // namespace qvxtest
