// Drawing a sprite whole, stretched, or rotated and zoomed; its size; the textured quad.
#include <windows.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include "gfx2d/OpenGLCorvane.h"
#include "win32/SpriteBinding.h"

// Draws whole sprites through the GL, either as immediate quads or as four-corner vertex arrays,
// and keeps the frame size that anim drawing uses. The blits bind their sprite first, since the
// quad drawing sets its edge clamp on the bound texture and checks BoundSprite before sending
// coordinates. Corners must go round the edge, as they form a fan.
void OpenGLCorvane::DrawTexturedQuad(const QuadVertex (&corners)[4]) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(QuadVertex), &corners[0].x);
    if (BoundSprite >= 0) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, sizeof(QuadVertex), &corners[0].u);
    }
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void OpenGLCorvane::BlitSprite(int n, int x, int y) {
    if (!IsSpriteNumber(n)) return;
    BindSpriteTextures(n, -1, 0);
    ApplySmoothing();
    const SpriteSlot& s = sprites[n];
    const int w = s.imageWidth;
    const int h = s.imageHeight;
    glBegin(GL_QUADS);
    // The image may cover just part of its texture, so the far coordinates are the slot's extents
    // rather than 1. Its picture's top row lies at vExtent.
    glTexCoord2f(s.uExtent, s.vExtent);
    glVertex2i(x + w, y);
    glTexCoord2f(0.0f, s.vExtent);
    glVertex2i(x, y);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2i(x, y + h);
    glTexCoord2f(s.uExtent, 0.0f);
    glVertex2i(x + w, y + h);
    glEnd();
}

void OpenGLCorvane::BlitSpriteStretched(int n, int x, int y, int w, int h) {
    if (!IsSpriteNumber(n) || !sprites[n].HasImage()) return;
    BindSpriteTextures(n, -1, 0);
    const SpriteSlot& s = sprites[n];
    const float l = static_cast<float>(x);
    const float t = static_cast<float>(y);
    const float r = static_cast<float>(x + w);
    const float b = static_cast<float>(y + h);
    const QuadVertex corners[4] = {
        {l, b, 0.0f, 0.0f}, {r, b, s.uExtent, 0.0f}, {r, t, s.uExtent, s.vExtent}, {l, t, 0.0f, s.vExtent}};
    ApplySmoothing();
    DrawTexturedQuad(corners);
}

// Rotates through the modelview matrix, about the image's centre and in the same direction as
// BlitAnimFrameRotatedZoomed.
void OpenGLCorvane::BlitSpriteRotatedZoomed(int n, int x, int y, float angle, float zoom) {
    if (!IsSpriteNumber(n)) return;
    const SpriteSlot& s = sprites[n];
    const int w = s.imageWidth;
    const int h = s.imageHeight;
    const float tw = s.textureWidth;
    const float th = s.textureHeight;
    const float hw = w * zoom * 0.5f;
    const float hh = h * zoom * 0.5f;
    const float uL = 0.5f / tw;
    // Coordinates stop at the centres of the outer texels: an image 100 wide in a 128-wide texture
    // runs from 0.5 / 128 to 99.5 / 128, so filtering stays inside the image.
    const float uR = (w - 0.5f) / tw;
    const float vB = 0.5f / th;
    const float vT = (h - 0.5f) / th;
    BindSpriteTextures(n, -1, 0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(static_cast<float>(x + w / 2), static_cast<float>(y + h / 2), 0.0f);
    // The axis points along negative z, which makes positive angles turn anticlockwise with y
    // running down.
    glRotatef(angle, 0.0f, 0.0f, -1.0f);
    const QuadVertex corners[4] = {{-hw, hh, uL, vB}, {hw, hh, uR, vB}, {hw, -hh, uR, vT}, {-hw, -hh, uL, vT}};
    ApplySmoothing();
    DrawTexturedQuad(corners);
    // Brings back the caller's matrix; without it the next sprite would be drawn shifted and
    // turned.
    glPopMatrix();
}

// A number outside the table gives 0 by 0.
SpriteExtent OpenGLCorvane::SpriteSize(int n) const {
    if (!IsSpriteNumber(n)) return {0, 0};
    return {sprites[n].imageWidth, sprites[n].imageHeight};
}

// The sides are kept in 16 bits. They survive ClearSpriteSlot, but GrabScreenToSprite resets them
// to 0.
void OpenGLCorvane::SetAnimFrameSize(int n, int frameWidth, int frameHeight) {
    if (!IsSpriteNumber(n)) return;
    sprites[n].frameWidth = static_cast<std::int16_t>(frameWidth);
    sprites[n].frameHeight = static_cast<std::int16_t>(frameHeight);
}
