// The handheld programs' steps of the frame end: the escape button pair, and
// the frame shown and paced, ending the program when the window was closed.
#include "gfx2d/FrameEndSteps.h"

#include "gfx2d/EngineObjects.h"
#include "gfx2d/OpenGLCorvane.h"
#include "handheld/InputDevice.h"
#include "handheld/PresentFrameWait.h"
#include "runtime/RuntimeError.h"

std::uint8_t EscapeAllowed = 1;

namespace {

constexpr int kEscapeButtonA = 7;
constexpr int kEscapeButtonB = 8;

}  // namespace

// The debugger and the pause are the Windows program's.
void ResumeFrameEnd() {}
void WaitWhilePaused() {}

void EndOnEscapeKeys() {
    if (EscapeAllowed == 0) return;
    JoystickState state{};
    EngineInput->GetJoystickState(0, state);
    if (state.buttons[kEscapeButtonA] != 0 && state.buttons[kEscapeButtonB] != 0) EndProgramNormally();
}

void ShowFrame() {
    if (EngineDisplay->PumpMessages(nullptr) == 0) EndProgramNormally();
    if (EngineDisplay->SwapAndLimitFrame(nullptr) == 0) EndProgramNormally();
}
