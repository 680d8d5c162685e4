// Runs the scene shadow program and checks what OpenGL held: the stencil
// counts of the shadow pass against the reference the program computed, the
// darkening at the pass's end, and the fog and light state of the scene.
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

class SceneShadowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Report().empty()) return;
        const std::string command = "\"" + qvxtest::ProgramFolder() + "\\scene_shadow_test_program.exe\"";
        ASSERT_EQ(qvxtest::RunChildProgram(command, "", kExitTimeoutMs), 0) << command;
        for (const auto& [name, values] : qvxtest::ReadReportLines(qvxtest::ScratchDirectory() / "shadow.txt")) {
            Report()[name] = values;
        }
        ASSERT_FALSE(Report().empty());
    }
    static const std::vector<double>& Line(const std::string& name) { return Report()[name]; }
};

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(actual[k], expected[k], 1e-3) << k;
}

TEST_F(SceneShadowTest, StencilCountsEqualTheReference) {
    const std::vector<double>& s = Line("stencil");
    ASSERT_EQ(s.size(), 3u);
    EXPECT_GT(s[0], 20000);  // floor pixels compared
    EXPECT_GT(s[2], 500);    // of them in the box's shadow
    EXPECT_LE(s[1], s[0] * 0.002) << "mismatched pixels";
}

TEST_F(SceneShadowTest, TheEndOfThePassDarkensTheShadowToHalf) {
    const std::vector<double>& s = Line("stencil");
    const std::vector<double>& d = Line("darkened");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_GE(d[0], s[2] * 0.995);
    EXPECT_GE(d[1], d[2] * 0.995);
    // Culling back on with the stored mode (1: clockwise front faces).
    EXPECT_EQ(Line("cull-after"), (std::vector<double>{1, 0x0405, 0x0900}));
}

TEST_F(SceneShadowTest, FogStateReadBack) {
    // Linear fog with start and end 0 falls back to near and far.
    ExpectNear(Line("fog-linear"), {1, 0x2601, 1, 100, 0x40 / 255.0, 0x80 / 255.0, 1, 0});
    ExpectNear(Line("fog-exp"), {0x0800, 0.25});
    EXPECT_EQ(Line("fog-off"), (std::vector<double>{0}));
}

TEST_F(SceneShadowTest, LightStateReadBack) {
    // Light 9 is light 1; cut-off 180 shines along the negated, normalised direction.
    ExpectNear(Line("light-directional"), {1, 0, 1, 0, 0, 1, 128 / 255.0, 0, 180});
    ExpectNear(Line("light-default"), {0, 0, 1, 0});
    ExpectNear(Line("light-spot"), {30, 0, 0, -1, 1, 2, 3, 1});
    // Light 1 off while 0 and 2 are on keeps lighting on; all off switches it off.
    EXPECT_EQ(Line("light-one-off"), (std::vector<double>{0, 1, 5}));
    EXPECT_EQ(Line("light-all-off"), (std::vector<double>{0, 0}));
}

}  // namespace
