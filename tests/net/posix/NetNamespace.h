// Running a test again inside network, host-name and mount namespaces of its
// own (unshare), where it may give its loopback interface addresses, use any
// port and name this host as it likes without touching the machine's own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/MachineSkip.h"
#include "support/Scratch.h"

namespace qvxtest {

inline constexpr const char* kInNamespace = "QVX_IN_NET_NAMESPACE";

inline std::string Output(const std::string& command) {
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    pclose(pipe);
    return text;
}

inline bool InNamespace() { return std::getenv(kInNamespace) != nullptr; }

// Runs the current test again inside new network, host-name and mount
// namespaces after the shell commands of setup, and runs those of teardown
// after it; fails with its output when it fails there.
inline void RunInNamespace(const std::string& setup, const std::string& teardown = "") {
    if (std::system("unshare -n -u -m true 2>/dev/null") != 0) QVX_SKIP_FOR_MACHINE() << "no namespaces for this user";
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string script = qvxtest::ScratchDirectory().string() + "/namespace.sh";
    FILE* file = std::fopen(script.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fprintf(
        file,
        "set -e\nip link set lo up\n%s\nset +e\n\"$1\" --gtest_filter=%s.%s\nstatus=$?\n%s\nexit $status\n",
        setup.c_str(), test->test_suite_name(), test->name(), teardown.c_str());
    std::fclose(file);
    const std::string output = Output(std::string(kInNamespace) + "=1 unshare -n -u -m sh " + script +
                                      " /proc/" + std::to_string(getpid()) + "/exe 2>&1; echo \"status $?\"");
    EXPECT_NE(output.find("[  PASSED  ] 1 test.\nstatus 0\n"), std::string::npos) << output;
}

}  // namespace qvxtest
