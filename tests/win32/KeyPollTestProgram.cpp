// A program on the real shell that reads a key in a tight loop that neither
// takes the window's messages nor ends a frame.
//
// It appends to "key_poll_log.txt" in the temporary folder: "ready" once its
// window is active, then "down" when the loop has seen key A go down and "up"
// when it has seen it go up again ("timeout" after 20 s without). Escape ends
// it through the frame end.
#include <windows.h>

#include <string>

#include "game/GameEntry.h"
#include "gfx2d/InputCommands.h"
#include "gfx2d/PresentFrame.h"
#include "runtime/Timer.h"
#include "tests/win32/support/TestProgram.h"
#include "win32/EngineGlobals.h"

namespace {

constexpr std::uint32_t kKeyA = 30;
constexpr double kLongestWaitMs = 20000;

void Log(const std::string& line) { qvxtest::WriteTempFile("key_poll_log.txt", line + "\n", "ab"); }

// Reads the key until it is `held`; false when that takes too long.
bool ReadUntil(RtInteger held) {
    const double start = GetRawMilliseconds();
    while (IsKeyDown(kKeyA) != held) {
        if (GetRawMilliseconds() - start > kLongestWaitMs) return false;
    }
    return true;
}

}  // namespace

void SetProjectSettings() { qvxtest::SetTestScreen("QvxKeyPollTest", 1); }

RtNumber GameMain() {
    qvxtest::WriteTempFile("key_poll_log.txt", "", "wb");
    while (GetActiveWindow() != static_cast<HWND>(MainWindow)) PresentFrame();
    Log("ready");
    Log(ReadUntil(1) ? "down" : "timeout");
    Log(ReadUntil(0) ? "up" : "timeout");
    for (;;) PresentFrame();
}
