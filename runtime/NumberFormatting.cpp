// Formatted numbers and the lengths of number and integer texts.
#include "runtime/NumberFormatting.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "runtime/DecimalDigits.h"
#include "runtime/NumberConversion.h"

namespace {

constexpr std::uint32_t kFormatReserve = 36;

// Writes the unpadded text of value into out (null: only measures) and
// returns its length.
std::uint64_t WriteFixed(const DecimalDigits& digits, std::int64_t decimals, char* out) {
    std::uint64_t n = 0;
    auto put = [&](char c) {
        if (out != nullptr) out[n] = c;
        ++n;
    };
    if (digits.negative) put('-');
    // The exponent is the number of digits before the point. 12.5 has exponent 2; 0.05 has -1, so
    // the integer part is a lone 0 and the decimals start at position -1, one place ahead of the
    // first significant digit.
    if (digits.exponent <= 0) {
        put('0');
    }
    for (std::int64_t i = 0; i < digits.exponent; ++i) {
        put(DigitAt(digits, i));
    }
    if (decimals > 0) {
        put('.');
        for (std::int64_t i = 0; i < decimals; ++i) {
            put(DigitAt(digits, digits.exponent + i));
        }
    }
    return n;
}

}  // namespace

RtString FormatNumber(RtNumber width, RtNumber decimals, RtNumber value) {
    const std::int64_t w = TruncateToInteger(width);
    std::int64_t d = TruncateToInteger(decimals);
    if (d < 0) d = 6;

    const double number = value;
    const char* special = std::isnan(number) ? "nan"
                          : std::isinf(number) ? (number < 0 ? "-inf" : "inf")
                                               : nullptr;
    DecimalDigits digits{};
    std::uint64_t textLength;
    if (special != nullptr) {
        textLength = std::strlen(special);
    } else {
        digits = ToDecimalDigits(number);
        // Unlike a comparison with 0, signbit also reports the sign of -0.
        digits.negative = std::signbit(number);
        // The count of significant digits to keep: 12.345 with 2 decimals keeps 2 + 2 = 4. It can
        // be negative, as for 0.0001 with 1 decimal (-3 + 1 = -2). The cap is applied in 64 bits
        // before the cast, because decimals may be as large as 2147483647.
        const std::int64_t kept = digits.exponent + d;
        RoundDigitsHalfUp(digits, kept > DecimalDigits::kCount ? DecimalDigits::kCount
                                                                : static_cast<int>(kept));
        // Measured only after rounding, since a carry can lengthen the text: 9.96 with 1 decimal
        // becomes "10.0". The second call below must get the same digits and decimals, or the text
        // would not fit the measured length.
        textLength = WriteFixed(digits, d, nullptr);
    }
    // Negated in 64 bits, so a width of -2147483648 has a valid magnitude.
    const std::uint64_t fieldWidth = static_cast<std::uint64_t>(w < 0 ? -w : w);
    const std::uint64_t total = textLength > fieldWidth ? textLength : fieldWidth;

    // A length beyond 32 bits reaches Reserve as its largest request, which fails.
    RtString result;
    result.Reserve(total < kFormatReserve ? kFormatReserve
                   : total < UINT32_MAX   ? static_cast<std::uint32_t>(total)
                                          : UINT32_MAX,
                   false);
    // For "3.14" and width 8 the padding is 4 and the text starts at offset 4; for width -8 it
    // starts at 0 and the blanks follow. A text longer than the field has padding 0.
    const std::uint64_t padding = total - textLength;
    char* text = result.buf + (w > 0 ? padding : 0);
    // The whole field is blanked first, so only the text itself has to be written over it.
    std::memset(result.buf, ' ', total);
    if (special != nullptr) {
        std::memcpy(text, special, textLength);
    } else {
        WriteFixed(digits, d, text);
    }
    // The characters went straight into buf, so the terminator and the length have to be set by
    // hand.
    result.buf[total] = '\0';
    result.length = static_cast<std::uint32_t>(total);
    return result;
}

RtInteger NumberTextLength(RtNumber value) {
    return static_cast<RtInteger>(RtString(value).length);
}

RtInteger IntegerTextLength(RtInteger value) {
    return static_cast<RtInteger>(RtString(value).length);
}
