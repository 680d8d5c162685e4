// The correctly rounded 17-significant-digit decimal form of a double and the
// half-up rounding at k digits that the number-to-text rules apply to it.
#pragma once

#include <cstdint>

// |value| = 0.d1 d2 ... d17 x 10^exponent (digit[0] is d1, ASCII '0'..'9').
// Zero has all digits '0' and exponent 0.
struct DecimalDigits {
    static constexpr int kCount = 17;
    char digit[kCount];
    int exponent;
    bool negative;  // value < 0 (negative zero is not negative)
};

// The 17 digits of a finite value, correctly rounded (ties to even).
DecimalDigits ToDecimalDigits(double value);

// Keeps the first k digits: when the digit after the k-th is 5 or more, one is
// added to the k-th with carry to the left; the digits from k on become '0'.
// A carry out of the first digit gives "1000..." and exponent + 1. k = 0
// rounds at the position just before d1; k < 0 gives zero digits.
void RoundDigitsHalfUp(DecimalDigits& digits, int k);

// The digit at index (0-based after the leading "0."), '0' outside the 17.
inline char DigitAt(const DecimalDigits& digits, std::int64_t index) {
    return index >= 0 && index < DecimalDigits::kCount ? digits.digit[index] : '0';
}
