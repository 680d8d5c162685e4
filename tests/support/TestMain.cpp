// Test main: every test runs in a fresh scratch working directory of its own,
// which also serves as its temporary folder. A program whose tests passed but
// some skipped (an oracle that the machine lacks) ends with kSkipStatus, which
// ctest shows as a skip; where QVX_TEST_NO_SKIP is set (CI, whose set-up
// installs every oracle) a skip fails the program, unless the machine itself
// forbids what the test needs (QVX_SKIP_FOR_MACHINE).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include "support/MachineSkip.h"
#include "support/Scratch.h"

namespace {

std::filesystem::path g_root;

bool InDeathTestChild() {
    return !::testing::GTEST_FLAG(internal_run_death_test).empty();
}

// Names the running test's scratch directory for the death-test children that
// it starts: a re-executed child sees no test events of its own.
constexpr const char* kScratchVariable = "QVX_TEST_SCRATCH";

void SetVariable(const char* name, const std::string& value) {
#ifdef _WIN32
    SetEnvironmentVariableA(name, value.c_str());
    _putenv_s(name, value.c_str());
#else
    setenv(name, value.c_str(), 1);
#endif
}

// The directory becomes the working directory and the temporary folder.
void EnterScratch(const std::filesystem::path& dir) {
    std::filesystem::current_path(dir);
    const std::string text = dir.string();
#ifdef _WIN32
    SetVariable("TMP", text);
    SetVariable("TEMP", text);
#else
    SetVariable("TMPDIR", text);
#endif
    SetVariable(kScratchVariable, text);
    qvxtest::SetScratchDirectory(dir);
}

class ScratchDirectories : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override {
        if (InDeathTestChild()) return;
        const std::filesystem::path dir = g_root / info.test_suite_name() / info.name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        EnterScratch(dir);
    }
};

// The SKIP_RETURN_CODE of the test programs and scripts.
constexpr int kSkipStatus = 77;

// The skipped tests whose skip the machine did not force.
int SkipsOfChoice() {
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    int count = 0;
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestResult& result = *suite.GetTestInfo(t)->result();
            if (!result.Skipped()) continue;
            bool forced = false;
            for (int p = 0; p < result.total_part_count(); ++p) {
                const ::testing::TestPartResult& part = result.GetTestPartResult(p);
                forced = forced || (part.skipped() && std::string(part.message()).find(qvxtest::kMachineSkip) !=
                                                          std::string::npos);
            }
            count += forced ? 0 : 1;
        }
    }
    return count;
}

int ExitStatus(int status) {
    const int skipped = ::testing::UnitTest::GetInstance()->skipped_test_count();
    if (status != 0 || skipped == 0) return status;
    const int chosen = SkipsOfChoice();
    if (chosen > 0 && std::getenv("QVX_TEST_NO_SKIP") != nullptr) {
        std::printf("%d tests skipped where none may be (QVX_TEST_NO_SKIP)\n", chosen);
        return 1;
    }
    return kSkipStatus;
}

}  // namespace

namespace qvxtest {

namespace {
std::filesystem::path g_current;
}

void SetScratchDirectory(const std::filesystem::path& dir) { g_current = dir; }
const std::filesystem::path& ScratchDirectory() { return g_current; }

}  // namespace qvxtest

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const char* root = std::getenv("QVX_SCRATCH_ROOT");
    std::filesystem::path exe = std::filesystem::path(argv[0]).stem();
    g_root = (root ? std::filesystem::path(root) : std::filesystem::temp_directory_path() / "qvx-tests") / exe;
    const char* inherited = std::getenv(kScratchVariable);
    if (InDeathTestChild() && inherited) EnterScratch(inherited);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ScratchDirectories);
    return ExitStatus(RUN_ALL_TESTS());
}
