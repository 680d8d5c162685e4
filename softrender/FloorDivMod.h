// Quotient and remainder together by shift and subtract, with no library
// division: the drawers' edge and line steppers.
#pragma once

#include <cstdint>

struct QuotientRemainder {
    std::int32_t quotient;
    std::int32_t remainder;
};

// Unsigned n / d and n % d for d > 0.
inline void UnsignedDivMod(std::uint32_t n, std::uint32_t d, std::uint32_t& quotient,
                           std::uint32_t& remainder) {
    std::uint32_t q = 0;
    std::uint32_t r = 0;
    for (int bit = n == 0 ? -1 : 31 - __builtin_clz(n); bit >= 0; --bit) {
        r = (r << 1) | ((n >> bit) & 1);
        if (r >= d) {
            r -= d;
            q |= 1u << bit;
        }
    }
    quotient = q;
    remainder = r;
}

// floor(n / d) and n - floor(n / d) * d, so 0 <= remainder < d, for any n and
// d > 0.
inline QuotientRemainder FloorDivMod(std::int32_t n, std::int32_t d) {
    std::uint32_t q, r;
    const auto magnitude = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    UnsignedDivMod(magnitude, static_cast<std::uint32_t>(d), q, r);
    if (n >= 0) return {static_cast<std::int32_t>(q), static_cast<std::int32_t>(r)};
    if (r == 0) return {-static_cast<std::int32_t>(q), 0};
    return {-static_cast<std::int32_t>(q) - 1, d - static_cast<std::int32_t>(r)};
}
