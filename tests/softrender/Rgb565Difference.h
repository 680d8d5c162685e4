// How far two RGB565 pixels lie apart: the largest difference of a channel,
// in that channel's own steps.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

inline int ChannelDifference(std::uint16_t a, std::uint16_t b) {
    const int dr = std::abs((a >> 11) - (b >> 11));
    const int dg = std::abs(((a >> 5) & 0x3F) - ((b >> 5) & 0x3F));
    const int db = std::abs((a & 0x1F) - (b & 0x1F));
    return std::max({dr, dg, db});
}
