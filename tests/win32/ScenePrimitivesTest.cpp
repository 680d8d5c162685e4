// Runs the primitives program and checks what Mesa's feedback mode received
// from the scene's dot, line, axes, wire sphere and wire box.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/Scratch.h"
#include "tests/win32/support/ChildProgram.h"

namespace {

constexpr unsigned kExitTimeoutMs = 60000;

// The program's lines by their first word, the numbers that follow.
std::map<std::string, std::vector<double>>& Report() {
    static std::map<std::string, std::vector<double>> lines;
    return lines;
}

class ScenePrimitivesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Report().empty()) return;
        const std::string command = "\"" + qvxtest::ProgramFolder() + "\\scene_primitives_test_program.exe\"";
        ASSERT_EQ(qvxtest::RunChildProgram(command, "", kExitTimeoutMs), 0) << command;
        for (const auto& [name, values] : qvxtest::ReadReportLines(qvxtest::ScratchDirectory() / "primitives.txt")) {
            std::vector<double>& line = Report()[name];
            line.insert(line.end(), values.begin(), values.end());
        }
        ASSERT_FALSE(Report().empty());
    }
    // lines, chains of joined lines, closed chains, end points, farthest and
    // nearest from the centre, then x, y and z ranges.
    static const std::vector<double>& Line(const char* name) { return Report()[name]; }
};

TEST_F(ScenePrimitivesTest, TheWireSphereIsEightyTriangleLoopsOnTheSphere) {
    const auto& sphere = Line("sphere");
    ASSERT_EQ(sphere.size(), 12u);
    EXPECT_EQ(sphere[0], 240);  // three sides per loop
    EXPECT_EQ(sphere[1], 80);
    EXPECT_EQ(sphere[2], 80);
    EXPECT_NEAR(sphere[4], 50, 0.01);
    EXPECT_NEAR(sphere[5], 50, 0.01);
    EXPECT_NEAR(sphere[6], 10 - 50, 0.5);
    EXPECT_NEAR(sphere[7], 10 + 50, 0.5);
}

TEST_F(ScenePrimitivesTest, ASphereOfRadiusZeroIsEightyLoopsAtItsCentre) {
    const auto& sphere = Line("point-sphere");
    ASSERT_EQ(sphere.size(), 12u);
    EXPECT_EQ(sphere[0], 240);
    EXPECT_LT(sphere[4], 0.01);
}

TEST_F(ScenePrimitivesTest, TheWireBoxSpansItsHalfAxes) {
    const auto& box = Line("box");
    ASSERT_EQ(box.size(), 12u);
    EXPECT_EQ(box[0], 12);
    const double ranges[6] = {-1, 1, -2, 2, -3, 3};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(box[6 + i], ranges[i], 0.01) << i;
}

TEST_F(ScenePrimitivesTest, TheAxesStandAtTheirWorldPlace) {
    const auto& axes = Line("axes");
    ASSERT_EQ(axes.size(), 12u);
    EXPECT_EQ(axes[0], 21);
    EXPECT_EQ(axes[1], 3);
    EXPECT_LT(axes[5], 0.01);  // the strips start at (1, 2, 3)
    EXPECT_NEAR(axes[4], 20, 0.01);
    const double ranges[6] = {-4, 21, -3, 22, -2, 23};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(axes[6 + i], ranges[i], 0.01) << i;
}

TEST_F(ScenePrimitivesTest, TheLineAndTheDotStayWhereTheyAreGiven) {
    const auto& line = Line("line");
    ASSERT_EQ(line.size(), 12u);
    EXPECT_EQ(line[0], 1);
    EXPECT_NEAR(line[6], 71, 0.01);  // under the program's translation by 70
    EXPECT_NEAR(line[7], 74, 0.01);
    const auto& dot = Line("dot");
    ASSERT_EQ(dot.size(), 12u);
    EXPECT_EQ(dot[3], 1);
    EXPECT_NEAR(dot[6], 71, 0.01);
}

TEST_F(ScenePrimitivesTest, ThePrimitivesLeaveTheStateAsTheyFoundIt) {
    const auto& state = Line("state");
    ASSERT_EQ(state.size(), 12u);
    const std::vector<double> expected = {1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 0.5, 70};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(state[i], expected[i], 1e-6) << i;
}

}  // namespace
