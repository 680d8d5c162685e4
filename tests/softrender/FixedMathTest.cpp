// The fixed-point tables against Python's math module, and the edge values
// of the sine, roots, reciprocal and conversions.
#include "softrender/FixedMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "PythonIntegers.h"

namespace {

using qvxtest::PythonIntegers;

TEST(FixedMath, SineTableIsTheFlooredQuarterWave) {
    const auto expected = PythonIntegers(
        "import math\n"
        "print(*[math.floor(65535 * math.sin(i * math.pi / 2046)) for i in range(1023)], 65534)");
    ASSERT_EQ(expected.size(), 1024u);
    for (int i = 0; i < 1024; ++i) EXPECT_EQ(FixedSineTable[i], expected[i]) << "entry " << i;
}

TEST(FixedMath, SeedTablesAreTheFlooredQuotients) {
    const auto expected = PythonIntegers(
        "import math\n"
        "print(*[math.floor(65536 / math.sqrt(2 + k / 4)) for k in range(8)])\n"
        "print(*[math.floor(65536 / (2 + k / 4)) for k in range(8)])");
    ASSERT_EQ(expected.size(), 16u);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(FixedInvSqrtSeeds[k], expected[k]) << "inverse square root seed " << k;
        EXPECT_EQ(FixedReciprocalSeeds[k], expected[8 + k]) << "reciprocal seed " << k;
    }
}

TEST(FixedMath, TrigonometricConstantsAreTruncated) {
    const auto expected =
        PythonIntegers("import math\nprint(int(2 * math.pi * 65536), int(65536 / (2 * math.pi)))");
    ASSERT_EQ(expected.size(), 2u);
    EXPECT_EQ(FixedTwoPi, expected[0]);
    EXPECT_EQ(FixedRadianToTurn, expected[1]);
}

struct UnaryCase {
    const char* name;
    Fixed16 (*function)(Fixed16);
    Fixed16 argument;
    Fixed16 result;
};

TEST(FixedMath, EdgeValues) {
    const UnaryCase cases[] = {
        {"sin 0", FixedSin, 0, 0},
        {"sin pi/2", FixedSin, 102943, 65534},
        {"sin pi", FixedSin, 205887, 0},
        {"sin -pi/2", FixedSin, -102943, -65534},
        {"sin 2pi", FixedSin, 411774, 0},
        {"sin pi/6", FixedSin, 34314, 32767},
        {"sin pi/4", FixedSin, 51471, 46304},
        {"cos 0", FixedCos, 0, 65534},
        {"cos pi/2", FixedCos, 102943, 0},
        {"cos pi", FixedCos, 205887, -65534},
        {"cos pi/4", FixedCos, 51471, 46375},
        {"invsqrt 0", FixedInvSqrt, 0, 2147483647},
        {"invsqrt 1", FixedInvSqrt, 65536, 65536},
        {"invsqrt 0.25", FixedInvSqrt, 16384, 131072},
        {"invsqrt 4", FixedInvSqrt, 262144, 32767},
        {"invsqrt 2", FixedInvSqrt, 131072, 46341},
        {"reciprocal 0", FixedReciprocal, 0, 0},
        {"reciprocal 1", FixedReciprocal, 65536, 65536},
        {"reciprocal 2", FixedReciprocal, 131072, 32768},
        {"reciprocal -2", FixedReciprocal, -131072, -32768},
        {"reciprocal 0.5", FixedReciprocal, 32768, 131072},
        {"sqrt 1", FixedSqrt, 65536, 65536},
        {"sqrt 4", FixedSqrt, 262144, 131069},
        {"sqrt 100", FixedSqrt, 6553600, 655310},
        {"sqrt 0", FixedSqrt, 0, 512},
        {"sqrt 10000", FixedSqrt, 655360000, 7650514},
    };
    for (const UnaryCase& c : cases) EXPECT_EQ(c.function(c.argument), c.result) << c.name;
}

TEST(FixedMath, SineOfAnyAngleStaysNearTheTrueSine) {
    // Every 997th raw angle over several turns either way, against the
    // sine of the table step it falls in.
    for (Fixed16 angle = -3 * FixedTwoPi; angle < 3 * FixedTwoPi; angle += 997) {
        const double radians = angle / 65536.0;
        EXPECT_NEAR(FixedSin(angle) / 65536.0, std::sin(radians), 0.004) << angle;
        EXPECT_NEAR(FixedCos(angle) / 65536.0, std::cos(radians), 0.004) << angle;
    }
}

TEST(FixedMath, ExtremeArgumentsGiveTheAlgorithmsResults) {
    // Sine and cosine take any angle, so their wrapped results are required;
    // the rows were computed by a separate Python model of the table method.
    struct AngleCase {
        Fixed16 angle, sine, cosine;
    };
    const AngleCase angles[] = {
        {-1, 0, 65534},
        {-65536, -55185, 35346},
        {INT32_MIN, -62315, 20289},
        {INT32_MAX, 0, 65534},
        {2147418112, -55131, 35430},
    };
    for (const AngleCase& c : angles) {
        EXPECT_EQ(FixedSin(c.angle), c.sine) << c.angle;
        EXPECT_EQ(FixedCos(c.angle), c.cosine) << c.angle;
    }
    // The largest arguments inside the ranges: 1/sqrt(32768.0) is 362.04
    // raw units and 1/32768.0 is 2.
    EXPECT_EQ(FixedInvSqrt(INT32_MAX), 362);
    EXPECT_EQ(FixedReciprocal(INT32_MAX), 2);
    EXPECT_EQ(FixedReciprocal(-INT32_MAX), -2);
    EXPECT_EQ(FixedReciprocal(-65536), -65536);
}

// Outside the ranges there is no required result: the functions only must
// return, so a child process runs them and must end normally (the sanitizer
// build also stops it on undefined arithmetic).
TEST(FixedMath, OutOfRangeArgumentsReturn) {
    EXPECT_EXIT(
        {
            for (Fixed16 x : {-1, -65536, INT32_MIN, 2147418112}) {
                FixedInvSqrt(x);
                FixedSqrt(x);
                FixedReciprocal(x);
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(FixedMath, ArithmeticConventions) {
    EXPECT_EQ(FixedMul(-1, 1), -1);  // truncation towards minus infinity
    EXPECT_EQ(FixedMul(3 * 65536, 32768), 98304);
    EXPECT_EQ(FixedDiv(-1, 3 * 65536), 0);  // division truncates towards zero
    EXPECT_EQ(FixedDiv(65536, 3 * 65536), 21845);
    EXPECT_EQ(FixedFromInt(-2), -131072);
}

TEST(FixedMath, FloatConversionTruncatesAndSaturates) {
    struct Case {
        float value;
        Fixed16 result;
    };
    const Case cases[] = {
        {1.5f, 98304},
        {-0.5f, -32768},
        {1.0f / 131072.0f, 0},
        {-1.0f / 131072.0f, 0},
        {32767.99f, 2147483008},  // the single-precision product, truncated
        {32768.0f, INT32_MAX},
        {1e30f, INT32_MAX},
        {-32768.0f, INT32_MIN},
        {-1e30f, INT32_MIN},
        {std::numeric_limits<float>::infinity(), INT32_MAX},
        {-std::numeric_limits<float>::infinity(), INT32_MIN},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(FixedFromFloat(c.value), c.result) << c.value;
}

}  // namespace
