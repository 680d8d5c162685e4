// The handheld display device's off-screen surfaces (a sprite slot's image as
// the draw target), screen grabs into sprite slots and image writing.
#include <algorithm>
#include <cstdint>

#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/media/RgbaImage.h"
#include "handheld/SoftScreen.h"
#include "softrender/SoftGl.h"

namespace {

constexpr bool IsSurfaceNumber(int n) { return static_cast<unsigned>(n) < unsigned(kOffscreenSurfaceCount); }

// The smallest power of two of at least 2 that is not below side; past the
// largest picture side it stops at the first power above it.
int SurfaceSide(int side) {
    int p = 2;
    while (p < side && p <= kMaxImageSide) p *= 2;
    return p;
}

// The sprite's pixels as 3 bytes each (blue, green, red), rows from the top.
ByteBuffer ToBgrBytes(const SoftSprite& image) {
    const std::int64_t count = std::int64_t{image.width} * image.height;
    ByteBuffer bytes = AllocateBytes(count * 3);
    if (!bytes) return bytes;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::uint16_t p = image.pixels[i];
        bytes[3 * i] = static_cast<std::uint8_t>((p << 3) & 0xF8);
        bytes[3 * i + 1] = static_cast<std::uint8_t>((p >> 3) & 0xFC);
        bytes[3 * i + 2] = static_cast<std::uint8_t>((p >> 11) << 3);
    }
    return bytes;
}

}  // namespace

void OpenGLCorvane::CreateOffscreenSurface(int surface, int slot, int w, int h) {
    if (!IsSurfaceNumber(surface) || !IsSpriteNumber(slot)) return;
    const int pw = SurfaceSide(w);
    const int ph = SurfaceSide(h);
    // A surface must be a picture the slot can record: sides up to the largest image side.
    if (w > kMaxImageSide || h > kMaxImageSide || pw > kMaxImageSide || ph > kMaxImageSide) return;
    ClearSpriteSlot(slot);
    RgbaImage blank;
    if (!blank.Resize(pw, ph)) return;
    images[slot].FromImage(blank, spriteKeyColour, nullptr);
    sprites[slot].SetSides(w, h, pw, ph);
    surfaces[surface].spriteSlot = slot;
}

int OpenGLCorvane::UseOffscreenSurface(int surface) {
    if (currentSurface != -1) {
        TheScreen.SetTarget(nullptr, 0, 0);
        currentSurface = -1;
        SetViewport2D(0, 0, 0, 0);
    }
    currentSurface = surface;
    if (!IsSurfaceNumber(surface)) return 1;
    const int slot = surfaces[surface].spriteSlot;
    SoftSprite& image = images[slot];
    TheScreen.SetTarget(image.pixels, image.width, image.height);
    SoftGl::SetViewport(0, 0, sprites[slot].imageWidth, sprites[slot].imageHeight);
    return 1;
}

void OpenGLCorvane::EndOffscreenDrawing() {
    if (currentSurface != -1) TheScreen.SetTarget(nullptr, 0, 0);
    currentSurface = -1;
    SetViewport2D(0, 0, 0, 0);
}

bool OpenGLCorvane::GrabScreenToSprite(int sprite, int x, int y, int w, int h) {
    if (!IsSpriteNumber(sprite)) return true;
    SpriteSlot& slot = sprites[sprite];
    slot.frameWidth = 0;
    slot.frameHeight = 0;
    slot.SetSides(w, h, w, h);
    slot.uExtent = 1.0f;
    slot.vExtent = 1.0f;
    const auto corner = [](int from, int side) {
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(std::int64_t{from} + side, INT32_MIN, INT32_MAX));
    };
    images[sprite].GrabFromScreen(x, y, corner(x, w), corner(y, h), spriteKeyColour);
    return true;
}

bool OpenGLCorvane::WriteSpriteImage(int sprite, const char* name) {
    if (!IsSpriteNumber(sprite)) return false;
    const SoftSprite& image = images[sprite];
    const SpriteSlot& slot = sprites[sprite];
    // The rows handed to the writer are those of the image, and the picture
    // lies within them; an empty slot has nothing to write.
    if (image.IsEmpty() || slot.textureWidth != image.width || slot.textureHeight != image.height ||
        slot.imageWidth <= 0 || slot.imageHeight <= 0 || slot.imageWidth > image.width ||
        slot.imageHeight > image.height)
        return false;
    const ByteBuffer bytes = ToBgrBytes(image);
    if (!bytes) return false;
    return WriteImageFile(name, bytes.get(), slot.imageWidth, slot.imageHeight, image.width, image.height,
                          true);
}

bool OpenGLCorvane::WriteScreenImage(const char* name) {
    TheScreen.SetTarget(nullptr, 0, 0);
    SoftSprite screen;
    screen.GrabFromScreen(0, 0, TheScreen.targetWidth, TheScreen.targetHeight, spriteKeyColour);
    if (screen.IsEmpty() || screen.width != width || screen.height != height) return false;
    const ByteBuffer bytes = ToBgrBytes(screen);
    if (!bytes) return false;
    return WriteImageFile(name, bytes.get(), width, height, width, height, true);
}
