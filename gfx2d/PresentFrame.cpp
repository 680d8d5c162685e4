// The frame end: the frame's times, the keyboard, the escape keys, the frame
// shown and paced, and the next frame's 2D state, background and shading.
#include "gfx2d/PresentFrame.h"

#include "gfx2d/EngineObjects.h"
#include "gfx2d/FrameEndSteps.h"
#include "gfx2d/InputDevice.h"
#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/ScreenCommands.h"
#include "runtime/Timer.h"
#include "scene3d/Corvane3D.h"

void PresentFrame() {
    ResumeFrameEnd();
    PreviousFrameTime = LastFrameTime;
    LastFrameTime = GetRawMilliseconds();
    WaitWhilePaused();
    EngineInput->PollKeyboard();
    EngineInput->mouseRefresh = 1;
    EndOnEscapeKeys();
    EngineScene->SetShadowPass(0);
    ShowFrame();
    // Opaque drawing with the alpha test and full alpha, as blend mode 0 sets it.
    SetBlendMode(0);
    EngineDisplay->DrawBackgroundLayer(0);
    EngineDisplay->SetViewport2D(0, 0, 0, 0);
    SetMipmapping(0);
    EngineScene->UseShaderProgram(-1);
}
