// How the 3D commands convert their BASIC numbers.
#pragma once

#include <cmath>
#include <cstdint>

#include "runtime/NumberConversion.h"
#include "runtime/RtTypes.h"

inline std::int32_t IntegerArgument(RtNumber value) { return TruncateToInteger(value); }

// The low 32 bits of the value as a 64-bit integer (NaN as 0, beyond the
// range the nearest end).
inline std::int32_t ColourArgument(RtNumber value) {
    const double v = value;
    if (std::isnan(v)) return 0;
    std::int64_t wide;
    if (v <= -9223372036854775808.0) {
        wide = INT64_MIN;
    } else if (v >= 9223372036854775807.0) {
        wide = INT64_MAX;
    } else {
        wide = static_cast<std::int64_t>(v);
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}

inline float FloatArgument(RtNumber value) { return static_cast<float>(value); }
inline bool FlagArgument(RtNumber value) { return value != 0; }
