// The Windows program's number-to-text rule, through NumberToText and the
// RtString number constructors that finish its text.
#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <string>

#include "runtime/RtString.h"

namespace {

// text is the whole expected result, compared character by character, so a missing point or a
// third exponent digit counts as a failure.
struct NumberTextCase {
    double value;
    const char* text;
};

constexpr double kInf = std::numeric_limits<double>::infinity();

// Expected texts computed from each double's exact value by
// number_text_oracle.py with Python's decimal module.
constexpr NumberTextCase kOracleCases[] = {
#include "NumberTextCases.inc"
};

// Takes buf by length and not up to the terminator, so a wrong length fails the comparison even
// where the characters agree.
std::string TextOf(double value) {
    const RtString text(value);
    return std::string(text.buf, text.length);
}

void ExpectTexts(const NumberTextCase* first, const NumberTextCase* last) {
    for (const NumberTextCase* c = first; c != last; ++c) {
        // The hexadecimal form shows the exact double, which a rounded decimal message could not
        // tell from its neighbours.
        EXPECT_EQ(TextOf(c->value), c->text) << std::hexfloat << c->value;
    }
}

TEST(NumberToTextTest, MatchesTheDecimalOracle) {
    ExpectTexts(std::begin(kOracleCases), std::end(kOracleCases));
}

// Ten significant digits are kept: 320.0 / 3 gives three before the point and seven after it. The
// exponent form starts at 1e10 and is also used for 0.05. It is chosen before rounding, so
// 9999999999.6 becomes the eleven-digit 10000000000 and not 1.e+010.
TEST(NumberToTextTest, ExamplesOfTheRule) {
    const NumberTextCase cases[] = {
        {0, "0"},
        {1, "1"},
        {100, "100"},
        {0.5, "0.5"},
        {-2.25, "-2.25"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333"},
        {2.0 / 3, "0.6666666667"},
        {320.0 / 3, "106.6666667"},
        {3.14159265358979, "3.141592654"},
        {0.99999999996, "1"},
        {1234567890, "1234567890"},
        {9999999999.6, "10000000000"},
        {1e10, "1.e+010"},
        {12345678901, "1.23456789e+010"},
        {1e100, "1.e+100"},
        {0.05, "5.e-002"},
        {0.001234, "1.234e-003"},
        {-1e-100, "-1.e-100"},
        {static_cast<double>(0.1f), "0.1000000015"},
        {-0.0, "0"},
        {kInf, "inf"},
        {-kInf, "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {-std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(NumberToTextTest, LeavesTheFinalPointForTheConstructors) {
    const NumberTextCase cases[] = {
        {0, "0."},          {1, "1."},         {100, "100."},     {0.5, "0.5"},
        {1234567890, "1234567890"}, {1e10, "1.e+010"}, {0.25, "0.25"}, {-3, "-3."},
    };
    for (const auto& c : cases) {
        char buffer[80];
        // Compares addresses: the function must return the caller's own buffer.
        EXPECT_EQ(NumberToText(c.value, 10, buffer), buffer);
        EXPECT_STREQ(buffer, c.text) << c.value;
    }
}

TEST(NumberToTextTest, FloatsAreWidenedExactly) {
    // Rounding to ten digits comes after widening, so 0.1f shows its float error as 0.1000000015
    // where the double 0.1 gives 0.1.
    for (const float value : {0.1f, 123456789.0f, 1e10f, 0.001f, 3.14159f, -2.5f, 1e-30f}) {
        const RtString fromFloat(value);
        EXPECT_STREQ(fromFloat.buf, RtString(static_cast<double>(value)).buf) << value;
    }
    EXPECT_STREQ(RtString(0.1f).buf, "0.1000000015");
    EXPECT_STREQ(RtString(static_cast<RtNumber>(0.5)).buf, "0.5");
}

TEST(NumberToTextTest, LengthFollowsTheFinishedText) {
    for (const double value : {0.0, 1e10, 1.0 / 3, -1e-100, 9999999999.6}) {
        const RtString text(value);
        // A length taken before the final point was dropped would be one too large here, as for
        // 0.0.
        EXPECT_EQ(text.length, std::string(text.buf).size()) << value;
        EXPECT_EQ(text.capacity, 80u);
    }
}

}  // namespace
