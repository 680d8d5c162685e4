// A program on the real shell that runs the waits, the line editor and the file dialog in turn, logging each.
//
// Each step appends "step <name> ..." to "waits_log.txt" in the temporary
// folder before it waits and "done <name> ..." after; the test script sends
// the X input that each step waits for. While the input waits are counted, a
// second thread keeps a message queued for the window, so that the message
// hook runs in the message pump of every poll of WaitForInputChange; the
// hook counts the polls by the mouse-refresh flag, which every poll sets after
// its pump and clears again when it reads the mouse.
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "game/GameEntry.h"
#include "gfx2d/InputCommands.h"
#include "gfx2d/PresentFrame.h"
#include "gfx2d/WaitCommands.h"
#include "runtime/CallableFunctions.h"
#include "tests/win32/support/TestProgram.h"
#include "win32/EngineGlobals.h"
#include "win32/InputDevice.h"
#include "win32/shell/ShellCommands.h"

namespace {

constexpr int kKeyA = 30;
constexpr int kMaxMoveWaits = 2000;
constexpr int kCountedWaits = 3;
constexpr int kMouseMoves = 3;

bool CountingPasses = false;
int Passes = 0;

// Setting the flag here changes nothing: the poll sets it right after its pump.
RtNumber CountPass() {
    if (!CountingPasses) return 0;
    if (EngineInput->mouseRefresh == 0) ++Passes;
    EngineInput->mouseRefresh = 1;
    return 0;
}

void Log(const std::string& line) { qvxtest::WriteTempFile("waits_log.txt", line + "\n", "ab"); }

std::string Text(const RtString& text) { return std::string(text.buf, text.length); }

std::string WorkingDirectory() {
    char folder[MAX_PATH + 1] = {};
    GetCurrentDirectoryA(sizeof folder, folder);
    return folder;
}

std::string MousePosition() {
    RtInteger x = 0, y = 0, button1 = 0, button2 = 0;
    ReadMouseState(x, y, button1, button2);
    return std::to_string(x) + "," + std::to_string(y);
}

int CountedWait() {
    Passes = 0;
    CountingPasses = true;
    WaitForInputChange();
    CountingPasses = false;
    return Passes;
}

// The polls of three waits without input, then of the wait in which the
// pointer moves, three times.
void CountPasses() {
    std::atomic<bool> stop{false};
    HWND window = static_cast<HWND>(MainWindow);
    std::thread poster([&] {
        while (!stop) {
            PostMessageA(window, WM_APP, 0, 0);
            Sleep(1);
        }
    });
    std::string still;
    for (int n = 0; n < kCountedWaits; ++n) still += " " + std::to_string(CountedWait());
    Log("done still" + still);
    for (int move = 0; move < kMouseMoves; ++move) {
        const std::string from = MousePosition();
        Log("step move " + std::to_string(move) + " from=" + from);
        for (int n = 0; n < kMaxMoveWaits; ++n) {
            const int passes = CountedWait();
            const std::string to = MousePosition();
            if (to == from) continue;
            Log("done move " + std::to_string(move) + " passes=" + std::to_string(passes) + " to=" + to);
            break;
        }
    }
    stop = true;
    poster.join();
}

void WaitForKeyHeldBefore() {
    Log("step keyheld");
    while (IsKeyDown(kKeyA) == 0) PresentFrame();
    Log("held keyheld");
    WaitForKey();
    Log("done keyheld a=" + std::to_string(IsKeyDown(kKeyA)));
}

void RequestFileStep(const char* name, int open, const RtString& filter) {
    Log(std::string("step ") + name + " cwd=" + WorkingDirectory());
    const RtString result = RequestFile(open, filter);
    Log(std::string("done ") + name + " result=" + Text(result) + " cwd=" + WorkingDirectory());
}

RtString LongFilter() {
    RtString filter("Text|*.txt|");
    for (int n = 0; n < 300; ++n) filter += "Many|*.x|";
    return filter;
}

std::string EditText(const char* start) {
    RtString text(start);
    InputText(text, 10, 10);
    return Text(text);
}

std::string TypedNumber() {
    RtNumber value = -1;
    InputNumber(value, 10, 10);
    return Text(RtString(value));
}

std::string TypedInteger() {
    RtInteger value = -1;
    InputInteger(value, 10, 10);
    return std::to_string(value);
}

struct TextCase {
    const char* name;
    std::string (*run)();
};
// The test script types the keys of each case by its name.
constexpr TextCase kTextCases[] = {
    {"text-edit", [] { return EditText("AB"); }},
    {"text-empty", [] { return EditText(""); }},
    {"number", TypedNumber},
    {"integer", TypedInteger},
    {"number-empty", TypedNumber},
    {"integer-empty", TypedInteger},
};

}  // namespace

extern const RtCallableFunction ProgramFunctionTable[] = {{CountPass, "QVX_WIN32_MSG"}, {nullptr, nullptr}};

void SetProjectSettings() { qvxtest::SetTestScreen("QvxWaitTest", 1); }

RtNumber GameMain() {
    ShowSystemPointer(1);
    qvxtest::WriteTempFile("waits_log.txt", "", "wb");
    while (GetActiveWindow() != static_cast<HWND>(MainWindow)) PresentFrame();
    Log("ready");
    CountPasses();

    WaitForKeyHeldBefore();
    Log("step key");
    WaitForKey();
    Log("done key");
    Log("step button");
    WaitForMouseButton();
    Log("done button");

    for (const TextCase& step : kTextCases) {
        Log(std::string("step ") + step.name);
        Log(std::string("done ") + step.name + " result=" + step.run());
    }

    SetEscapeAllowed(0);
    RequestFileStep("cancel", 1, "Text|*.txt");
    RequestFileStep("cancel-long-filter", 1, LongFilter());
    RequestFileStep("open", 1, "Text|*.txt");
    RequestFileStep("save", 0, "Text|*.txt|All|*.*");

    SetEscapeAllowed(1);
    Log("step escape");
    WaitForKey();
    Log("done escape");
    return 0;
}
