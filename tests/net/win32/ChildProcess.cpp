// Test children through CreateProcess.
#include "ChildProcess.h"

#include <windows.h>

#include <cstdlib>

namespace qvxtest {

// Starts this same executable again for the tests that match a filter and waits for it through its
// process handle. A child inherits the environment block as it is at its start, so variables must
// be set first. The wait closes the handle, so a child can be waited for only once.
void SetChildVariable(const char* name, const std::string& value) {
    SetEnvironmentVariableA(name, value.c_str());
    // This updates the C runtime's own copy, which getenv reads in this process.
    _putenv_s(name, value.c_str());
}

ChildProcess StartTestChild(const std::string& filter) {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string commandLine = "\"" + std::string(path, n) + "\" --gtest_filter=" + filter +
                              " --gtest_also_run_disabled_tests";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return -1;
    CloseHandle(info.hThread);
    return reinterpret_cast<ChildProcess>(info.hProcess);
}

int WaitTestChild(ChildProcess child, int timeoutMs) {
    const HANDLE process = reinterpret_cast<HANDLE>(child);
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process, static_cast<DWORD>(timeoutMs)) == WAIT_OBJECT_0) {
        GetExitCodeProcess(process, &code);
    } else {
        TerminateProcess(process, 99);
        // A timeout gives -1, not the 99 that the ended process carries.
        code = static_cast<DWORD>(-1);
    }
    CloseHandle(process);
    return static_cast<int>(code);
}

}  // namespace qvxtest
