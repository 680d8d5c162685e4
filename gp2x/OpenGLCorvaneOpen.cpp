// The GP2X's display start: the display hardware under the software screen;
// nothing of SDL's video.
#include "handheld/OpenGLCorvane.h"
#include "handheld/SoftScreen.h"
#include "runtime/Timer.h"

int OpenGLCorvane::OpenDisplay(void*, int w, int h, int depth, int fps, int samples, int) {
    framePeriod = FramePeriod(fps);
    multisampleCount = samples;
    colourDepth = depth;
    height = h;
    width = w;
    fullscreen = 0;
    // The screen has said which step failed.
    if (!TheScreen.Open(w, h, 0)) return 0;
    nextFrameTime = static_cast<RtNumber>(GetRawMilliseconds());
    SetViewport2D(0, 0, 0, 0);
    displayOpen = 1;
    return 1;
}
