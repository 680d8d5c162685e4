// The screen commands: clear colour, smoothing, viewport, screen size and frame timing.
#include "gfx2d/ScreenCommands.h"

#include "gfx2d/EngineObjects.h"
#include "gfx2d/OpenGLCorvane.h"
#include "runtime/NumberConversion.h"
#include "scene3d/Corvane3D.h"

void SetClearColour(std::uint32_t colour) {
    // The frame end draws background layer 0 again after showing each frame, so an image left in
    // it would cover the new colour.
    EngineDisplay->DeleteBackgroundLayer(0);
    EngineDisplay->ClearToColour(colour);
}

void SetTextureSmoothing(int flag) { EngineDisplay->SetSmoothing(flag != 0 ? 1 : 0); }

void SetViewport(int x, int y, int width, int height) {
    EngineScene->SetShadowPass(0);
    EngineDisplay->SetViewport2D(x, y, width, height);
}

void QueryViewport(int& x, int& y, int& width, int& height) {
    x = EngineDisplay->viewportX;
    y = EngineDisplay->viewportY;
    width = EngineDisplay->viewportWidth;
    height = EngineDisplay->viewportHeight;
}

void QueryViewport(RtNumber& x, RtNumber& y, RtNumber& width, RtNumber& height) {
    int ix, iy, iw, ih;
    QueryViewport(ix, iy, iw, ih);
    x = ix;
    y = iy;
    width = iw;
    height = ih;
}

void QueryScreenSize(int& width, int& height) {
    // A display stored as 320 x 480 reads as 480 x 320 while rotated.
    const bool rotated = EngineDisplay->rotated != 0;
    width = rotated ? EngineDisplay->height : EngineDisplay->width;
    height = rotated ? EngineDisplay->width : EngineDisplay->height;
}

void QueryScreenSize(RtNumber& width, RtNumber& height) {
    int w, h;
    QueryScreenSize(w, h);
    width = w;
    height = h;
}

// The fraction is dropped before the device sees the rate: 59.9 counts as 59, and 0.5 becomes 0
// and so gets the 2 ms period.
void LimitFrameRate(RtNumber fps) { EngineDisplay->SetFrameRateLimit(TruncateToInteger(fps)); }

int IsFullscreen() { return EngineDisplay->fullscreen != 0 ? 1 : 0; }

RtNumber GetFrameTime() {
    // Frame ends at 1000 and 1016 ms give 16. Two within the same millisecond give 0, which 1.0
    // replaces so that a caller can divide by the result.
    const RtNumber d = static_cast<RtNumber>(LastFrameTime - PreviousFrameTime);
    return d > 0 ? d : RtNumber{1.0};
}
