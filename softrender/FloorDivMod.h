// Quotient and remainder together by shift and subtract, with no library
// division: the drawers' edge and line steppers.
#pragma once

#include <cstdint>

struct QuotientRemainder {
    std::int32_t quotient;
    std::int32_t remainder;
};

// Unsigned n / d and n % d for d > 0: the divisor is lined up under the
// dividend's top bit and subtracted back down, one quotient bit a step.
inline void UnsignedDivMod(std::uint32_t n, std::uint32_t d, std::uint32_t& quotient,
                           std::uint32_t& remainder) {
    std::uint32_t q = 0;
    std::uint32_t r = n;
    if (n >= d) {
        for (int bit = __builtin_clz(d) - __builtin_clz(n); bit >= 0; --bit) {
            const std::uint32_t part = d << bit;
            if (r >= part) {
                r -= part;
                q |= 1u << bit;
            }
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
