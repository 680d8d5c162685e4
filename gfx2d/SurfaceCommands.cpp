// The off-screen surface commands: each passes its numbers to the display device.
#include "gfx2d/SurfaceCommands.h"

#include "gfx2d/OpenGLCorvane.h"

void CreateOffscreenSurface(int surface, int sprite, int width, int height) {
    EngineDisplay->CreateOffscreenSurface(surface, sprite, width, height);
}

void UseOffscreenSurface(int surface) {
    if (surface < 0) EngineDisplay->EndOffscreenDrawing();
    else EngineDisplay->UseOffscreenSurface(surface);
}
