// Emptying a sprite slot and loading an image file into it.
#include <windows.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/RgbaImage.h"
#include "gfx2d/SpriteTextureSize.h"

namespace {

// Reads BMP, then PNG, then JPEG with the readers' side limit lowered to what
// a slot and the GL can hold; the limit is put back for the background
// layers, which tile bigger pictures.
bool ReadSpriteImage(RgbaImage& image, const char* name, std::int32_t key) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    const std::int32_t previous = ImageSideLimit();
    SetImageSideLimit(std::min({previous, kMaxSpriteSide, static_cast<std::int32_t>(std::max(maxSize, 1))}));
    const bool read = image.ReadBmp(name, key) || image.ReadPng(name, key) || image.ReadJpeg(name);
    SetImageSideLimit(previous);
    return read && image.width > 0 && image.height > 0;
}

}  // namespace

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
    if (!ReadSpriteImage(image, name, key)) return false;
    SpriteSlot& sprite = sprites[slot];
    if (slot < kFontSpriteBase)
        image.UploadTexture(0, 0, 0, 0, sprite.texture, &sprite.mipmappedTexture, normalMap, false);
    else
        image.UploadTexture(0, 0, 0, 0, sprite.texture, nullptr, false, true);
    sprite.textureWidth = static_cast<std::int16_t>(TextureSide(image.width));
    sprite.textureHeight = static_cast<std::int16_t>(TextureSide(image.height));
    sprite.imageWidth = static_cast<std::int16_t>(image.width);
    sprite.imageHeight = static_cast<std::int16_t>(image.height);
    sprite.uExtent = static_cast<float>(sprite.imageWidth) / static_cast<float>(sprite.textureWidth);
    sprite.vExtent = static_cast<float>(sprite.imageHeight) / static_cast<float>(sprite.textureHeight);
    return true;
}
