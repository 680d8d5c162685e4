// FormatNumber and the lengths of number and integer texts.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

#include "runtime/NumberFormatting.h"
#include "runtime/RtString.h"

namespace {

// Checks the text FormatNumber gives for a width, a number of decimals and a value, in builds
// where RtNumber is a double and in builds where it is a float. Format narrows a row's doubles to
// RtNumber, so one table serves both widths and the row names the text expected for each. The
// oracle rows and the hand-picked examples both go through Format, while the last two tests call
// the runtime directly to look at buffer capacities and text lengths.
struct FormatNumberCase {
    double width;
    double decimals;
    double value;
    const char* asDouble;  // the text when RtNumber is a double
    const char* asFloat;   // the text when RtNumber is a float
};

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr bool kFloatNumbers = std::is_same_v<RtNumber, float>;

// Expected texts computed from the exact values by number_text_oracle.py
// with Python's decimal module.
constexpr FormatNumberCase kFormatOracleCases[] = {
#include "FormatNumberCases.inc"
};

std::string Format(double width, double decimals, double value) {
    const RtString text = FormatNumber(static_cast<RtNumber>(width), static_cast<RtNumber>(decimals),
                                       static_cast<RtNumber>(value));
    // The stored length must agree with the terminator, as other tests read buf as a plain C
    // string.
    EXPECT_EQ(text.length, std::strlen(text.buf));
    return std::string(text.buf, text.length);
}

TEST(FormatNumberTest, MatchesTheDecimalOracle) {
    for (const auto& c : kFormatOracleCases) {
        // Narrowing can change the value, and with it the digits, so the expected column follows
        // the build. Hexfloat shows the exact value of a failing row.
        EXPECT_EQ(Format(c.width, c.decimals, c.value), kFloatNumbers ? c.asFloat : c.asDouble)
            << c.width << ", " << c.decimals << ", " << std::hexfloat << c.value;
    }
}

// Exact halves round away from zero: 2.25 gives 2.3 and 0.125 gives 0.13, where half-to-even would
// give 2.2 and 0.12. Width 7.9 counts as 7 and decimals 2.9 as 2. A negative width pads on the
// right, negative decimals mean six digits, and a NaN width pads nothing.
TEST(FormatNumberTest, Examples) {
    const struct {
        double width;
        double decimals;
        double value;
        const char* text;
    } cases[] = {
        {8, 2, 3.14159, "    3.14"},
        {0, 3, 2.5, "2.500"},
        {-6, 1, 2, "2.0   "},
        {1, 1, 2.25, "2.3"},
        {1, 2, 0.125, "0.13"},
        {0, 0, 2.5, "3"},
        {0, -3, 1.5, "1.500000"},
        {7.9, 2.9, -1.005, "  -1.00"},
        {0, 2, -0.001, "-0.00"},
        {6, 2, kInfinity, "   inf"},
        {-6, 2, -kInfinity, "-inf  "},
        {6, 2, std::numeric_limits<double>::quiet_NaN(), "   nan"},
        {std::numeric_limits<double>::quiet_NaN(), 1, 2, "2.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.width, c.decimals, c.value), c.text) << c.width << ", " << c.decimals
                                                                << ", " << c.value;
    }
}

TEST(FormatNumberTest, LongTextsAreWholeAndGrowTheReserve) {
    const RtString shortText = FormatNumber(8, 2, 1);
    EXPECT_EQ(shortText.capacity, 48u);

    const RtString wide = FormatNumber(100, 2, 1);
    EXPECT_EQ(wide.length, 100u);
    // 100 characters and their terminator exceed the usual 48, so the buffer must grow.
    EXPECT_EQ(wide.capacity, 112u);
    EXPECT_EQ(std::string(wide.buf, wide.length), std::string(96, ' ') + "1.00");

    const RtString manyDigits = FormatNumber(0, 40, 0.5);
    EXPECT_EQ(std::string(manyDigits.buf), "0." + std::string("5") + std::string(39, '0'));
}

TEST(FormatNumberTest, TextLengths) {
    EXPECT_EQ(NumberTextLength(0.5), 3);
    EXPECT_EQ(NumberTextLength(1e10), 7);
    EXPECT_EQ(NumberTextLength(1), 1);
    EXPECT_EQ(NumberTextLength(-0.25), 5);
    // 0.1 narrowed to a float is about 0.1000000015, so its text needs more digits than the
    // double's.
    EXPECT_EQ(NumberTextLength(static_cast<RtNumber>(0.1)), kFloatNumbers ? 12 : 3);
    EXPECT_EQ(IntegerTextLength(-100), 4);
    EXPECT_EQ(IntegerTextLength(0), 1);
    // Ten digits and a sign. The magnitude of INT_MIN does not fit an int, so it cannot simply be
    // negated before counting.
    EXPECT_EQ(IntegerTextLength(INT_MIN), 11);
}

}  // namespace
