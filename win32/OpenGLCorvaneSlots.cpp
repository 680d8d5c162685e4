// The display's background layers, off-screen drawing and font loading, as far as its own life needs them.
#include <windows.h>

#include <GL/gl.h>

#include "gfx2d/OpenGLCorvane.h"

void OpenGLCorvane::EndOffscreenDrawing() { currentSurface = -1; }

void OpenGLCorvane::DeleteBackgroundLayer(int layer) {
    BackgroundLayer& record = layers[layer];
    if (glReady != 0 && record.tileCount > 0) glDeleteTextures(record.tileCount, record.tileTextures);
    delete[] record.tileTextures;
    record = {};
}

void OpenGLCorvane::DrawBackgroundLayer(int) {}

void OpenGLCorvane::LoadFontImage(int font, const char* name) {
    if (name[0] == '\0') ClearSpriteSlot(kFontSpriteBase + font);
}
