// The math commands in both number widths: library-function results against a
// table made with Python's math module, exact commands and the box test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <set>

#include "runtime/MathCommands.h"

namespace {

// Runs the math commands over tables of arguments and expected results, then checks the box test
// against a simple model. Rows hold doubles and a function pointer; the loops narrow the arguments
// to RtNumber, call the command and hand the result to SameNumber for exact agreement or to
// NearNumber where C libraries may differ in the last digits. Integer commands are compared
// directly. BoxesOverlap is checked twice, by chosen boxes and by listing the pixels of many small
// ones.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr RtInteger kMinInt = std::numeric_limits<RtInteger>::min();
constexpr RtInteger kMaxInt = std::numeric_limits<RtInteger>::max();

// Exactly the double result rounded to RtNumber, NaN for NaN, sign of zero included.
::testing::AssertionResult SameNumber(RtNumber actual, double expected) {
    const RtNumber want = static_cast<RtNumber>(expected);
    // Plain equality is not enough here: NaN is unequal to itself, and 0.0 equals -0.0 although
    // some rows tell the two apart.
    const bool same = std::isnan(expected) ? std::isnan(actual)
                                           : actual == want && std::signbit(actual) == std::signbit(want);
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual << ", want " << want;
}

// The double result rounded to RtNumber, within 4 units in the last place of
// RtNumber (other C libraries may round their sine or power differently).
::testing::AssertionResult NearNumber(RtNumber actual, double expected) {
    const RtNumber want = static_cast<RtNumber>(expected);
    // A result near a zero of the function (cos 90 degrees) is the residue of
    // the library's argument reduction, whose precision differs between C
    // libraries; its leading digits still tell doubles from floats.
    const double relative = std::fabs(expected) < 1e-10 ? 1e-4 : 4 * std::numeric_limits<RtNumber>::epsilon();
    // For an expected 1.0 this allows about 8.9e-16 in doubles and 4.8e-7 in floats. For cos 90
    // degrees it allows about 6e-21 around 6.12e-17, so a float-made residue of -4.37e-8 still
    // fails.
    const RtNumber tolerance = static_cast<RtNumber>(relative * std::fabs(want));
    // Not for NaN or infinite expectations: NaN fails both comparisons, and an infinite want makes
    // the tolerance infinite, which would accept any finite result.
    if (actual == want || std::fabs(actual - want) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual << ", want " << want;
}

// Argument and expected value stay doubles in both builds; the loop narrows the argument and the
// comparison narrows the expected value. The command text is there for the failure message.
struct UnaryCase {
    const char* command;
    RtNumber (*function)(RtNumber);
    double argument;
    double expected;
};

// First and second are passed in that order, which matters for Atan2Degrees: the row 3, -4 expects
// 143.13, so y comes first.
struct BinaryCase {
    const char* command;
    RtNumber (*function)(RtNumber, RtNumber);
    double first;
    double second;
    double expected;
};

// Expands to two initializers, the command's name as text and its address, so that the message and
// the function called cannot drift apart.
#define UNARY(f) #f, f
#define BINARY(f) #f, f

// Every argument is exact in both widths. The expected values are Python's
// math results for the same double formula (math.sin(a * 0.017453292519943295),
// math.atan2(y, x) * 57.29577951308232, ...). In the float build they show
// that the work is done in doubles: a float product 90 * 0.017453292f has a
// cosine of -4.37e-8 and a tangent of -2.29e7.
const UnaryCase kLibraryUnaryCases[] = {
    {UNARY(SinDegrees), 90, 1.0},
    {UNARY(SinDegrees), 30, 0.49999999999999994},
    {UNARY(SinDegrees), 45, 0.7071067811865475},
    {UNARY(SinDegrees), -135.5, -0.700909264299851},
    {UNARY(SinDegrees), 1000000, -0.9848077530125356},
    {UNARY(CosDegrees), 90, 6.123233995736766e-17},
    {UNARY(CosDegrees), 60, 0.5000000000000001},
    {UNARY(CosDegrees), 180, -1.0},
    {UNARY(CosDegrees), -720.25, 0.9999904807207345},
    {UNARY(TanDegrees), 90, 1.633123935319537e+16},
    {UNARY(TanDegrees), 45, 0.9999999999999999},
    {UNARY(TanDegrees), -30, -0.5773502691896257},
    {UNARY(AsinDegrees), 0.5, 30.000000000000004},
    {UNARY(AsinDegrees), -0.25, -14.477512185929925},
    {UNARY(AcosDegrees), 0.5, 60.00000000000001},
    {UNARY(AcosDegrees), -0.25, 104.47751218592994},
};

// The sign of zero chooses the side of the half turn: Atan2Degrees gives 180 for 0, -1 and -180
// for -0.0, -1. Power follows the C library at its edges, with 1 for 0 to the 0, infinity for 0 to
// the -1 and NaN for a root of a negative number.
const BinaryCase kLibraryBinaryCases[] = {
    {BINARY(Atan2Degrees), 1, 1, 45.0},
    {BINARY(Atan2Degrees), 0, -1, 180.0},
    {BINARY(Atan2Degrees), -0.0, -1, -180.0},
    {BINARY(Atan2Degrees), -1, 0, -90.0},
    {BINARY(Atan2Degrees), 3, -4, 143.13010235415598},
    {BINARY(Power), 2, 10, 1024.0},
    {BINARY(Power), 2, 0.5, 1.4142135623730951},
    {BINARY(Power), 10, -2, 0.01},
    {BINARY(Power), 1.5, 2.5, 2.7556759606310752},
    {BINARY(Power), -2, 3, -8.0},
    {BINARY(Power), 0, 0, 1.0},
    {BINARY(Power), 0, -1, kInf},
    {BINARY(Power), -8, 0.5, kNaN},
};

// Commands whose results are exact in IEEE arithmetic.
const UnaryCase kExactUnaryCases[] = {
    {UNARY(AsinDegrees), 1, 90},
    {UNARY(AsinDegrees), 1.5, 90},
    {UNARY(AsinDegrees), -1, -90},
    {UNARY(AsinDegrees), -3, -90},
    {UNARY(AsinDegrees), kNaN, kNaN},
    {UNARY(AcosDegrees), 1, 0},
    {UNARY(AcosDegrees), 4, 0},
    {UNARY(AcosDegrees), -1, 180},
    {UNARY(AcosDegrees), -2, 180},
    {UNARY(AcosDegrees), kNaN, kNaN},
    {UNARY(SquareRoot), 2, 1.4142135623730951},
    {UNARY(SquareRoot), 0.25, 0.5},
    {UNARY(SquareRoot), -0.0, -0.0},
    {UNARY(SquareRoot), -1, kNaN},
    {UNARY(SquareRoot), kNaN, kNaN},
    {UNARY(AbsNumber), -2.5, 2.5},
    {UNARY(AbsNumber), 2.5, 2.5},
    {UNARY(AbsNumber), -0.0, -0.0},
    {UNARY(AbsNumber), -kInf, kInf},
    {UNARY(AbsNumber), kNaN, kNaN},
};

// NumberMod keeps the sign of the dividend, so -7.5 mod 2 is -1.5, and a zero divisor gives 0 even
// for NaN or infinity, where fmod gives NaN. MaxNumber and MinNumber return their second argument
// when neither is greater, as with NaN or two zeros: MaxNumber of 1 and NaN is NaN, but of NaN and
// 1 it is 1. Swapping the arguments therefore changes results.
const BinaryCase kExactBinaryCases[] = {
    {BINARY(NumberMod), 7.5, 2, 1.5},
    {BINARY(NumberMod), -7.5, 2, -1.5},
    {BINARY(NumberMod), 7.5, -2, 1.5},
    {BINARY(NumberMod), 5, 0, 0},
    {BINARY(NumberMod), 5, -0.0, 0},
    {BINARY(NumberMod), kNaN, 0, 0},
    {BINARY(NumberMod), kInf, 0, 0},
    {BINARY(NumberMod), kInf, 2, kNaN},
    {BINARY(NumberMod), 3, kInf, 3},
    {BINARY(MaxNumber), 1, 2, 2},
    {BINARY(MaxNumber), 2, 1, 2},
    {BINARY(MaxNumber), 1, kNaN, kNaN},
    {BINARY(MaxNumber), kNaN, 1, 1},
    {BINARY(MaxNumber), 0.0, -0.0, -0.0},
    {BINARY(MaxNumber), -0.0, 0.0, 0.0},
    {BINARY(MinNumber), 1, 2, 1},
    {BINARY(MinNumber), 2, 1, 1},
    {BINARY(MinNumber), 1, kNaN, kNaN},
    {BINARY(MinNumber), kNaN, 1, 1},
    {BINARY(MinNumber), 0.0, -0.0, -0.0},
    {BINARY(MinNumber), -0.0, 0.0, 0.0},
};

TEST(MathCommands, LibraryFunctionsInDoubles) {
    for (const UnaryCase& c : kLibraryUnaryCases) {
        EXPECT_TRUE(NearNumber(c.function(static_cast<RtNumber>(c.argument)), c.expected))
            << c.command << "(" << c.argument << ")";
    }
    for (const BinaryCase& c : kLibraryBinaryCases) {
        const RtNumber got = c.function(static_cast<RtNumber>(c.first), static_cast<RtNumber>(c.second));
        // These go to SameNumber because NearNumber would reject a correct NaN and accept a finite
        // number in place of infinity.
        if (std::isnan(c.expected) || std::isinf(c.expected)) {
            EXPECT_TRUE(SameNumber(got, c.expected)) << c.command << "(" << c.first << ", " << c.second << ")";
        } else {
            EXPECT_TRUE(NearNumber(got, c.expected)) << c.command << "(" << c.first << ", " << c.second << ")";
        }
    }
}

// The arc commands clamp arguments beyond their domain: AsinDegrees of 1.5 is 90 and AcosDegrees
// of -2 is 180, where the C functions return NaN. A NaN argument still gives NaN.
TEST(MathCommands, ExactResults) {
    for (const UnaryCase& c : kExactUnaryCases) {
        EXPECT_TRUE(SameNumber(c.function(static_cast<RtNumber>(c.argument)), c.expected))
            << c.command << "(" << c.argument << ")";
    }
    for (const BinaryCase& c : kExactBinaryCases) {
        EXPECT_TRUE(SameNumber(c.function(static_cast<RtNumber>(c.first), static_cast<RtNumber>(c.second)),
                               c.expected))
            << c.command << "(" << c.first << ", " << c.second << ")";
    }
}

struct IntegerCase {
    const char* command;
    RtInteger (*function)(RtInteger, RtInteger);
    RtInteger a;
    RtInteger b;
    RtInteger expected;
};

#define INTEGER(f) #f, f

// The remainder takes the sign of the dividend, and a zero divisor gives 0 instead of a fault. The
// lowest integer with -1 needs care too: its quotient, 2147483648, does not fit, so the plain %
// operator is undefined there. With 3 it gives -2, as 3 times -715827882 is -2147483646.
const IntegerCase kIntegerCases[] = {
    {INTEGER(IntegerMod), 7, 3, 1},
    {INTEGER(IntegerMod), -7, 3, -1},
    {INTEGER(IntegerMod), 7, -3, 1},
    {INTEGER(IntegerMod), -7, -3, -1},
    {INTEGER(IntegerMod), 7, 0, 0},
    {INTEGER(IntegerMod), 7, -1, 0},
    {INTEGER(IntegerMod), kMinInt, -1, 0},
    {INTEGER(IntegerMod), kMinInt, 3, -2},
    {INTEGER(IntegerMod), kMinInt, kMinInt, 0},
    {INTEGER(IntegerMod), kMaxInt, kMinInt, kMaxInt},
    {INTEGER(MaxInteger), 3, 5, 5},
    {INTEGER(MaxInteger), 5, 3, 5},
    {INTEGER(MaxInteger), kMinInt, -1, -1},
    {INTEGER(MinInteger), 3, 5, 3},
    {INTEGER(MinInteger), 5, 3, 3},
    {INTEGER(MinInteger), kMaxInt, -1, -1},
};

TEST(MathCommands, IntegerCommands) {
    for (const IntegerCase& c : kIntegerCases) {
        EXPECT_EQ(c.function(c.a, c.b), c.expected) << c.command << "(" << c.a << ", " << c.b << ")";
    }
    EXPECT_EQ(AbsInteger(-5), 5);
    EXPECT_EQ(AbsInteger(5), 5);
    EXPECT_EQ(AbsInteger(kMaxInt), kMaxInt);
    EXPECT_EQ(AbsInteger(-kMaxInt), kMaxInt);
    // The lowest integer has no positive counterpart and comes back unchanged, so callers cannot
    // count on a result of zero or more.
    EXPECT_EQ(AbsInteger(kMinInt), kMinInt);
}

// The number is cut to an integer before the comparison: -4.9 becomes -4, not -5, and 3.9 becomes
// 3, so it does not beat 3. Values beyond the range stop at its ends, 1e10 at the highest integer
// and -1e10 at the lowest. NaN acts as the lowest integer; if it counted as 0, the row with
// kMinInt would expect 0.
TEST(MathCommands, MaxIntegerNumberTruncatesTowardZero) {
    const struct {
        RtInteger a;
        double b;
        RtInteger expected;
    } cases[] = {
        {3, 3.9, 3},
        {3, 4.9, 4},
        {-10, -4.9, -4},
        {-4, -4.9, -4},
        {0, kNaN, 0},
        {kMinInt, kNaN, kMinInt},
        {0, 1e10, kMaxInt},
        {0, kInf, kMaxInt},
        {0, -1e10, 0},
        {kMinInt, -1e10, kMinInt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MaxIntegerNumber(c.a, static_cast<RtNumber>(c.b)), c.expected) << c.a << ", " << c.b;
    }
}

// A corner and a signed size. A size of 0 still covers the start pixel, and a negative size runs
// backwards from it, so x 10 with w -5 covers columns 10 down to 6.
struct Box {
    RtInteger x, y, w, h;
};

RtInteger Overlap(Box a, Box b) { return BoxesOverlap(a.x, a.y, a.w, a.h, b.x, b.y, b.w, b.h); }

// Boxes that merely touch do not overlap: columns 0 to 9 and 10 to 19 share no pixel. The box from
// 10 with size -5 meets one at 6 but not one at 5, which pins down its last column. A start of 20
// with size -15 reaches back to 6 and so meets 0 to 9.
TEST(MathCommands, BoxesOverlapTable) {
    const struct {
        Box a;
        Box b;
        RtInteger expected;
    } cases[] = {
        {{0, 0, 10, 10}, {10, 0, 10, 10}, 0},
        {{0, 0, 10, 10}, {0, 10, 10, 10}, 0},
        {{0, 0, 10, 10}, {9, 9, 1, 1}, 1},
        {{5, 5, 0, 0}, {5, 5, 1, 1}, 1},
        {{10, 0, -5, 1}, {6, 0, 1, 1}, 1},
        {{10, 0, -5, 1}, {5, 0, 1, 1}, 0},
        {{0, 10, 1, -5}, {0, 6, 1, 1}, 1},
        {{0, 10, 1, -5}, {0, 5, 1, 1}, 0},
        {{0, 0, 10, 10}, {20, 20, -15, -15}, 1},
        {{0, 0, 10, 10}, {3, 30, 1, 1}, 0},
        // Far edges beyond the integer range still count as pixels of the box.
        {{kMaxInt - 7, 0, 100, 1}, {kMaxInt - 2, 0, 1, 1}, 1},
        {{kMinInt + 7, 0, -100, 1}, {kMinInt + 2, 0, 1, 1}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Overlap(c.a, c.b), c.expected) << "(" << c.a.x << ", " << c.a.y << ", " << c.a.w << ", "
                                                 << c.a.h << ") and (" << c.b.x << ", " << c.b.y << ", "
                                                 << c.b.w << ", " << c.b.h << ")";
        // Overlap does not depend on the order, and the swap also puts the zero, negative and
        // far-reaching sizes into the other argument position.
        EXPECT_EQ(Overlap(c.b, c.a), c.expected) << "swapped";
    }
}

// The pixels a start and a size cover, listed one by one.
std::set<int> CoveredPixels(int start, int size) {
    std::set<int> pixels;
    // Zero counts as one pixel, so the set is never empty. Size -3 gives a count of 3, and start 2
    // then yields 2, 1 and 0.
    const int count = size == 0 ? 1 : std::abs(size);
    const int step = size < 0 ? -1 : 1;
    for (int k = 0; k < count; ++k) {
        pixels.insert(start + k * step);
    }
    return pixels;
}

// Looks for one common member, a slow but plain answer that shares no edge arithmetic with
// BoxesOverlap.
bool SharePixel(const std::set<int>& a, const std::set<int>& b) {
    for (int p : a) {
        if (b.count(p) != 0) return true;
    }
    return false;
}

// Every small start and size on each axis against the covered pixel sets.
TEST(MathCommands, BoxesOverlapMatchesCoveredPixels) {
    // Seven values for each of four variables make 2401 pairs of spans between -5 and 5, which
    // include gaps, touching ends, zero sizes and opposite directions.
    for (int s1 = -3; s1 <= 3; ++s1) {
        for (int d1 = -3; d1 <= 3; ++d1) {
            for (int s2 = -3; s2 <= 3; ++s2) {
                for (int d2 = -3; d2 <= 3; ++d2) {
                    const RtInteger expected = SharePixel(CoveredPixels(s1, d1), CoveredPixels(s2, d2)) ? 1 : 0;
                    // Both boxes have start 0 and size 1 on the other axis, so they always meet
                    // there and the result depends on the columns alone. The next check does the
                    // same for the rows.
                    ASSERT_EQ(Overlap({s1, 0, d1, 1}, {s2, 0, d2, 1}), expected)
                        << "columns " << s1 << " " << d1 << " / " << s2 << " " << d2;
                    ASSERT_EQ(Overlap({0, s1, 1, d1}, {0, s2, 1, d2}), expected)
                        << "rows " << s1 << " " << d1 << " / " << s2 << " " << d2;
                }
            }
        }
    }
}

}  // namespace
