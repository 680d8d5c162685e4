// The Windows program's number-to-text rule: 10 significant digits, fixed
// notation from 0.1 up to 10^10, otherwise "1.234e+010" with a three-digit
// exponent; trailing zeros after the point are removed, the point stays.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "runtime/DecimalDigits.h"
#include "runtime/RtString.h"

namespace {

// Removes the zeros that end the digits after the ".", from first up to end;
// returns the new end.
char* TrimFractionZeros(char* first, char* end) {
    if (std::memchr(first, '.', end - first) == nullptr) {
        return end;
    }
    while (end[-1] == '0') {
        --end;
    }
    return end;
}

}  // namespace

char* NumberToText(double value, int digits, char* buffer) {
    if (std::isnan(value)) {
        return std::strcpy(buffer, "nan");
    }
    if (std::isinf(value)) {
        return std::strcpy(buffer, value < 0 ? "-inf" : "inf");
    }
    const int k = digits < 1 ? 1 : digits > DecimalDigits::kCount ? DecimalDigits::kCount : digits;
    DecimalDigits decimal = ToDecimalDigits(value);
    // The notation follows the magnitude before rounding.
    const int magnitude = decimal.exponent - 1;
    RoundDigitsHalfUp(decimal, k);

    char* out = buffer;
    if (decimal.negative) {
        *out++ = '-';
    }
    if (magnitude >= -1 && magnitude <= k - 1) {
        const int e = decimal.exponent;
        if (e == 0) {
            *out++ = '0';
        }
        for (int i = 0; i < e; ++i) {
            *out++ = DigitAt(decimal, i);
        }
        if (k - e > 0) {
            *out++ = '.';
            for (int i = e; i < k; ++i) {
                *out++ = DigitAt(decimal, i);
            }
        }
        *TrimFractionZeros(buffer, out) = '\0';
    } else {
        *out++ = decimal.digit[0];
        *out++ = '.';
        std::memcpy(out, decimal.digit + 1, k - 1);
        out = TrimFractionZeros(buffer, out + k - 1);
        const int e = decimal.exponent - 1;
        std::snprintf(out, 8, "e%c%03d", e < 0 ? '-' : '+', e < 0 ? -e : e);
    }
    return buffer;
}
