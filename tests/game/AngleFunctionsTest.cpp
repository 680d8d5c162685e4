// The heading and step functions against the C library's trigonometry, on
// the documented cases and on random points, in the program's number width.
#include "game/AngleFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

namespace {

constexpr double kRadians = std::numbers::pi / 180;
constexpr double kDegrees = 180 / std::numbers::pi;

// A result computed in RtNumber may differ from the exact value by a few
// roundings of the number width, relative to the magnitudes involved.
double Tolerance(double magnitude) { return 16 * std::numeric_limits<RtNumber>::epsilon() * (magnitude + 1); }

TEST(AngleFunctions, DocumentedCases) {
    const struct {
        const char* what;
        RtNumber actual;
        double expected;
    } cases[] = {
        {"StepX 270", StepX(10, 4, 270), 14},
        {"StepX 90", StepX(10, 4, 90), 6},
        {"StepY 180", StepY(10, 4, 180), 14},
        {"StepY 0", StepY(10, 4, 0), 6},
        {"StepX 0", StepX(10, 4, 0), 10},
        {"StepY 90", StepY(10, 4, 90), 10},
        {"StepX 45", StepX(0, 4, 45), -2.8284271247461903},
        {"StepY 45", StepY(0, 4, 45), -2.8284271247461903},
        {"GetAngle up", GetAngle(0, 0, 0, -10), 360},
        {"GetAngle down", GetAngle(0, 0, 0, 10), 180},
        {"GetAngle right", GetAngle(0, 0, 10, 0), 270},
        {"GetAngle left", GetAngle(0, 0, -10, 0), 90},
        {"GetAngle up right", GetAngle(0, 0, 10, -10), 315},
        {"GetAngle same point", GetAngle(5, 5, 5, 5), 180},
        {"TurnToward quarter", TurnToward(0, 0, 10, 0, 0, 5, 20), -22.5},
        {"TurnToward full turn", TurnToward(0, 0, -10, 0, 90, 20, 20), -360},
        {"TurnToward none", TurnToward(0, 0, 0, -10, 0, 10, 20), 0},
        {"GetDistance", GetDistance(0, 0, 3, 4), 5},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.actual, c.expected, Tolerance(std::fabs(c.expected))) << c.what;
}

TEST(AngleFunctions, NoStepOfMaxStepGivesTheDivisionsQuotient) {
    EXPECT_EQ(TurnToward(0, 0, 10, 0, 0, 5, 0), -std::numeric_limits<RtNumber>::infinity());
    EXPECT_TRUE(std::isnan(TurnToward(0, 0, 0, -10, 0, 5, 0)));
}

TEST(AngleFunctions, AgreeWithTheMathLibraryOnRandomPoints) {
    std::mt19937 random(20261215);
    std::uniform_real_distribution<double> coordinate(-700, 700), angle(-720, 720), step(-10, 10);
    for (int n = 0; n < 2000; ++n) {
        const RtNumber x = RtNumber(coordinate(random)), y = RtNumber(coordinate(random));
        const RtNumber ex = RtNumber(coordinate(random)), ey = RtNumber(coordinate(random));
        const RtNumber a = RtNumber(angle(random)), s = RtNumber(step(random));
        // Step: minus the sine and minus the cosine of the heading.
        EXPECT_NEAR(StepX(x, s, a), x - std::sin(double(a) * kRadians) * s, Tolerance(std::fabs(x) + 10));
        EXPECT_NEAR(StepY(y, s, a), y - std::cos(double(a) * kRadians) * s, Tolerance(std::fabs(y) + 10));
        const double dx = double(ex - x), dy = double(ey - y);
        const double heading = std::atan2(dx, dy) * kDegrees + 180;
        EXPECT_NEAR(GetAngle(x, y, ex, ey), heading, Tolerance(360));
        EXPECT_GT(GetAngle(x, y, ex, ey), 0);
        EXPECT_LE(GetAngle(x, y, ex, ey), 360);
        const RtNumber maxStep = RtNumber(n % 7 + 1), curStep = RtNumber(n % 5);
        EXPECT_NEAR(TurnToward(x, y, ex, ey, a, curStep, maxStep), (heading - 360 - a) / maxStep * curStep,
                    Tolerance(1100) * 4);
        EXPECT_NEAR(GetDistance(x, y, ex, ey), std::hypot(dx, dy), Tolerance(std::hypot(dx, dy)));
    }
}

}  // namespace
