// The pictures and colours that the layer test program draws with and the layer test expects.
#pragma once

#include <cstdint>

#include "tests/win32/support/TestScreen.h"

namespace layertest {

using qvxtest::Rgb;

// The background pictures: every 256 x 256 block has its own blue, so a tile
// drawn in the wrong place shows.
inline Rgb Background(int x, int y) { return {x & 255, y & 255, (32 * (x >> 8) + 8 * (y >> 8) + 4) & 255}; }
// The picture that the cross-fade fades in.
inline Rgb FadePicture(int x, int y) { return {(2 * y) & 255, (5 * x) & 255, 128}; }

constexpr std::uint32_t kClearColour = 0x603018;  // 0x00BBGGRR
constexpr Rgb kClear = {0x18, 0x30, 0x60};
constexpr std::uint32_t kSecondClearColour = 0x206040;
constexpr Rgb kSecondClear = {0x40, 0x60, 0x20};

// A red rectangle drawn over the screen before it is grabbed.
constexpr int kMarkLeft = 100;
constexpr int kMarkTop = 100;
constexpr int kMarkWidth = 20;
constexpr int kMarkHeight = 10;
constexpr std::uint32_t kMarkColour = 0x0000ff;
constexpr Rgb kMark = {255, 0, 0};

inline bool InMark(int x, int y) {
    return x >= kMarkLeft && x < kMarkLeft + kMarkWidth && y >= kMarkTop && y < kMarkTop + kMarkHeight;
}

// Where the shifted views put the picture's origin on the screen.
constexpr int kWideShiftX = -384;
constexpr int kWideShiftY = -300;
constexpr int kLongShiftX = -1760;
constexpr int kLongShiftY = -200;

}  // namespace layertest
