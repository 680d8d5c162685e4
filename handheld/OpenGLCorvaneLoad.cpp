// The handheld display device's image loaders: sprite slots, background
// layers and fonts become software images; the built-in font.
#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/media/BuiltinFont.h"
#include "gfx2d/media/RgbaImage.h"

namespace {

constexpr std::int32_t kNoKey = -1;

// BMP, then PNG (both given the key), then JPEG; true for a picture that is not empty.
bool ReadPicture(RgbaImage& image, const char* name, std::int32_t key) {
    const bool read = image.ReadBmp(name, key) || image.ReadPng(name, key) || image.ReadJpeg(name);
    return read && image.width != 0 && image.height != 0;
}

}  // namespace

bool OpenGLCorvane::LoadSpriteFromFile(int slot, const char* name, std::int32_t key, bool) {
    if (!IsSpriteNumber(slot)) return false;
    ResetSlot(slot);
    RgbaImage image;
    if (!ReadPicture(image, name, key)) return false;
    images[slot].FromImage(image, static_cast<std::uint32_t>(key), nullptr);
    sprites[slot].SetSides(image.width, image.height, image.width, image.height);
    return true;
}

bool OpenGLCorvane::LoadBackgroundLayer(int layer, const char* name) {
    if (!IsLayerNumber(layer)) return false;
    RgbaImage image;
    if (!ReadPicture(image, name, kNoKey)) return false;
    layers[layer].FromImage(image, static_cast<std::uint32_t>(kNoKey), nullptr);
    return true;
}

bool OpenGLCorvane::LoadFontImage(int font, const char* name) {
    if (!IsFontNumber(font)) return false;
    return fonts[font].LoadFromFile(name, fontKeyColour) != 0;
}

void OpenGLCorvane::InstallBuiltinFont(int font) {
    if (!IsFontNumber(font)) return;
    RgbaImage image;
    BuildBuiltinFontImage(image);
    fonts[font].FromImage(image);
}
