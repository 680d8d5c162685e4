// Colours in the handhelds' 16-bit pixel: red in bits 15 to 11, green in
// bits 10 to 5, blue in bits 4 to 0.
#pragma once

#include <cstdint>

// The RGB565 form of an engine colour 0x00BBGGRR.
constexpr std::uint16_t ColourToRgb565(std::uint32_t c) {
    return static_cast<std::uint16_t>(((c << 8) & 0xF800) | ((c >> 5) & 0x07E0) | ((c >> 19) & 0x001F));
}

constexpr std::uint16_t RgbToRgb565(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// The default sprite key colour 0x8000FF.
constexpr std::uint16_t kDefaultKey565 = 0xF810;
// The key of a sprite without transparent pixels.
constexpr std::uint16_t kNoTransparencyKey = 0xFFFF;
