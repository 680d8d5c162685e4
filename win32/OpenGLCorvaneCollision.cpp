// Pixel-exact sprite collision: each slot's alpha mask read back from GL once, then the shared scan.
#include <windows.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/media/CollisionScan.h"

namespace {

// The slot's mask, made on first use: one alpha byte per texel of its level-0
// texture, bottom row first. The block also covers the slot's recorded
// texture size, so the scan never reads past it. Null when it cannot be made.
const std::uint8_t* SlotMask(OpenGLCorvane& device, int n) {
    if (device.alphaMasks[n] != nullptr) return static_cast<const std::uint8_t*>(device.alphaMasks[n]);
    const SpriteSlot& slot = device.sprites[n];
    glBindTexture(GL_TEXTURE_2D, slot.texture);
    GLint w = slot.textureWidth;
    GLint h = slot.textureHeight;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    const std::size_t recorded = static_cast<std::size_t>(std::max<int>(slot.textureWidth, 0)) *
                                 static_cast<std::size_t>(std::max<int>(slot.textureHeight, 0));
    const std::size_t bytes = std::max({static_cast<std::size_t>(w) * static_cast<std::size_t>(h), recorded,
                                        std::size_t{64}});
    void* mask = std::calloc(bytes, 1);
    if (mask == nullptr) return nullptr;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, mask);
    device.alphaMasks[n] = mask;
    return static_cast<const std::uint8_t*>(mask);
}

// Masks in the order sprite 1, sprite 2; then the scan with the images at their origins.
bool ScanSlots(OpenGLCorvane& device, const ScreenRect& area, int s1, std::int64_t ox1, std::int64_t oy1, int s2,
               std::int64_t ox2, std::int64_t oy2) {
    const std::uint8_t* mask1 = SlotMask(device, s1);
    const std::uint8_t* mask2 = SlotMask(device, s2);
    const SpriteSlot& a = device.sprites[s1];
    const SpriteSlot& b = device.sprites[s2];
    const CollisionImage first = {mask1, a.textureWidth, a.textureHeight, a.imageWidth, a.imageHeight};
    const CollisionImage second = {mask2, b.textureWidth, b.textureHeight, b.imageWidth, b.imageHeight};
    return MasksOverlap(area, first, ox1, oy1, second, ox2, oy2);
}

}  // namespace

// Sprite numbers outside the table never collide.
bool OpenGLCorvane::TestSpriteCollision(int s1, int s2, int x1, int y1, int x2, int y2) {
    if (!IsSpriteNumber(s1) || !IsSpriteNumber(s2)) return false;
    const SpriteSlot& a = sprites[s1];
    const SpriteSlot& b = sprites[s2];
    const ScreenRect area = IntersectBoxes(x1, y1, a.imageWidth, a.imageHeight, x2, y2, b.imageWidth, b.imageHeight);
    if (area.IsEmpty()) return false;
    return ScanSlots(*this, area, s1, x1, y1, s2, x2, y2);
}

bool OpenGLCorvane::TestAnimCollision(int s1, int f1, int x1, int y1, int s2, int f2, int x2, int y2) {
    if (!IsSpriteNumber(s1) || !IsSpriteNumber(s2)) return false;
    const SpriteSlot& a = sprites[s1];
    const SpriteSlot& b = sprites[s2];
    const FrameBox box1 = AnimFrameBox(a.imageWidth, a.imageHeight, a.frameWidth, a.frameHeight, f1);
    const FrameBox box2 = AnimFrameBox(b.imageWidth, b.imageHeight, b.frameWidth, b.frameHeight, f2);
    const ScreenRect area = IntersectBoxes(x1, y1, box1.width, box1.height, x2, y2, box2.width, box2.height);
    if (area.IsEmpty()) return false;
    return ScanSlots(*this, area, s1, x1 - box1.offsetX, y1 - box1.offsetY, s2, x2 - box2.offsetX,
                     y2 - box2.offsetY);
}
