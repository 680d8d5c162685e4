// A test debugger on the Win32 debug API drives the debuggee program through
// the debugger channel: "BP" + block address, block reads and writes, resume.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "runtime/DebuggerInterface.h"
#include "tests/win32/support/ChildProgram.h"

namespace {

// Gives typed access to the debuggee's memory. The pointers passed in are addresses in the other
// process and must not be dereferenced here. RunDebuggee sets the handle and closes it before
// returning, so reads and writes work only from within its onStop callback.
class TestDebugger {
public:
    HANDLE process = nullptr;

    // T must be plain data with the same layout in both programs. A failed read fails the test but
    // still returns, normally with the zero value.
    template <typename T>
    T Read(const void* address) {
        T value{};
        SIZE_T got = 0;
        EXPECT_TRUE(ReadProcessMemory(process, address, &value, sizeof value, &got));
        return value;
    }

    std::string ReadText(const void* address) {
        std::string text;
        // Reading byte by byte never goes past the terminator into memory that may not be mapped.
        // A failed read yields 0 and so ends the loop too.
        for (const char* p = static_cast<const char*>(address);; ++p) {
            const char c = Read<char>(p);
            if (c == 0) return text;
            text += c;
        }
    }

    template <typename T>
    void Write(void* address, const T& value) {
        SIZE_T put = 0;
        EXPECT_TRUE(WriteProcessMemory(process, address, &value, sizeof value, &put));
    }
};

// An RtString as it lies in the debuggee's memory.
struct RemoteText {
    // An address in the debuggee, to be followed with ReadText.
    const char* buf;
    std::uint32_t capacity;
    std::uint32_t length;
};

struct Stop {
    // Commands are written through this address; the block below is a copy from the time of the
    // stop, and changing it would not reach the program.
    RtDebugBlockRecord* address;
    RtDebugBlockRecord block;
};

// Runs the debuggee, calls onStop at every "BP" stop; returns its exit code.
DWORD RunDebuggee(TestDebugger& debugger, const std::function<void(const Stop&)>& onStop) {
    std::string command = "\"" + qvxtest::ProgramFolder() + "\\debuggee_program.exe\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    // Debug events go to the thread that creates the process, so the loop below has to run on this
    // same thread.
    EXPECT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, DEBUG_ONLY_THIS_PROCESS, nullptr,
                               nullptr, &startup, &info));
    debugger.process = info.hProcess;
    // Remains if no exit event arrives, and cannot be mistaken for a normal end with 0.
    DWORD exitCode = 0xFFFFFFFF;
    for (;;) {
        DEBUG_EVENT event = {};
        // A minute without any event ends the loop, so a stuck debuggee cannot hang the test.
        if (!WaitForDebugEvent(&event, 60000)) break;
        DWORD status = DBG_CONTINUE;
        if (event.dwDebugEventCode == OUTPUT_DEBUG_STRING_EVENT) {
            const OUTPUT_DEBUG_STRING_INFO& out = event.u.DebugString;
            // The debuggee stays suspended until ContinueDebugEvent, so the string and the block
            // hold still while onStop works on them.
            std::string text = debugger.ReadText(out.lpDebugStringData);
            if (text.rfind("BP", 0) == 0) {
                Stop stop;
                // The address follows the two letters in hexadecimal: "BP1A20" gives 0x1A20.
                stop.address = reinterpret_cast<RtDebugBlockRecord*>(std::strtoull(text.c_str() + 2, nullptr, 16));
                stop.block = debugger.Read<RtDebugBlockRecord>(stop.address);
                onStop(stop);
            }
        } else if (event.dwDebugEventCode == EXCEPTION_DEBUG_EVENT) {
            // Windows raises a breakpoint of its own when a debugged process starts, which must be
            // swallowed. Other exceptions go back to the program's own handlers.
            if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT) {
                status = DBG_EXCEPTION_NOT_HANDLED;
            }
        } else if (event.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT) {
            // The debugger owns the file handles that come with process and DLL events, and has to
            // close them.
            CloseHandle(event.u.CreateProcessInfo.hFile);
        } else if (event.dwDebugEventCode == LOAD_DLL_DEBUG_EVENT) {
            CloseHandle(event.u.LoadDll.hFile);
        } else if (event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT) {
            exitCode = event.u.ExitProcess.dwExitCode;
            // The exit event needs its continue as well, because the break skips the common call
            // below.
            ContinueDebugEvent(event.dwProcessId, event.dwThreadId, DBG_CONTINUE);
            break;
        }
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
    }
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return exitCode;
}

TEST(DebuggerProtocolTest, StepsInspectsAndEndsTheProgram) {
    TestDebugger debugger;
    std::vector<std::int32_t> lines;
    std::string globalName, localName, localText;
    double globalValue = 0;
    std::int32_t globalKind = -1, localKind = -1;
    int runs = 0;

    const DWORD exitCode = RunDebuggee(debugger, [&](const Stop& stop) {
        const RtDebugBlockRecord& b = stop.block;
        lines.push_back(b.line);
        EXPECT_EQ(b.module, 0);
        auto command = [&](std::int32_t value) { debugger.Write(&stop.address->command, value); };
        switch (b.line) {
        case 10: {
            // A failed ASSERT leaves only this lambda; the event loop carries on with the program.
            ASSERT_EQ(b.globalCount, 1);
            const auto global = debugger.Read<RtDebugVariable>(b.globalsPtr);
            globalName = debugger.ReadText(global.name);
            globalKind = global.kind;
            globalValue = debugger.Read<double>(global.address);
            command(kDebugStepOver);
            break;
        }
        case 11:
            command(kDebugStepInto);
            break;
        case 100: {
            ASSERT_EQ(b.localCount, 1);
            const auto local = debugger.Read<RtDebugVariable>(b.localsPtr);
            localName = debugger.ReadText(local.name);
            localKind = local.kind;
            const auto text = debugger.Read<RemoteText>(local.address);
            localText = debugger.ReadText(text.buf);
            command(kDebugStepOut);
            break;
        }
        case 12: {
            // Run to a breakpoint at line 20.
            std::int32_t module = 0, line = 20, count = 1;
            // The entry is filled in before the count makes it valid. The pointers come from the
            // block and lead into the debuggee, hence Write instead of an assignment.
            debugger.Write(const_cast<std::int32_t*>(b.breakpointModulesPtr), module);
            debugger.Write(const_cast<std::int32_t*>(b.breakpointLinesPtr), line);
            debugger.Write(&stop.address->breakpointCount, count);
            command(kDebugRun);
            break;
        }
        case 20:
            if (++runs == 3) {
                // Move the breakpoint to line 30, where the quit request ends the program.
                const std::int32_t line = 30, yes = 1;
                debugger.Write(const_cast<std::int32_t*>(b.breakpointLinesPtr), line);
                debugger.Write(&stop.address->quitRequest, yes);
            }
            command(kDebugRun);
            break;
        default:
            command(kDebugRun);
        }
    });

    // 101 is absent because of the step out, and 30 because the program ends there without
    // reporting another stop.
    EXPECT_EQ(lines, (std::vector<std::int32_t>{10, 11, 100, 12, 20, 20, 20}));
    EXPECT_EQ(globalName, "Score");
    EXPECT_EQ(globalKind, kDebugNumber);
    EXPECT_EQ(globalValue, 42.5);
    EXPECT_EQ(localName, "Name_Str");
    EXPECT_EQ(localKind, kDebugText);
    EXPECT_EQ(localText, "abc");
    // Had main run to its end, the code would be 7.
    EXPECT_EQ(exitCode, 0u);
}

}  // namespace
