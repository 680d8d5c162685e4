// The background commands: each resolves its file and calls the display device's layers.
//
// Layer 0 is the background that every frame end draws; the cross-fade keeps
// the old screen in layer 2 and the new picture in layer 1 while it runs.
#include "gfx2d/BackgroundCommands.h"

#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/PresentFrame.h"
#include "gfx2d/ScreenCommands.h"
#include "runtime/RtPackResolver.h"
#include "runtime/RuntimeError.h"
#include "runtime/Timer.h"

namespace {

constexpr int kBackgroundLayer = 0;
constexpr int kNewPictureLayer = 1;
constexpr int kOldScreenLayer = 2;
constexpr RtNumber kFirstFadeWeight = 0.9;

}  // namespace

void LoadBackgroundImage(const RtString& name) {
    RtErrorState.errorCode = kErrorSuccess;
    char resolved[kPackPathBytes];
    if (ResolveDataFile(name.buf, resolved) == 1 && EngineDisplay->LoadBackgroundLayer(kBackgroundLayer, resolved)) {
        EngineDisplay->DrawBackgroundLayer(kBackgroundLayer);
        return;
    }
    SetRuntimeError(kErrorNoSuchFile);
    EngineDisplay->DeleteBackgroundLayer(kBackgroundLayer);
    EngineDisplay->ClearToColour(0);
}

void GrabScreenToBackground() { EngineDisplay->GrabScreenToLayer(kBackgroundLayer); }

void CrossFadeBackground(const RtString& name, int time) {
    RtErrorState.errorCode = kErrorSuccess;
    char resolved[kPackPathBytes];
    if (ResolveDataFile(name.buf, resolved) != 1) {
        SetRuntimeError(kErrorNoSuchFile);
        return;
    }
    OpenGLCorvane& display = *EngineDisplay;
    display.GrabScreenToLayer(kOldScreenLayer);
    display.LoadBackgroundLayer(kNewPictureLayer, resolved);
    display.DeleteBackgroundLayer(kBackgroundLayer);
    display.ClearToColour(0);

    // Both layers are added onto the black frame, the old one at weight g.
    const float end = static_cast<float>(GetElapsedMilliseconds() + time);
    RtNumber g = kFirstFadeWeight;
    do {
        SetBlendMode(g);
        display.DrawBackgroundLayer(kOldScreenLayer);
        SetBlendMode(1 - g);
        display.DrawBackgroundLayer(kNewPictureLayer);
        PresentFrame();
        g = (end - GetElapsedMilliseconds()) / time;
    } while (g > 0 && g < 1);

    display.DeleteBackgroundLayer(kNewPictureLayer);
    display.DeleteBackgroundLayer(kOldScreenLayer);
    if (!display.LoadBackgroundLayer(kBackgroundLayer, resolved)) SetRuntimeError(kErrorNoSuchFile);
    SetBlendMode(0);
    display.DrawBackgroundLayer(kBackgroundLayer);
    PresentFrame();
}
