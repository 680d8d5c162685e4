// The power-of-two texture side that holds an image side.
#pragma once

#include <cstdint>

// The largest image side a sprite slot takes: its texture side must fit the
// slot's signed 16-bit field too.
constexpr std::int32_t kMaxSpriteSide = 16384;

// Doubles from 8 at least once until the value reaches side: 16 at the least.
constexpr std::int32_t TextureSide(std::int32_t side) {
    std::int32_t value = 8;
    do value *= 2;
    while (value < side);
    return value;
}
