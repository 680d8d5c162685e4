// Number-to-integer conversion that is defined for every value.
#pragma once

#include <cmath>
#include <cstdint>

#include "runtime/RtTypes.h"

// Truncation toward zero; NaN gives 0 and values beyond the integer range the
// nearest end of it, where a plain conversion would be undefined.
inline RtInteger TruncateToInteger(double value) {
    if (std::isnan(value)) return 0;
    if (value <= -2147483648.0) return INT32_MIN;
    if (value >= 2147483647.0) return INT32_MAX;
    return static_cast<RtInteger>(value);
}
