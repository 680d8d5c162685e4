// The handheld display device's 2D drawing: the viewport, sprites and anim
// frames, background layers, texts, pixels, lines, rectangles, read-back and
// collisions, all on the software screen. Numbers outside the sprite, layer
// and font tables draw nothing.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gfx2d/OpenGLCorvane.h"
#include "handheld/Rgb565.h"
#include "handheld/SoftScreen.h"
#include "softrender/SoftGl.h"

namespace {

// Neither winding is culled in 2D, as on the Windows program: a polygon
// given clockwise on the screen shows as one given counter-clockwise.
constexpr int kCullNone = 0;

// The engine colour 0x00BBGGRR of an RGB565 pixel; the low bits stay 0.
std::uint32_t Rgb565ToColour(std::uint16_t p) {
    const std::uint32_t red = std::uint32_t(p >> 11) << 3;
    const std::uint32_t green = std::uint32_t((p >> 5) & 0x3F) << 2;
    const std::uint32_t blue = std::uint32_t(p & 0x1F) << 3;
    return (blue << 16) | (green << 8) | red;
}

// The target pixel at drawing coordinate (x, y), or null outside the target.
std::uint16_t* TargetPixel(int x, int y) {
    const std::int64_t col = std::int64_t{x} + TheScreen.viewportX;
    const std::int64_t row = std::int64_t{y} + TheScreen.viewportY;
    if (TheScreen.target == nullptr || col < 0 || row < 0 || col >= TheScreen.targetWidth ||
        row >= TheScreen.targetHeight)
        return nullptr;
    return TheScreen.target + row * TheScreen.targetWidth + col;
}

// A float coordinate truncated toward 0 and held within the 32-bit range.
std::int32_t TruncateCoordinate(float v) {
    if (!(v == v)) return 0;
    return static_cast<std::int32_t>(std::clamp(std::trunc(double{v}), double{INT32_MIN}, double{INT32_MAX}));
}

// One anim frame's rectangle in its image.
struct FrameRect {
    std::int32_t left, top, width, height;
};

// The frame's place when the frame size fits the image: columns across, then
// rows down; a frame wider than the image counts along the first row.
FrameRect DrawnFrame(const SpriteSlot& slot, int imageWidth, int frame) {
    const int w = slot.frameWidth;
    const int h = slot.frameHeight;
    const int columns = imageWidth / w;
    if (columns == 0) return {w * frame, 0, w, h};
    return {w * (frame % columns), h * (frame / columns), w, h};
}

}  // namespace

void OpenGLCorvane::SetViewport2D(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) {
        w = TheScreen.targetWidth;
        h = TheScreen.targetHeight;
    }
    viewportX = x;
    viewportY = y;
    viewportWidth = w;
    viewportHeight = h;
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    TheScreen.viewportX = left;
    TheScreen.viewportY = top;
    TheScreen.viewportWidth =
        std::int64_t{left} + w > TheScreen.targetWidth ? TheScreen.targetWidth - left : w;
    TheScreen.viewportHeight =
        std::int64_t{top} + h > TheScreen.targetHeight ? TheScreen.targetHeight - top : h;
    SoftGl::SetCullFace(kCullNone);
    SoftGl::LoadIdentity();
    SoftGl::Set3DMode(0);
    SoftGl::SetViewport(x, y, w, h);
    SoftGl::SetOrthoProjection(0, w, h, 0, -1.0f, 1.0f);
    TheScreen.SetBlendMode(0);
}

void OpenGLCorvane::BlitSprite(int sprite, int x, int y) {
    if (!IsSpriteNumber(sprite)) return;
    const SoftSprite& image = images[sprite];
    image.Blit(x, y, 0, 0, image.width, image.height);
}

void OpenGLCorvane::BlitSpriteStretched(int sprite, int x, int y, int w, int h) {
    if (!IsSpriteNumber(sprite)) return;
    const std::int64_t right = std::clamp<std::int64_t>(std::int64_t{x} + w, INT32_MIN, INT32_MAX);
    const std::int64_t bottom = std::clamp<std::int64_t>(std::int64_t{y} + h, INT32_MIN, INT32_MAX);
    images[sprite].BlitStretched(x, y, static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom));
}

void OpenGLCorvane::SetAnimFrameSize(int sprite, int frameWidth, int frameHeight) {
    if (!IsSpriteNumber(sprite)) return;
    sprites[sprite].frameWidth = static_cast<std::int16_t>(frameWidth);
    sprites[sprite].frameHeight = static_cast<std::int16_t>(frameHeight);
}

void OpenGLCorvane::BlitAnimFrame(int sprite, int frame, int x, int y) {
    if (!IsSpriteNumber(sprite)) return;
    const SpriteSlot& slot = sprites[sprite];
    // Negative sizes and frames name no frame of the image.
    if (slot.frameWidth <= 0 || slot.frameHeight <= 0 || frame < 0) return;
    const SoftSprite& image = images[sprite];
    const FrameRect f = DrawnFrame(slot, image.width, frame);
    const std::int64_t right = std::int64_t{f.left} + f.width;
    const std::int64_t bottom = std::int64_t{f.top} + f.height;
    if (right > INT32_MAX || bottom > INT32_MAX || f.left < 0 || f.top < 0) return;
    image.Blit(x, y, f.left, f.top, static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom));
}

void OpenGLCorvane::DrawBackgroundLayer(int layer) {
    if (!IsLayerNumber(layer)) return;
    layers[layer].Blit(0, 0, 0, 0, layers[layer].width, layers[layer].height);
}

void OpenGLCorvane::DeleteBackgroundLayer(int layer) {
    if (IsLayerNumber(layer)) layers[layer].Clear();
}

void OpenGLCorvane::GrabScreenToLayer(int layer) {
    if (!IsLayerNumber(layer)) return;
    TheScreen.SetTarget(nullptr, 0, 0);
    layers[layer].GrabFromScreen(0, 0, TheScreen.targetWidth, TheScreen.targetHeight, spriteKeyColour);
}

void OpenGLCorvane::SetKeyColours(std::uint32_t colour) {
    spriteKeyColour = colour;
    fontKeyColour = colour;
}

void OpenGLCorvane::PrintText(int font, const char* text, float x, float y, float) {
    if (!IsFontNumber(font) || text == nullptr) return;
    fonts[font].DrawText(text, TruncateCoordinate(x), TruncateCoordinate(y));
}

void OpenGLCorvane::ClearToColour(std::uint32_t colour) {
    TheScreen.clearColour = ColourToRgb565(colour);
    TheScreen.Clear();
}

void OpenGLCorvane::PlotPixel(int x, int y, std::uint32_t colour) {
    TheScreen.PlotPixel(x, y, ColourToRgb565(colour));
}

void OpenGLCorvane::DrawLineSegment(int x1, int y1, int x2, int y2, std::uint32_t colour) {
    TheScreen.DrawLine(x1, y1, x2, y2, ColourToRgb565(colour));
}

void OpenGLCorvane::FillRect(int x, int y, int w, int h, std::uint32_t colour) {
    // A negative side ends the rectangle at the given corner.
    if (w < 0) {
        w = -w;
        x = x - w + 1;
    }
    if (h < 0) {
        h = -h;
        y = y - h + 1;
    }
    TheScreen.FillRect(x, y, w, h, ColourToRgb565(colour));
}

std::uint32_t OpenGLCorvane::ReadPixel(int x, int y) {
    const std::uint16_t* pixel = TargetPixel(x, y);
    return Rgb565ToColour(pixel != nullptr ? *pixel : 0);
}

std::uint32_t OpenGLCorvane::ProbeKeyColour() {
    if (spriteKeyColour == 0) return 0;
    constexpr int kProbe = 4;
    std::uint16_t* pixel = TargetPixel(kProbe, kProbe);
    const std::uint32_t old = ReadPixel(kProbe, kProbe);
    if (pixel != nullptr) TheScreen.pixelWrite(pixel, ColourToRgb565(spriteKeyColour));
    const std::uint32_t shown = ReadPixel(kProbe, kProbe);
    if (pixel != nullptr) TheScreen.pixelWrite(pixel, ColourToRgb565(old));
    return ((shown & 0xFF) << 24) | ((shown & 0xFF00) << 8) | ((shown >> 8) & 0xFF00);
}

SpriteExtent OpenGLCorvane::SpriteSize(int sprite) const {
    if (!IsSpriteNumber(sprite)) return {0, 0};
    return {images[sprite].width, images[sprite].height};
}

FontGlyphSize OpenGLCorvane::FontCharSize(int font) const {
    if (!IsFontNumber(font)) return {0, 0};
    return {fonts[font].glyphWidth, fonts[font].glyphHeight};
}

bool OpenGLCorvane::TestSpriteCollision(int sprite1, int sprite2, int x1, int y1, int x2, int y2) {
    if (!IsSpriteNumber(sprite1) || !IsSpriteNumber(sprite2)) return false;
    return images[sprite1].TestCollision(x1, y1, images[sprite2], x2, y2) != 0;
}

bool OpenGLCorvane::TestAnimCollision(int sprite1, int frame1, int x1, int y1, int sprite2, int frame2,
                                      int x2, int y2) {
    if (!IsSpriteNumber(sprite1) || !IsSpriteNumber(sprite2)) return false;
    // Without a frame size the whole image; otherwise the frame counted in
    // columns across the image, at least one.
    const auto rect = [this](int sprite, int frame) -> FrameRect {
        const SpriteSlot& slot = sprites[sprite];
        const SoftSprite& image = images[sprite];
        if (slot.frameWidth == 0) return {0, 0, image.width, image.height};
        const int columns = std::max(image.width / slot.frameWidth, 1);
        return {slot.frameWidth * (frame % columns), slot.frameHeight * (frame / columns), slot.frameWidth,
                slot.frameHeight};
    };
    const FrameRect a = rect(sprite1, frame1);
    const FrameRect b = rect(sprite2, frame2);
    return images[sprite1].TestFrameCollision(x1, y1, a.left, a.top, a.width, a.height, images[sprite2], x2,
                                              y2, b.left, b.top, b.width, b.height) != 0;
}
