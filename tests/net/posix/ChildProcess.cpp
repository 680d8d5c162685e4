// Test children through posix_spawn and waitpid.
#include "ChildProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

// Runs this same test executable again as a child process, limited to the tests that match a
// filter. The child receives the parent's environment as it stands at the spawn, so variables must
// be set before the start. The returned process id then goes to the wait, which reaps the child.
extern char** environ;

namespace qvxtest {

void SetChildVariable(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

ChildProcess StartTestChild(const std::string& filter) {
    std::string program = "/proc/self/exe";
    std::string filterFlag = "--gtest_filter=" + filter;
    std::string disabledFlag = "--gtest_also_run_disabled_tests";
    char* arguments[] = {program.data(), filterFlag.data(), disabledFlag.data(), nullptr};
    pid_t child;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) return -1;
    return child;
}

int WaitTestChild(ChildProcess child, int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    while (waitpid(static_cast<pid_t>(child), &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(static_cast<pid_t>(child), SIGKILL);
            // The blocking wait after the kill reaps the child, so no zombie stays behind.
            waitpid(static_cast<pid_t>(child), &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A child ended by a signal has no exit code and gives -1, as a timeout does.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace qvxtest
