// The heading and step functions against Python's math module, on
// the documented cases and on scattered points, in the program's number width.
#include "game/AngleFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A result computed in RtNumber may differ from the exact value by a few
// roundings of the number width, relative to the magnitudes involved.
double Tolerance(double magnitude) { return 16 * std::numeric_limits<RtNumber>::epsilon() * (magnitude + 1); }

// Heading 0 points up, toward smaller y, and headings grow anticlockwise: 90 is left, 180 down,
// 270 right. The steps subtract, so StepX(10, 4, 270) is 10 - 4 x sin 270 = 14. GetAngle gives
// 360, not 0, for straight up. The expected turns follow (heading - angle - 360) x curStep /
// maxStep: (270 - 0 - 360) x 5 / 20 = -22.5, while 90 toward 90 gives -360.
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
    // The 1 that Tolerance adds keeps the bound above zero where 0 is expected.
    for (const auto& c : cases) EXPECT_NEAR(c.actual, c.expected, Tolerance(std::fabs(c.expected))) << c.what;
}

// With maxStep 0 a leftward difference of -90 divides to minus infinity, but a difference of 0
// gives NaN. The second case therefore needs straight up to be exactly 360, since the smallest
// rounding residue would turn NaN into an infinity.
TEST(AngleFunctions, NoStepOfMaxStepGivesTheDivisionsQuotient) {
    EXPECT_EQ(TurnToward(0, 0, 10, 0, 0, 5, 0), -std::numeric_limits<RtNumber>::infinity());
    EXPECT_TRUE(std::isnan(TurnToward(0, 0, 0, -10, 0, 5, 0)));
}

// Points in every direction, headings beyond a turn either way and steps of
// either sign; the results were computed with Python's math module.
TEST(AngleFunctions, AgreeWithPythonsMathOnScatteredPoints) {
    // Each row holds eight arguments, then the five expected results. The arguments are multiples
    // of a quarter, so they convert to a float RtNumber without loss and only the functions' own
    // rounding is measured.
    const struct {
        double x, y, ex, ey, angle, step, curStep, maxStep;
        double stepX, stepY, heading, turn, distance;
    } rows[] = {
        {-612.5, 431.25, 233.75, -97.5, -517.5, 7.25, 3, 5, -609.72554511535316, 437.94812661070682,
         301.99777521722223, 275.69866513033332, 997.85551308794197},
        {150, -640, 150, 275, 33.75, -4.5, 0, 7, 152.50006604858822, -636.25838674463853, 180, -0, 915},
        {-20.5, -20.5, -580, 610, 701.25, 9.75, 4, 4, -17.365965213294167, -29.73256876257728, 138.41443997597838,
         -922.83556002402156, 842.95343880904829},
        {333, 12, -333, -12, -90, 2.5, 1, 3, 335.5, 12, 87.936180271543037, -60.687939909485657, 666.43229213476741},
        {0.25, -699.5, 0.25, -700, 180, -10, 2, 6, 0.25000000000000183, -709.5, 360, -60, 0.5},
        {487.5, -3.75, -141.25, -3.75, 359.5, 0.5, 3, 1, 487.50436326774917, -4.2499809615320858, 90, -1888.5, 628.75},
        {-250, 125, 380.5, 560.25, -45, 6, 1, 2, -245.75735931288071, 120.75735931288071, 235.38170589368502,
         -39.809147053157488, 766.14150944848302},
        {95, -95, 95.5, 96, 270, -7.75, 4, 7, 87.25, -95, 180.14998860898746, -257.05714936629289, 191.00065444914057},
    };
    for (const auto& r : rows) {
        const RtNumber x = RtNumber(r.x), y = RtNumber(r.y), ex = RtNumber(r.ex), ey = RtNumber(r.ey);
        const RtNumber a = RtNumber(r.angle), s = RtNumber(r.step);
        // No step here is longer than 10, so the start's magnitude plus 10 bounds the terms that
        // are rounded.
        EXPECT_NEAR(StepX(x, s, a), r.stepX, Tolerance(std::fabs(r.x) + 10)) << r.x << "," << r.y;
        EXPECT_NEAR(StepY(y, s, a), r.stepY, Tolerance(std::fabs(r.y) + 10)) << r.x << "," << r.y;
        EXPECT_NEAR(GetAngle(x, y, ex, ey), r.heading, Tolerance(360)) << r.x << "," << r.y;
        // An error in the angle difference is multiplied by curStep / maxStep, which reaches 3 in
        // the sixth row (-629.5 x 3 = -1888.5), hence the wider bound.
        EXPECT_NEAR(TurnToward(x, y, ex, ey, a, RtNumber(r.curStep), RtNumber(r.maxStep)), r.turn,
                    Tolerance(1100) * 4)
            << r.x << "," << r.y;
        EXPECT_NEAR(GetDistance(x, y, ex, ey), r.distance, Tolerance(r.distance)) << r.x << "," << r.y;
    }
}

}  // namespace
