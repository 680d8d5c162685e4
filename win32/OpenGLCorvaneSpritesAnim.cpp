// Drawing one frame of an anim sprite whole, stretched, or rotated and zoomed.
#include <windows.h>

#include <GL/gl.h>

#include <cmath>

#include "gfx2d/AnimFrameLayout.h"
#include "gfx2d/OpenGLCorvane.h"

namespace {

// A frame's texture rectangle; v runs up from the texture's bottom row.
struct FrameCoords {
    float uL, uR, vB, vT;
};

// Texel positions become fractions of the texture's sides, not of the image's. A 32-wide frame at
// texel 64 of a 256-wide texture gives uL = 0.25 and uR = 0.375. The division needs an image in
// the slot, so the callers check the slot and the frame size first.
FrameCoords FrameOf(const SpriteSlot& s, int frame) {
    const FrameTexels texels =
        AnimFrameTexels(s.imageWidth, s.imageHeight, s.frameWidth, s.frameHeight, frame);
    const float tw = s.textureWidth;
    const float th = s.textureHeight;
    FrameCoords c;
    c.uL = static_cast<float>(texels.left) / tw;
    c.uR = c.uL + s.frameWidth / tw;
    c.vB = static_cast<float>(texels.bottom) / th;
    c.vT = c.vB + s.frameHeight / th;
    return c;
}

}  // namespace

// Draws at the frame's own size. A frame side of 0 draws nothing, which is the state
// GrabScreenToSprite leaves, so SetAnimFrameSize must follow a grab.
void OpenGLCorvane::BlitAnimFrame(int n, int frame, int x, int y) {
    if (!IsSpriteNumber(n) || !sprites[n].HasImage() || sprites[n].frameWidth == 0 || sprites[n].frameHeight == 0) {
        return;
    }
    const SpriteSlot& s = sprites[n];
    const FrameCoords c = FrameOf(s, frame);
    BindSpriteTextures(n, -1, 0);
    ApplySmoothing();
    glBegin(GL_QUADS);
    // vT goes with the smaller y: screen y runs down while v runs up.
    glTexCoord2f(c.uR, c.vT);
    glVertex2i(x + s.frameWidth, y);
    glTexCoord2f(c.uL, c.vT);
    glVertex2i(x, y);
    glTexCoord2f(c.uL, c.vB);
    glVertex2i(x, y + s.frameHeight);
    glTexCoord2f(c.uR, c.vB);
    glVertex2i(x + s.frameWidth, y + s.frameHeight);
    glEnd();
}

void OpenGLCorvane::BlitAnimFrameStretched(int n, int frame, int x, int y, int w, int h) {
    if (!IsSpriteNumber(n) || !sprites[n].HasImage() || sprites[n].frameWidth == 0 || sprites[n].frameHeight == 0) {
        return;
    }
    const FrameCoords c = FrameOf(sprites[n], frame);
    // The far edges reach a tenth of a pixel further, so adjoining frames leave no seam.
    const float l = static_cast<float>(x);
    const float t = static_cast<float>(y);
    const float r = static_cast<float>(x + w) + 0.1f;
    const float b = static_cast<float>(y + h) + 0.1f;
    // The corners go round the edge of the quad, because DrawTexturedQuad draws them as a triangle
    // fan.
    const QuadVertex corners[4] = {{l, t, c.uL, c.vT}, {l, b, c.uL, c.vB}, {r, b, c.uR, c.vB}, {r, t, c.uR, c.vT}};
    BindSpriteTextures(n, -1, 0);
    ApplySmoothing();
    DrawTexturedQuad(corners);
}

// Turns the frame about its centre by angle degrees, anticlockwise on screen for positive angles,
// and scales it by zoom. The corners are computed here, so the modelview matrix stays untouched.
void OpenGLCorvane::BlitAnimFrameRotatedZoomed(int n, int frame, int x, int y, float angle, float zoom) {
    if (!IsSpriteNumber(n) || !sprites[n].HasImage() || sprites[n].frameWidth == 0 || sprites[n].frameHeight == 0) {
        return;
    }
    const SpriteSlot& s = sprites[n];
    const FrameCoords c = FrameOf(s, frame);
    const float tw = s.textureWidth;
    const float th = s.textureHeight;
    // Half a texel comes off each side, so that linear filtering at the turned edges does not mix
    // in the neighbouring frame.
    const float uL = c.uL + 0.5f / tw;
    const float uR = c.uR - 0.5f / tw;
    const float vB = c.vB + 0.5f / th;
    const float vT = c.vT - 0.5f / th;
    // The halves are whole pixels: a 33-wide frame turns about x + 16, though its half width below
    // is 16.5.
    const float cx = static_cast<float>(x + s.frameWidth / 2);
    const float cy = static_cast<float>(y + s.frameHeight / 2);
    const float hw = s.frameWidth * 0.5f * zoom;
    const float hh = s.frameHeight * 0.5f * zoom;
    const float radians = angle * 0.017453292f;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    auto place = [&](float dx, float dy, float u, float v) {
        // At 90 degrees the offset (10, 0) becomes (0, -10): the right side turns to the top.
        return QuadVertex{cx + dx * cs + dy * sn, cy - dx * sn + dy * cs, u, v};
    };
    const QuadVertex corners[4] = {place(-hw, -hh, uL, vT), place(-hw, hh, uL, vB), place(hw, hh, uR, vB),
                                   place(hw, -hh, uR, vT)};
    BindSpriteTextures(n, -1, 0);
    ApplySmoothing();
    DrawTexturedQuad(corners);
}
