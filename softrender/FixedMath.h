// Fixed16 arithmetic of the software renderer: 16 fraction bits, products in
// 64 bits, results wrap in 32 bits (the build uses -fwrapv). Floats are met
// only at the SoftGl interface and converted there.
#pragma once

#include <cstdint>

using Fixed16 = std::int32_t;

constexpr Fixed16 kFixedOne = 0x10000;

// 2 pi and 65536 / 2 pi, truncated; compile-time constants, so no static
// constructor can read them before they hold their values.
constexpr Fixed16 FixedTwoPi = 411774;
constexpr Fixed16 FixedRadianToTurn = 10430;

extern const std::uint16_t FixedSineTable[1024];
extern const std::uint16_t FixedInvSqrtSeeds[8];
extern const std::uint16_t FixedReciprocalSeeds[8];

// The 64-bit product shifted right arithmetically by 16, low 32 bits kept.
inline Fixed16 FixedMul(Fixed16 a, Fixed16 b) { return static_cast<Fixed16>((std::int64_t{a} * b) >> 16); }

// (a << 16) / b in 64 bits, truncating towards zero, low 32 bits kept. b must
// not be 0.
inline Fixed16 FixedDiv(Fixed16 a, Fixed16 b) { return static_cast<Fixed16>((std::int64_t{a} * 65536) / b); }

// FixedMul and FixedDiv with the value between them kept in 64 bits, for
// products and sums that pass the Fixed16 range (2 near far from 32768 on).
inline std::int64_t FixedMulWide(std::int64_t a, Fixed16 b) { return (a * b) >> 16; }
inline Fixed16 FixedDivWide(std::int64_t a, Fixed16 b) { return static_cast<Fixed16>(a * 65536 / b); }

// 1 / w as 2^32 / w with the two lowest bits of w dropped; -1 where w >> 2
// is 0 (0 <= w <= 3). Not the table-based FixedReciprocal.
inline Fixed16 FixedReciprocalOfW(Fixed16 w) {
    const Fixed16 s = w >> 2;
    return s == 0 ? -1 : 0x40000000 / s;
}

// A sum of 64-bit products shifted right by 16 once, low 32 bits kept.
inline Fixed16 FixedFromSum(std::int64_t sum) { return static_cast<Fixed16>(sum >> 16); }

// An integer as Fixed16: shifted left by 16, wrapping.
inline Fixed16 FixedFromInt(std::int32_t value) {
    return static_cast<Fixed16>(static_cast<std::uint32_t>(value) << 16);
}

// The single-precision product f * 65536 truncated towards zero; values
// beyond the Fixed16 range saturate and NaN gives 0.
Fixed16 FixedFromFloat(float f);

Fixed16 FixedSin(Fixed16 angle);
Fixed16 FixedCos(Fixed16 angle);
// 0 gives 2147483647.
Fixed16 FixedInvSqrt(Fixed16 x);
// Six Heron steps from (x + 1.0) / 2: close for x up to a few hundred.
Fixed16 FixedSqrt(Fixed16 x);
// 0 gives 0.
Fixed16 FixedReciprocal(Fixed16 x);
