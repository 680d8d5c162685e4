// Runs the scene commands program: a small scene driven only through the 3D
// commands draws in the real GL window, and the projection commands place
// its centre on the screen's and take it back into space.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/Scratch.h"
#include "tests/win32/support/ChildProgram.h"

namespace {

constexpr unsigned kExitTimeoutMs = 60000;

std::map<std::string, std::vector<double>> RunProgram() {
    std::map<std::string, std::vector<double>> lines;
    const std::string command = "\"" + qvxtest::ProgramFolder() + "\\scene_commands_test_program.exe\"";
    EXPECT_EQ(qvxtest::RunChildProgram(command, "", kExitTimeoutMs), 0) << command;
    for (const auto& [name, values] : qvxtest::ReadReportLines(qvxtest::ScratchDirectory() / "commands.txt")) {
        std::vector<double>& line = lines[name];
        line.insert(line.end(), values.begin(), values.end());
    }
    return lines;
}

TEST(SceneCommandsTest, ASceneDrivenThroughTheCommands) {
    auto lines = RunProgram();
    EXPECT_EQ(lines["centre"], (std::vector<double>{255, 0, 0}));
    EXPECT_EQ(lines["corner"], (std::vector<double>{0, 0, 0}));
    const std::vector<double>& p = lines["project"];
    ASSERT_EQ(p.size(), 3u);
    EXPECT_NEAR(p[0], 160, 1e-3);
    EXPECT_NEAR(p[1], 120, 1e-3);
    EXPECT_GT(p[2], 0.5);
    EXPECT_LT(p[2], 1);
    // The command counts y from the top, one row lower than the projection's.
    const std::vector<double>& u = lines["unproject"];
    ASSERT_EQ(u.size(), 3u);
    EXPECT_NEAR(u[0], 0, 1e-3);
    EXPECT_NEAR(u[1], 0, 0.05);
    EXPECT_NEAR(u[2], 0, 1e-3);
    EXPECT_EQ(lines["behind"], (std::vector<double>{7, 8, 9}));
}

}  // namespace
