// Reading the screen back: a pixel, the key colour as stored, and a rectangle grabbed into a sprite.
#include <windows.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/SpriteTextureSize.h"
#include "gfx2d/media/RgbaImage.h"
#include "win32/TextureLimit.h"

namespace {

constexpr int kProbeX = 4;
constexpr int kProbeY = 4;

// The grab's read-back buffer; it grows and is never shrunk.
RgbaImage GrabScratchImage;
// The framebuffer's alpha bits as last asked of GL; 0 until asked.
std::int32_t FramebufferAlphaBits = 0;

// The framebuffer that reads come from: the current surface's framebuffer
// object, or the back buffer (also while a surface works in copy mode, which
// draws on the back buffer). A surface is read over the image size of its
// sprite, the lower-left part of its texture that drawing covers, so that a
// pixel reads back from where it was drawn.
struct ReadTarget {
    GLenum buffer;
    int width;
    int height;
};

ReadTarget CurrentReadTarget(const OpenGLCorvane& device) {
    const int n = device.currentSurface;
    if (n >= 0 && n < kOffscreenSurfaceCount && device.surfaces[n].width != 0) {
        const SpriteSlot& sprite = device.sprites[device.surfaces[n].spriteSlot];
        return {GL_COLOR_ATTACHMENT0_EXT, sprite.imageWidth, sprite.imageHeight};
    }
    return {GL_BACK, device.width, device.height};
}

}  // namespace

// A point outside the framebuffer reads as 0 (black) without a GL read.
std::uint32_t OpenGLCorvane::ReadPixel(int x, int y) {
    const ReadTarget target = CurrentReadTarget(*this);
    if (x < 0 || y < 0 || x >= target.width || y >= target.height) return 0;
    GLubyte rgba[4] = {0, 0, 0, 0};
    glReadBuffer(target.buffer);
    glReadPixels(x, target.height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return rgba[0] | rgba[1] << 8 | rgba[2] << 16;
}

// Draws the key colour on one pixel, reads it back and restores the pixel.
std::uint32_t OpenGLCorvane::ProbeKeyColour() {
    if (spriteKeyColour == 0) return 0;
    const std::uint32_t saved = ReadPixel(kProbeX, kProbeY);
    PlotPixel(kProbeX, kProbeY, spriteKeyColour);
    const std::uint32_t stored = ReadPixel(kProbeX, kProbeY);
    const std::uint32_t packed = (stored & 0xff) << 24 | (stored >> 8 & 0xff) << 16 | (stored >> 16 & 0xff) << 8;
    PlotPixel(kProbeX, kProbeY, saved);
    return packed;
}

// Numbers outside the sprite table grab nothing. A side beyond the GL's
// texture limit is cut to it.
bool OpenGLCorvane::GrabScreenToSprite(int n, int x, int y, int w, int h) {
    if (!IsSpriteNumber(n)) return true;
    SpriteSlot& slot = sprites[n];
    slot.frameWidth = 0;
    slot.frameHeight = 0;
    std::free(alphaMasks[n]);
    alphaMasks[n] = nullptr;

    const int limit = SpriteSideLimit();
    w = std::min(w, limit);
    h = std::min(h, limit);
    const int tw = TextureSide(w);
    const int th = TextureSide(h);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    if (tw == slot.textureWidth && th == slot.textureHeight) {
        glBindTexture(GL_TEXTURE_2D, slot.texture);
    } else {
        if (slot.texture != 0) glDeleteTextures(1, &slot.texture);
        if (slot.mipmappedTexture != 0) glDeleteTextures(1, &slot.mipmappedTexture);
        slot.mipmappedTexture = 0;
        glGenTextures(1, &slot.texture);
        glBindTexture(GL_TEXTURE_2D, slot.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    slot.SetSides(w, h, tw, th);

    // Rows count from the bottom of the screen, also while a surface is current.
    const int row = height - y - h;
    if (FramebufferAlphaBits == 0) glGetIntegerv(GL_ALPHA_BITS, &FramebufferAlphaBits);
    if (FramebufferAlphaBits != 0) {
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, row, w, h);
        return true;
    }

    // Without a framebuffer alpha the key colour, as the screen stores it, marks the transparent pixels.
    const std::int32_t bytes = tw * th * 4;
    if (GrabScratchImage.capacity < bytes) {
        GrabScratchImage.pixels = AllocateBytes(bytes);
        GrabScratchImage.capacity = GrabScratchImage.pixels ? bytes : 0;
        if (!GrabScratchImage.pixels) return true;
    }
    GrabScratchImage.width = tw;
    GrabScratchImage.height = th;
    std::uint8_t* pixels = GrabScratchImage.pixels.get();
    std::memset(pixels, 0, static_cast<std::size_t>(bytes));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(x, row, tw, th, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    const std::uint32_t key = ProbeKeyColour() >> 8;
    glBindTexture(GL_TEXTURE_2D, slot.texture);
    for (std::int32_t i = 0; i < bytes; i += 4) {
        const std::uint32_t rgb = pixels[i] | pixels[i + 1] << 8 | pixels[i + 2] << 16;
        if (rgb == key) pixels[i + 3] = 0;
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tw, th, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    return true;
}

void OpenGLCorvane::SetKeyColours(std::uint32_t colour) {
    spriteKeyColour = colour;
    fontKeyColour = colour;
}
