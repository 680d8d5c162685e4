// Emptying a sprite slot and loading an image file into it.
#include <windows.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/SpriteTextureSize.h"
#include "gfx2d/media/RgbaImage.h"
#include "win32/TextureLimit.h"

// Empties a sprite slot and fills it from an image file. Loading clears the slot first, then
// decodes the file, uploads the texture and records the sides. Clearing deletes GL textures only
// while glReady is set, frees the alpha mask, which is held outside the slot, and carries the
// frame size over, so a reloaded sheet is still cut the same way.
void OpenGLCorvane::ClearSpriteSlot(int slot) {
    if (!IsSpriteNumber(slot)) return;
    SpriteSlot& sprite = sprites[slot];
    if (glReady != 0) {
        if (sprite.texture != 0) glDeleteTextures(1, &sprite.texture);
        if (sprite.mipmappedTexture != 0) glDeleteTextures(1, &sprite.mipmappedTexture);
    }
    const std::int16_t frameWidth = sprite.frameWidth;
    const std::int16_t frameHeight = sprite.frameHeight;
    sprite = {};
    sprite.frameWidth = frameWidth;
    sprite.frameHeight = frameHeight;
    std::free(alphaMasks[slot]);
    alphaMasks[slot] = nullptr;
}

bool OpenGLCorvane::LoadSpriteFromFile(int slot, const char* name, std::int32_t key, bool normalMap) {
    if (!IsSpriteNumber(slot)) return false;
    ClearSpriteSlot(slot);
    RgbaImage image;
    // The slot is already empty here, so a failed read leaves no picture behind.
    if (!image.ReadAnyFormat(name, key, SpriteSideLimit())) return false;
    SpriteSlot& sprite = sprites[slot];
    // Slots from kFontSpriteBase up get nearest filtering, no mipmapped texture and no normal map,
    // even when one was asked for.
    if (slot < kFontSpriteBase)
        image.UploadTexture(0, 0, 0, 0, sprite.texture, &sprite.mipmappedTexture, normalMap, false);
    else
        image.UploadTexture(0, 0, 0, 0, sprite.texture, nullptr, false, true);
    sprite.SetSides(image.width, image.height, TextureSide(image.width), TextureSide(image.height));
    return true;
}
