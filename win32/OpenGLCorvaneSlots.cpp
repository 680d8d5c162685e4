// The display's sprite slots, background layers and off-screen drawing, as far as its own life needs them.
#include <windows.h>

#include <GL/gl.h>

#include "gfx2d/OpenGLCorvane.h"

void OpenGLCorvane::ClearSpriteSlot(int slot) {
    SpriteSlot& sprite = sprites[slot];
    if (glReady != 0 && sprite.texture != 0) glDeleteTextures(1, &sprite.texture);
    sprite = {};
}

void OpenGLCorvane::EndOffscreenDrawing() { currentSurface = -1; }

void OpenGLCorvane::DeleteBackgroundLayer(int layer) {
    BackgroundLayer& record = layers[layer];
    if (glReady != 0 && record.tileCount > 0) glDeleteTextures(record.tileCount, record.tileTextures);
    delete[] record.tileTextures;
    record = {};
}

void OpenGLCorvane::DrawBackgroundLayer(int) {}

void OpenGLCorvane::BindSpriteTextures(int first, int second, int mipmapped) {
    firstBoundSprite = first;
    secondBoundSprite = second;
    boundMipmapped = mipmapped;
    glBindTexture(GL_TEXTURE_2D, 0);
}

void OpenGLCorvane::LoadFontImage(int font, const char* name) {
    if (name[0] == '\0') ClearSpriteSlot(kFontSpriteBase + font);
}
