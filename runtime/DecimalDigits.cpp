// Decimal digits of a double: std::to_chars gives the correctly rounded form
// (the C library's printf rounds differently on some platforms).
#include "runtime/DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

DecimalDigits ToDecimalDigits(double value) {
    DecimalDigits result;
    result.negative = value < 0;
    std::memset(result.digit, '0', sizeof result.digit);
    result.exponent = 0;
    if (value == 0) {
        return result;
    }
    // "d.dddddddddddddddde+XXX": 17 significant digits in scientific form.
    char text[32];
    // The longest text has 23 characters, so the buffer has room for the terminator, which
    // to_chars does not write and atoi needs.
    const auto end = std::to_chars(text, text + sizeof text, std::fabs(value),
                                   std::chars_format::scientific, DecimalDigits::kCount - 1).ptr;
    *end = '\0';
    result.digit[0] = text[0];
    std::memcpy(result.digit + 1, text + 2, DecimalDigits::kCount - 1);
    // The exponent's sign stands at index 19, after 17 digits, the point and the 'e'. One is added
    // because the point moves in front of d1: 12.5 gives "1.25...e+01", stored as 0.125 x 10^2.
    result.exponent = std::atoi(text + DecimalDigits::kCount + 2) + 1;
    return result;
}

void RoundDigitsHalfUp(DecimalDigits& digits, int k) {
    if (k >= DecimalDigits::kCount) {
        return;
    }
    // Read before the loop below overwrites this digit.
    const bool up = DigitAt(digits, k) >= '5';
    for (int i = k < 0 ? 0 : k; i < DecimalDigits::kCount; ++i) {
        digits.digit[i] = '0';
    }
    if (!up || k < 0) {
        return;
    }
    int i = k - 1;
    while (i >= 0 && digits.digit[i] == '9') {
        digits.digit[i--] = '0';
    }
    if (i >= 0) {
        ++digits.digit[i];
    } else {
        // The kept digits were all 9, or k is 0: 0.996 at k = 2 becomes 0.100 x 10^1.
        digits.digit[0] = '1';
        ++digits.exponent;
    }
}
