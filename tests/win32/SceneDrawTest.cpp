// Runs the scene drawing program and checks that the scene object's draws
// reach Mesa as the same triangles that OpenGL gets when they are issued
// straight through it: frame choice, blending, clamping and culling.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/Scratch.h"
#include "tests/win32/support/ChildProgram.h"

namespace {

constexpr unsigned kExitTimeoutMs = 60000;

std::map<std::string, std::vector<double>>& Report() {
    static std::map<std::string, std::vector<double>> lines;
    return lines;
}

class SceneDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Report().empty()) return;
        const std::string command = "\"" + qvxtest::ProgramFolder() + "\\scene_draw_test_program.exe\"";
        ASSERT_EQ(qvxtest::RunChildProgram(command, "", kExitTimeoutMs), 0) << command;
        for (const auto& [name, values] : qvxtest::ReadReportLines(qvxtest::ScratchDirectory() / "draw.txt")) {
            std::vector<double>& line = Report()[name];
            line.insert(line.end(), values.begin(), values.end());
        }
        ASSERT_FALSE(Report().empty());
    }
    // Our polygons, the direct polygons and the largest coordinate difference.
    static void ExpectSame(const char* name, double polygons) {
        const std::vector<double>& line = Report()[name];
        ASSERT_EQ(line.size(), 3u) << name;
        EXPECT_EQ(line[0], polygons) << name;
        EXPECT_EQ(line[1], polygons) << name;
        EXPECT_LT(line[2], 0.01) << name;
    }
};

TEST_F(SceneDrawTest, TheMeshLoads) { EXPECT_EQ(Report()["loaded"], (std::vector<double>{1})); }

TEST_F(SceneDrawTest, FramesAndBlendsAreThoseGlDrawsDirectly) {
    ExpectSame("frame2", 2);
    ExpectSame("blend", 2);
    ExpectSame("positional", 2);
    ExpectSame("clamped", 2);
    ExpectSame("offset", 2);
}

TEST_F(SceneDrawTest, APartBehindTheCameraAndASlotOutsideTheTableDrawNothing) {
    const std::vector<double>& behind = Report()["behind"];
    ASSERT_EQ(behind.size(), 3u);
    EXPECT_EQ(behind[0], 0);
    EXPECT_EQ(Report()["outside"], (std::vector<double>{0, 0, 0}));
}

}  // namespace
