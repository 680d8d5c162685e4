// The handheld frame end: the escape pair, the frame shown and paced, and the
// next frame's 2D state and background.
#include "gfx2d/PresentFrame.h"

#include "gfx2d/EngineObjects.h"
#include "gfx2d/OpenGLCorvane.h"
#include "handheld/InputDevice.h"
#include "handheld/PresentFrameWait.h"
#include "handheld/SoftScreen.h"
#include "runtime/RuntimeError.h"
#include "runtime/Timer.h"
#include "scene3d/Corvane3D.h"
#include "softrender/SoftGl.h"

// Ends one frame and prepares the next: it stamps the time, polls input, checks for quitting, then
// shows and paces the frame. Drawing state is reset only after that, ready for the caller's next
// drawing.
std::uint8_t EscapeAllowed = 1;

namespace {

constexpr int kEscapeButtonA = 7;
constexpr int kEscapeButtonB = 8;

}  // namespace

void PresentFrame() {
    // Must come before LastFrameTime is overwritten.
    PreviousFrameTime = LastFrameTime;
    LastFrameTime = GetRawMilliseconds();
    EngineInput->PollKeyboard();
    EngineInput->mouseRefresh = 1;
    if (EscapeAllowed != 0) {
        JoystickState state{};
        EngineInput->GetJoystickState(0, state);
        if (state.buttons[kEscapeButtonA] != 0 && state.buttons[kEscapeButtonB] != 0) EndProgramNormally();
    }
    EngineScene->SetShadowPass(0);
    if (EngineDisplay->PumpMessages(nullptr) == 0) EndProgramNormally();
    // Gives 0 when a quit arrives during the wait. It also ends off-screen drawing, so the
    // background drawn below lands on the screen.
    if (EngineDisplay->SwapAndLimitFrame(nullptr) == 0) EndProgramNormally();
    TheScreen.SetBlendMode(0);
    SoftGl::SetPixelWriteFunc(nullptr);
    EngineDisplay->globalAlpha = 1.0f;
    EngineDisplay->DrawBackgroundLayer(0);
    // Zero sizes select the whole target.
    EngineDisplay->SetViewport2D(0, 0, 0, 0);
    SetMipmapping(0);
}
