// Processes and the console of the Windows program.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cstdlib>

#include "runtime/ConsoleCommands.h"
#include "runtime/EngineShutdown.h"
#include "runtime/RuntimeError.h"

namespace {

// CreateProcessA may write into the command line it is given.
constexpr std::uint32_t kCommandBufferSize = 1024;

// Puts the console device in place of stream only when the device opens: a
// failed freopen would leave the stream closed.
void ReplaceByConsole(const char* device, const char* mode, FILE* stream) {
    const HANDLE probe = CreateFileA(device, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
    if (probe == INVALID_HANDLE_VALUE) return;
    CloseHandle(probe);
    std::freopen(device, mode, stream);
}

}  // namespace

void OpenConsole() {
    AllocConsole();
    ReplaceByConsole("CONIN$", "r", stdin);
    ReplaceByConsole("CONOUT$", "w", stdout);
}

RtNumber RunProcess(RtString& command, RtNumber wait, RtNumber show, RtNumber& exitCode) {
    command.Reserve(kCommandBufferSize, true);
    exitCode = 0;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = show != 0 ? SW_SHOWNORMAL : SW_HIDE;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, command.buf, nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr, nullptr,
                        &startup, &process)) {
        return 0;
    }
    command.UpdateLength();
    CloseHandle(process.hThread);
    if (wait != 0) {
        // Once the wait reports the end, the code read is final, also when the
        // program itself ended with STILL_ACTIVE (259).
        DWORD code = 0;
        if (WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0) {
            GetExitCodeProcess(process.hProcess, &code);
        }
        exitCode = static_cast<RtNumber>(code);
    }
    CloseHandle(process.hProcess);
    return 1;
}

void RunProcessAndEnd(const RtString& command) {
    ShutdownEngine();
    RtString commandCopy(command);
    RtNumber exitCode = 0;
    RunProcess(commandCopy, 0, 1, exitCode);
    std::exit(0);
}

void OpenDocumentAndEnd(const RtString& text) {
    ShutdownEngine();
    SHELLEXECUTEINFOA execute = {};
    execute.cbSize = sizeof execute;
    execute.fMask = SEE_MASK_NOCLOSEPROCESS;
    execute.lpVerb = "Open";
    execute.lpFile = text.buf;
    execute.nShow = SW_SHOWNORMAL;
    ShellExecuteExA(&execute);
    EndProgram();
}
