// The records and numbers of the display device that every program shares.
#pragma once

#include <cstdint>

// One vertex of the device's vertex buffer: position and texture coordinates.
struct DeviceVertex {
    float x, y, z, u, v;
};

// The sprite table's record of one slot. A loaded slot's texture sides hold
// its image (powers of two on Windows); an empty slot has texture sides -1 and
// image sides 0.
struct SpriteSlot {
    std::uint32_t texture = 0;
    std::uint32_t mipmappedTexture = 0;  // square, mipmapped copy; loaded sprite slots only
    float uExtent = 1.0f;                // image width / texture width
    float vExtent = 1.0f;                // image height / texture height
    std::int16_t textureWidth = -1;
    std::int16_t textureHeight = -1;
    std::int16_t imageWidth = 0;
    std::int16_t imageHeight = 0;
    std::int16_t frameWidth = 0;  // anim frames; emptying a slot keeps them
    std::int16_t frameHeight = 0;

    // An empty slot draws nothing, whatever size it is drawn at.
    bool HasImage() const { return imageWidth > 0 && imageHeight > 0; }

    // Records the image and texture sides and the extents they give.
    void SetSides(int imageW, int imageH, int textureW, int textureH) {
        imageWidth = static_cast<std::int16_t>(imageW);
        imageHeight = static_cast<std::int16_t>(imageH);
        textureWidth = static_cast<std::int16_t>(textureW);
        textureHeight = static_cast<std::int16_t>(textureH);
        uExtent = static_cast<float>(imageWidth) / static_cast<float>(textureWidth);
        vExtent = static_cast<float>(imageHeight) / static_cast<float>(textureHeight);
    }
};

// A slot's image width and height.
struct SpriteExtent {
    std::int32_t width;
    std::int32_t height;
};

// Glyph width and height of a font; 0 and 0 for an empty font slot.
struct FontGlyphSize {
    std::int32_t width;
    std::int32_t height;
};

constexpr int kSpriteSlotCount = 65536;
constexpr int kFontSlotCount = 32;
// The free-slot search stops below the slots that the Windows fonts occupy.
constexpr int kFontSpriteBase = kSpriteSlotCount - kFontSlotCount;
constexpr int kOffscreenSurfaceCount = 32;
constexpr int kBackgroundLayerCount = 8;

constexpr bool IsSpriteNumber(int n) { return n >= 0 && n < kSpriteSlotCount; }
constexpr bool IsFontNumber(int n) { return n >= 0 && n < kFontSlotCount; }
constexpr bool IsLayerNumber(int n) { return n >= 0 && n < kBackgroundLayerCount; }
