// The waits for input, a key and a mouse button; they keep the window's messages and looping music going.
#include "gfx2d/WaitCommands.h"

#include <cmath>

#include "gfx2d/InputCommands.h"
#include "gfx2d/InputMapping.h"
#include "gfx2d/OpenGLCorvane.h"
#include "runtime/CallableFunctions.h"
#include "runtime/RuntimeError.h"
#include "runtime/Timer.h"
#include "win32/EngineGlobals.h"
#include "win32/InputDevice.h"
#include "win32/MusicPlayback.h"

namespace {

constexpr int kInputPasses = 15;
constexpr int kPassSleepMs = 5;
// Scan code 255 is never tested.
constexpr int kLastTestedKey = 254;
constexpr RtNumber kAxisThreshold = static_cast<RtNumber>(0.1);

struct MouseReading {
    RtInteger x, y, button1, button2;

    bool operator==(const MouseReading&) const = default;
};

MouseReading ReadMouse() {
    MouseReading reading{};
    ReadMouseState(reading.x, reading.y, reading.button1, reading.button2);
    return reading;
}

void KeepWindowAlive() {
    CheckMusicLoop();
    EngineDisplay->PumpMessages(GetMessageHook());
}

// In the key state of the last poll.
bool AnyKeyDown() {
    for (int code = 0; code <= kLastTestedKey; ++code) {
        if (EngineInput->IsKeyHeld(code)) return true;
    }
    return false;
}

bool JoystickActive(int joystick) {
    JoystickState state{};
    EngineInput->GetJoystickState(joystick, state);
    for (std::uint8_t button : state.buttons) {
        if (button != 0) return true;
    }
    for (std::int32_t axis : {state.x, state.y, state.z}) {
        if (std::fabs(JoystickAxisValue(axis)) > kAxisThreshold) return true;
    }
    return HatToX(state.hats[0]) != 0 || HatToY(state.hats[0]) != 0;
}

bool AnyJoystickActive() {
    for (int joystick = EngineInput->GetJoystickCount() - 1; joystick >= 0; --joystick) {
        if (JoystickActive(joystick)) return true;
    }
    return false;
}

// Any key held, by the key state rather than by a new key character, which
// comes only once per press. Reading the character on the way keeps its
// once-per-press memory in step with the keys, so that the same key pressed
// again later counts as new.
bool KeyHeld() {
    EngineInput->AnyKeyPressed();
    return AnyKeyDown();
}

bool MouseButtonHeld() { return EngineInput->AnyMouseButton() != 0; }

// Pumps while it checks: the key and button state that the checks read comes
// in with the window's messages.
void WaitWhileHeld(bool (*held)()) {
    while (held()) KeepWindowAlive();
}

}  // namespace

void IdleWhileWaiting() {
    KeepWindowAlive();
    SleepMilliseconds(1);
}

void WaitForInputChange() {
    const MouseReading start = ReadMouse();
    for (int pass = 0; pass < kInputPasses; ++pass) {
        KeepWindowAlive();
        EngineInput->PollKeyboard();
        EngineInput->mouseRefresh = 1;
        if (EscapeAllowed != 0 &&
            (EngineInput->IsKeyHeld(kScanEscapeExtended) || EngineInput->IsKeyHeld(kScanEscape))) {
            EndProgram();
        }
        if (AnyKeyDown()) return;
        if (!(ReadMouse() == start)) return;
        if (AnyJoystickActive()) return;
        SleepMilliseconds(kPassSleepMs);
    }
}

void WaitForKey() {
    WaitWhileHeld(KeyHeld);
    while (EngineInput->AnyKeyPressed() == 0) {
        KeepWindowAlive();
        WaitForInputChange();
    }
    WaitWhileHeld(KeyHeld);
}

void WaitForMouseButton() {
    WaitWhileHeld(MouseButtonHeld);
    while (!MouseButtonHeld()) WaitForInputChange();
    WaitWhileHeld(MouseButtonHeld);
}
