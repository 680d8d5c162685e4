// The handheld programs' number-to-text rule through the RtString number
// constructor, on the 32-bit float number of the handhelds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "runtime/RtString.h"

namespace {

// Floats go through the RtString constructor and doubles go straight to NumberToText, and the
// resulting text is compared exactly. The constructor's results show ten significant digits, while
// the direct calls choose the digit count and supply the buffer.
struct NumberTextCase {
    float value;
    const char* text;
};

std::string TextOf(float value) {
    const RtString text(value);
    return std::string(text.buf, text.length);
}

TEST(HandheldNumberToText, TheRulesTable) {
    // A whole number of up to ten digits prints in full and an eleventh digit brings the exponent
    // form. Values show what the float really holds: 123456789 is stored as 123456792, the nearest
    // multiple of 8.
    const NumberTextCase cases[] = {
        {0, "0"},
        {1, "1"},
        {10, "10"},
        {100, "100"},
        {320, "320"},
        {65536, "65536"},
        {1000000000, "1000000000"},
        {10000000000.0f, "1.000000000e+10"},
        {123456789.0f, "123456792"},
        {0.5f, ".5"},
        {-0.5f, "-.5"},
        {0.25f, ".25"},
        {2.5f, "2.5"},
        {-2.25f, "-2.25"},
        {0.1f, ".1000000015"},
        {0.001f, ".001000000047"},
        {0.0001f, "9.999999747e-05"},
        {1.0f / 3, ".3333333433"},
        {3.14159f, "3.141590118"},
        {99.99f, "99.98999786"},
        {1234.5678f, "1234.567749"},
        {2e15f, "1.999999974e+15"},
    };
    for (const NumberTextCase& c : cases) EXPECT_EQ(TextOf(c.value), c.text) << c.text;
}

TEST(HandheldNumberToText, EdgeCases) {
    EXPECT_EQ(TextOf(-0.0f), "0");
    EXPECT_EQ(TextOf(-1e10f), "-1.000000000e+10");
    EXPECT_EQ(TextOf(-100), "-100");
    EXPECT_EQ(TextOf(1e-10f), "1.000000013e-10");
    char buffer[64];
    // The direct call writes zero as ".0", while the constructor gives "0".
    EXPECT_STREQ(NumberToText(0.0, 10, buffer), ".0");
    EXPECT_STREQ(NumberToText(1e9, 10, buffer), "1000000000");
    EXPECT_STREQ(NumberToText(-0.25, 10, buffer), "-.25");
}

// Whole numbers with as many digits as asked for and one more, against the
// C library's "%.*g" with the point trimmed away.
TEST(HandheldNumberToText, WholeNumbersAtTheDigitLimit) {
    char buffer[64], expected[64];
    for (int digits = 1; digits <= 16; ++digits) {
        // With digits = 3 these start with 100, 999 and 1000: the smallest and largest numbers
        // that fit, then the first that does not.
        for (const double whole : {std::pow(10.0, digits - 1), std::pow(10.0, digits) - 1, std::pow(10.0, digits),
                                   9007199254740993.0, 123.0, 7.0}) {
            for (const double value : {whole, -whole}) {
                std::snprintf(expected, sizeof expected, "%.*g", digits, value);
                // The exponent forms differ: for 100 at two digits the library writes "1e+02", but
                // NumberToText keeps "1.0e+02".
                if (std::strchr(expected, 'e') != nullptr) continue;
                EXPECT_STREQ(NumberToText(value, digits, buffer), expected) << value << " " << digits;
            }
        }
    }
    EXPECT_STREQ(NumberToText(100, 2, buffer), "1.0e+02");
    EXPECT_STREQ(NumberToText(-99, 2, buffer), "-99");
    // Digit counts of 0 and below still give one digit.
    EXPECT_STREQ(NumberToText(7, 0, buffer), "7");
    EXPECT_STREQ(NumberToText(7, -1, buffer), "7");
    EXPECT_STREQ(NumberToText(1e15, 16, buffer), "1000000000000000");
}

}  // namespace
