// Runs the scene textures program and checks what OpenGL holds of the
// shading texture and of a scene's images: the texels against the integer
// table of the shading ramp, the sampling read back from GL.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/Scratch.h"
#include "tests/win32/support/ChildProgram.h"

namespace {

constexpr unsigned kExitTimeoutMs = 60000;
constexpr double kLinear = 0x2601, kClampToEdge = 0x812F, kRepeat = 0x2901;

// The program's lines by their first word (with "texel" lines keyed by row and column).
std::map<std::string, std::vector<double>>& Report() {
    static std::map<std::string, std::vector<double>> lines;
    return lines;
}

class SceneTexturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Report().empty()) return;
        const std::string command = "\"" + qvxtest::ProgramFolder() + "\\scene_textures_test_program.exe\"";
        ASSERT_EQ(qvxtest::RunChildProgram(command, "", kExitTimeoutMs), 0) << command;
        for (auto [name, values] : qvxtest::ReadReportLines(qvxtest::ScratchDirectory() / "textures.txt")) {
            if (name == "texel" && values.size() == 6) {
                name += " " + std::to_string(int(values[0])) + " " + std::to_string(int(values[1]));
                values.erase(values.begin(), values.begin() + 2);
            }
            Report()[name] = values;
        }
        ASSERT_FALSE(Report().empty());
    }
    static const std::vector<double>& Line(const std::string& name) { return Report()[name]; }
};

TEST_F(SceneTexturesTest, TheShadingTextureHasARowPerColourAndTheDefaultRamp) {
    EXPECT_EQ(Line("shading-size"), (std::vector<double>{64, 4}));
    EXPECT_EQ(Line("shading-params"), (std::vector<double>{kLinear, kLinear, kClampToEdge, kRepeat}));
    EXPECT_EQ(Line("shading-scale"), (std::vector<double>{0.25}));
}

TEST_F(SceneTexturesTest, TexelsAreTheColoursScaledByTheRamp) {
    // The palette in order of first use: the strip marker, then the two colours.
    EXPECT_EQ(Line("texel 0 0"), (std::vector<double>{100, 100, 100, 255}));
    EXPECT_EQ(Line("texel 0 10"), (std::vector<double>{160, 160, 160, 255}));
    EXPECT_EQ(Line("texel 1 30"), (std::vector<double>{207, 0, 0, 255}));
    EXPECT_EQ(Line("texel 2 40"), (std::vector<double>{0x40, 0x80, 0xC0, 255}));
    EXPECT_EQ(Line("texel 3 63"), (std::vector<double>{255, 255, 255, 255}));  // row 3 repeats entry 0
}

TEST_F(SceneTexturesTest, ANewRampDropsTheTextureAndWidensItsRebuild) {
    EXPECT_EQ(Line("shading-dropped"), (std::vector<double>{1, 0}));
    EXPECT_EQ(Line("shading-wide"), (std::vector<double>{128, 4}));
}

TEST_F(SceneTexturesTest, SceneImagesBecomeTexturesThatClearingDeletes) {
    EXPECT_EQ(Line("scene-loaded"), (std::vector<double>{1, 3, 1, 1}));
    EXPECT_EQ(Line("scene-names"), (std::vector<double>{1, 1, 0}));
    EXPECT_EQ(Line("scene-part"), (std::vector<double>{0, 1}));
    EXPECT_EQ(Line("scene-cleared"), (std::vector<double>{0, 0, 0}));
}

}  // namespace
