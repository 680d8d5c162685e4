// The math commands, computed in doubles and rounded to RtNumber.
#include "runtime/MathCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "runtime/IsaacRandom.h"
#include "runtime/NumberConversion.h"

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kRadiansToDegrees = 57.29577951308232;

RtNumber FromDouble(double value) { return static_cast<RtNumber>(value); }

// The closed pixel range [low, high] that a start and a size cover.
struct PixelRange {
    // 64 bits wide, because a start near 2147483647 plus a size would overflow RtInteger.
    std::int64_t low;
    std::int64_t high;
};

PixelRange RangeOf(RtInteger start, RtInteger size) {
    const std::int64_t s = start;
    // A size of 0 leaves the end at the start, which makes a range of one pixel.
    std::int64_t e = s;
    if (size > 0) {
        // The end is inclusive: start 10 and size 5 cover 10 to 14.
        e = s + size - 1;
    } else if (size < 0) {
        // The start pixel itself belongs to the box: start 10 and size -5 cover 6 to 10.
        e = s + size + 1;
    }
    return {std::min(s, e), std::max(s, e)};
}

bool RangesOverlap(PixelRange r1, PixelRange r2) {
    // Two closed ranges meet when the larger low end does not pass the smaller high end. [0, 9]
    // and [9, 12] share pixel 9 (9 <= 9); [0, 9] and [10, 12] only touch and do not overlap (10 >
    // 9).
    return std::max(r1.low, r2.low) <= std::min(r1.high, r2.high);
}

}  // namespace

RtNumber SinDegrees(RtNumber angle) { return FromDouble(std::sin(double{angle} * kDegreesToRadians)); }

RtNumber CosDegrees(RtNumber angle) { return FromDouble(std::cos(double{angle} * kDegreesToRadians)); }

RtNumber TanDegrees(RtNumber angle) { return FromDouble(std::tan(double{angle} * kDegreesToRadians)); }

RtNumber Atan2Degrees(RtNumber y, RtNumber x) {
    return FromDouble(std::atan2(double{y}, double{x}) * kRadiansToDegrees);
}

RtNumber AsinDegrees(RtNumber v) {
    // Values a little beyond 1 from rounding would make asin return NaN, so both ends are answered
    // directly. NaN itself fails both comparisons and comes back from asin as NaN.
    if (v >= 1) return 90;
    if (v <= -1) return -90;
    return FromDouble(std::asin(double{v}) * kRadiansToDegrees);
}

RtNumber AcosDegrees(RtNumber v) {
    if (v >= 1) return 0;
    if (v <= -1) return 180;
    return FromDouble(std::acos(double{v}) * kRadiansToDegrees);
}

RtNumber Power(RtNumber x, RtNumber y) { return FromDouble(std::pow(double{x}, double{y})); }

RtNumber SquareRoot(RtNumber x) { return FromDouble(std::sqrt(double{x})); }

RtNumber AbsNumber(RtNumber x) { return x < 0 ? -x : x; }

RtInteger AbsInteger(RtInteger a) {
    // Negated in unsigned arithmetic, so the smallest integer maps to itself.
    return a < 0 ? static_cast<RtInteger>(0u - static_cast<std::uint32_t>(a)) : a;
}

RtInteger IntegerMod(RtInteger a, RtInteger b) {
    // b = -1 always leaves 0 and would trap for the smallest integer.
    if (b == 0 || b == -1) return 0;
    // The sign follows a, not b: -7 and 3 give -1, 7 and -3 give 1.
    return a % b;
}

RtNumber NumberMod(RtNumber x, RtNumber y) {
    if (y == 0) return 0;
    return FromDouble(std::fmod(double{x}, double{y}));
}

RtNumber MaxNumber(RtNumber a, RtNumber b) { return a > b ? a : b; }

RtNumber MinNumber(RtNumber a, RtNumber b) { return a < b ? a : b; }

RtInteger MaxInteger(RtInteger a, RtInteger b) { return b >= a ? b : a; }

RtInteger MinInteger(RtInteger a, RtInteger b) { return b <= a ? b : a; }

RtInteger MaxIntegerNumber(RtInteger a, RtNumber b) {
    // This test must come before the conversion, which turns NaN into 0 and would then beat a
    // negative a.
    if (std::isnan(b)) return a;  // NaN never wins
    const RtInteger t = TruncateToInteger(b);
    return t >= a ? t : a;
}

RtInteger BoxesOverlap(RtInteger x1, RtInteger y1, RtInteger w1, RtInteger h1,
                       RtInteger x2, RtInteger y2, RtInteger w2, RtInteger h2) {
    if (!RangesOverlap(RangeOf(x1, w1), RangeOf(x2, w2))) return 0;
    return RangesOverlap(RangeOf(y1, h1), RangeOf(y2, h2)) ? 1 : 0;
}

// A negative seed keeps its bit pattern: -1 seeds with 4294967295.
void SeedRandom(RtInteger seed) { SeedIsaac(static_cast<std::uint32_t>(seed)); }

RtInteger RandomInteger(RtInteger n) {
    if (n <= 0) return 0;
    // Added in unsigned arithmetic, since n = 2147483647 would overflow as a signed sum. The
    // remainder is at most n, so it fits RtInteger again: n = 5 gives range 6, and a draw of 20
    // returns 2.
    const std::uint32_t range = static_cast<std::uint32_t>(n) + 1u;
    return static_cast<RtInteger>(NextIsaacValue() % range);
}
