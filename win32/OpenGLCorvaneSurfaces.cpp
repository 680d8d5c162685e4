// Off-screen surfaces: drawing into a sprite through a framebuffer object or, without one, on the back buffer.
//
// In copy mode the surface's rectangle at the screen's top-left corner is
// saved in BackbufferSaveSlot, drawn on, copied into the sprite and restored.
#include <windows.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdlib>

#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/SpriteTextureSize.h"
#include "gfx2d/media/RgbaImage.h"
#include "win32/GlExtensions.h"
#include "win32/TextureLimit.h"

namespace {

bool IsSurfaceNumber(int n) { return n >= 0 && n < kOffscreenSurfaceCount; }

}  // namespace

// Surface or slot numbers outside their tables and sizes below 1 do nothing.
// Sides are cut to what a texture and the slot's 16-bit fields hold, and the
// texture sides are at least 16 as every sprite texture's are.
void OpenGLCorvane::CreateOffscreenSurface(int n, int slot, int w, int h) {
    if (!IsSurfaceNumber(n) || !IsSpriteNumber(slot) || w < 1 || h < 1) return;
    if (currentSurface == n) EndOffscreenDrawing();
    const int limit = SpriteSideLimit();
    w = std::min(w, limit);
    h = std::min(h, limit);
    const int tw = TextureSide(w);
    const int th = TextureSide(h);

    ClearSpriteSlot(slot);
    SpriteSlot& sprite = sprites[slot];
    RgbaImage blank;
    if (blank.Resize(tw, th)) blank.UploadTexture(0, 0, 0, 0, sprite.texture, nullptr, false, false);
    sprite.SetSides(w, h, tw, th);

    surfaces[n].Init(tw, th, true);
    surfaces[n].spriteSlot = slot;
}

// -1 for a number outside the table, which leaves the screen current.
int OpenGLCorvane::UseOffscreenSurface(int n) {
    if (currentSurface >= 0) EndOffscreenDrawing();
    if (!IsSurfaceNumber(n)) return -1;
    currentSurface = n;
    OffscreenSurface& surface = surfaces[n];
    const int slot = surface.spriteSlot;
    const int w = sprites[slot].imageWidth;
    const int h = sprites[slot].imageHeight;
    if (surface.width != 0) {
        GLint binding = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &binding);
        surface.savedFramebuffer = binding;
        GlExt.BindFramebufferEXT(GL_FRAMEBUFFER_EXT, surface.framebuffer);
        GlExt.FramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D,
                                      sprites[slot].texture, 0);
        if (surface.depthRenderbuffer != 0)
            GlExt.FramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                             surface.depthRenderbuffer);
        SetViewport2D(0, 0, w, h);
        // The texture's lower-left w x h texels: the picture's top row lands
        // in texture row h - 1, as every sprite texture holds it.
        glViewport(0, 0, w, h);
    } else {
        SetViewport2D(0, 0, w, h);
        GrabScreenToSprite(kBackbufferSaveSlot, 0, 0, w, h);
        FillRect(0, 0, w, h, spriteKeyColour);
        BlitSprite(slot, 0, 0);
    }
    std::free(alphaMasks[slot]);
    alphaMasks[slot] = nullptr;
    return slot;
}

// In copy mode the whole-screen viewport comes first, so that the fill of
// the texture-sized area is not clipped to the surface's image size.
void OpenGLCorvane::EndOffscreenDrawing() {
    if (IsSurfaceNumber(currentSurface)) {
        const OffscreenSurface& surface = surfaces[currentSurface];
        if (surface.width != 0) {
            GlExt.BindFramebufferEXT(GL_FRAMEBUFFER_EXT, static_cast<GLuint>(surface.savedFramebuffer));
        } else {
            const SpriteSlot& sprite = sprites[surface.spriteSlot];
            SetViewport2D(0, 0, 0, 0);
            GrabScreenToSprite(surface.spriteSlot, 0, 0, sprite.imageWidth, sprite.imageHeight);
            FillRect(0, 0, sprite.textureWidth, sprite.textureHeight, 0);
            BlitSprite(kBackbufferSaveSlot, 0, 0);
        }
    }
    currentSurface = -1;
    SetViewport2D(0, 0, 0, 0);
}
