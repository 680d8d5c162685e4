// Sine and cosine from the quarter-wave table, and the roots and reciprocal
// from table seeds and Newton steps, all without division.
#include "softrender/FixedMath.h"

#include <bit>
#include <cmath>

const std::uint16_t FixedSineTable[1024] = {
#include "softrender/FixedSineTable.inc"
};

// floor(65536 / sqrt(2 + k / 4)).
const std::uint16_t FixedInvSqrtSeeds[8] = {46340, 43690, 41448, 39519, 37837, 36352, 35030, 33842};

// floor(65536 / (2 + k / 4)).
const std::uint16_t FixedReciprocalSeeds[8] = {32768, 29127, 26214, 23831, 21845, 20164, 18724, 17476};

Fixed16 FixedFromFloat(float f) {
    const float scaled = f * 65536.0f;
    if (std::isnan(scaled)) return 0;
    if (scaled >= 2147483648.0f) return INT32_MAX;
    if (scaled <= -2147483648.0f) return INT32_MIN;
    return static_cast<Fixed16>(scaled);
}

namespace {

// One routine for both: turnOffset is a quarter turn for the cosine.
Fixed16 TableSine(Fixed16 angle, std::int32_t turnOffset) {
    while (angle < 0) angle += FixedTwoPi;
    const std::int32_t turns = FixedMul(angle, FixedRadianToTurn) + turnOffset;
    const std::int32_t step = turns >> 4;  // 4096 steps to a turn
    std::int32_t index = step & 1023;
    if (step & 1024) index = 1023 - index;
    const Fixed16 value = FixedSineTable[index];
    return (step & 2048) ? -value : value;
}

// Leading zero bits of x as an unsigned 32-bit value; 0 counts 31.
std::int32_t LeadingZeros(std::int32_t x) {
    return x == 0 ? 31 : std::countl_zero(static_cast<std::uint32_t>(x));
}

// The three bits below the leading one bit; 0 for values below 8.
std::int32_t SeedIndex(std::int32_t x, std::int32_t leadingZeros) {
    const std::int32_t shift = 28 - leadingZeros;
    return shift < 0 ? 0 : (x >> shift) & 7;
}

Fixed16 ShiftLeft(Fixed16 value, std::int32_t bits) {
    return static_cast<Fixed16>(static_cast<std::uint32_t>(value) << bits);
}

}  // namespace

Fixed16 FixedSin(Fixed16 angle) { return TableSine(angle, 0); }

Fixed16 FixedCos(Fixed16 angle) { return TableSine(angle, 16384); }

Fixed16 FixedInvSqrt(Fixed16 x) {
    if (x == 0) return 2147483647;
    if (x == kFixedOne) return kFixedOne;
    const std::int32_t n = LeadingZeros(x);
    Fixed16 y = 2 * FixedInvSqrtSeeds[SeedIndex(x, n)];
    const std::int32_t e = n - 16;
    if (e > 0) {
        y = ShiftLeft(y, (e + 1) / 2);
    } else {
        y >>= -e / 2;
    }
    if (e % 2 != 0) y = FixedMul(y, 46340);  // 1 / sqrt(2)
    for (int i = 0; i < 3; ++i) {
        Fixed16 t = FixedMul(y, x);
        t = FixedMul(y, t);
        y = FixedMul(y >> 1, 196608 - t);  // 3.0 - x y^2
    }
    return y;
}

Fixed16 FixedReciprocal(Fixed16 x) {
    const bool negative = x < 0;
    const Fixed16 m = negative ? -x : x;
    const std::int32_t n = LeadingZeros(m);
    Fixed16 y = 4 * FixedReciprocalSeeds[SeedIndex(m, n)];
    const std::int32_t e = n - 16;
    if (e > 0) {
        y = ShiftLeft(y, e);
    } else {
        y >>= -e;
    }
    for (int i = 0; i < 2; ++i) y = FixedMul(y, 131072 - FixedMul(m, y));  // 2.0 - m y
    return negative ? -y : y;
}

Fixed16 FixedSqrt(Fixed16 x) {
    Fixed16 y = (x + kFixedOne) >> 1;
    for (int i = 0; i < 6; ++i) {
        Fixed16 q;
        if (y >= -16777216 && y < 16777216) {  // |y| below 256.0
            q = FixedMul(x, FixedReciprocal(y));
        } else {
            q = FixedMul(x >> 8, FixedReciprocal(y >> 8));
        }
        y = (q + y) >> 1;
    }
    return y;
}
