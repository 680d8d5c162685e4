// The normal table of the ".ddd" mesh file: 162 unit vectors in the order of
// the MD2 model format's vertex normals.
#pragma once

#include <cstdint>

constexpr int kDddNormalCount = 162;

extern const float DddNormalTable[kDddNormalCount][3];

// The index of the entry most closely aligned with normal (normalised first);
// of equally close entries the last, an exact match at once; 0 for a zero normal.
std::uint8_t ChooseDddNormalIndex(const float normal[3]);
