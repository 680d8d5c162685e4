// The handheld display device's drawing through SoftGl: the polygon batch,
// sprite textures, turned and stretched anim frames; whole turned sprites go
// through a scratch sprite. The 3D text and billboards draw nothing here.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gfx2d/OpenGLCorvane.h"
#include "handheld/SoftScreen.h"
#include "runtime/GrowArray.h"
#include "softrender/SoftGl.h"

namespace {

// One vertex as SoftGl::DrawArrays reads it: no z, no normal, texture
// coordinates, four colour bytes.
struct PolygonVertex {
    float x, y;
    float u, v;  // fractions of the texture, v upward from the bottom row
    std::uint8_t red, green, blue, alpha;
};
static_assert(sizeof(PolygonVertex) == 20);

// A turned or stretched frame's corner: position and texture position.
struct FrameCorner {
    float x, y, u, v;
};

constexpr int kTriangles = 4;
constexpr int kStrip = 5;
constexpr int kFan = 6;

// The one polygon batch of the program: its vertices, mode (0 fan,
// 1 triangles, 2 strip), bound slot (negative: untextured) and texture scale.
struct PolygonBatch {
    GrowArray<PolygonVertex> vertices{128, 512};
    std::int32_t mode = 0;
    std::int32_t boundSlot = -1;
    float uScale = 0;
    float vScale = 0;
    bool stripBreak = false;
};

PolygonBatch g_batch;

// One anim frame of a slot as a textured quad: the frame's size, its column
// and row (a frame wider than the image counts along the first row), and the
// slot's texture and image sizes.
struct FrameQuad {
    int fw, fh, column, row;
    float tw, th, ih;
};

// False when the sprite is outside the table or its frame size has a side of
// 0 or less, which names no frame.
bool FrameQuadOf(const OpenGLCorvane& device, int sprite, int frame, FrameQuad& q) {
    if (!IsSpriteNumber(sprite)) return false;
    const SpriteSlot& slot = device.sprites[sprite];
    q.fw = slot.frameWidth;
    q.fh = slot.frameHeight;
    if (q.fw <= 0 || q.fh <= 0) return false;
    const int columns = device.images[sprite].width / q.fw;
    q.column = columns == 0 ? frame : frame % columns;
    q.row = columns == 0 ? 0 : frame / columns;
    q.tw = slot.textureWidth;
    q.th = slot.textureHeight;
    q.ih = slot.imageHeight;
    return true;
}

// A float side held within the 32-bit range, truncated toward 0.
std::int32_t TruncatedSide(double side) {
    if (std::isnan(side)) return 0;
    return static_cast<std::int32_t>(std::clamp(std::trunc(side), double{INT32_MIN}, double{INT32_MAX}));
}

// Slot numbers outside the table bind no texture.
void BindSlotTexture(const OpenGLCorvane& device, int slot) {
    g_batch.boundSlot = IsSpriteNumber(slot) ? slot : -1;
    if (g_batch.boundSlot < 0) {
        SoftGl::BindTexture(nullptr, 0, 0);
        return;
    }
    const SoftSprite& image = device.images[slot];
    SoftGl::BindTexture(image.pixels, image.width, image.height);
    SoftGl::SetColourKey(image.key, image.hasTransparency);
}

// The quad as a white textured fan with the sprite bound.
void DrawFrameQuad(const OpenGLCorvane& device, int sprite, const FrameCorner (&corners)[4]) {
    BindSlotTexture(device, sprite);
    SoftGl::DrawArrays(kFan, 4, corners, 0, 0, 1, 0, 0);
}

}  // namespace

void OpenGLCorvane::BindSpriteTextures(int first, int, int, const std::uint32_t*) {
    BindSlotTexture(*this, first);
}

void OpenGLCorvane::BeginPolygon(int sprite, int mode) {
    BindSlotTexture(*this, sprite);
    g_batch.mode = mode;
    g_batch.vertices.count = 0;
    if (g_batch.boundSlot >= 0) {
        g_batch.uScale = 1.0f / static_cast<float>(sprites[sprite].textureWidth);
        g_batch.vScale = 1.0f / static_cast<float>(sprites[sprite].textureHeight);
    }
    g_batch.stripBreak = false;
}

void OpenGLCorvane::AddPolygonVertex(float x, float y, float u, float v, std::uint32_t colour) {
    GrowArray<PolygonVertex>& vertices = g_batch.vertices;
    const std::int32_t n = vertices.count;
    vertices.Reserve(g_batch.stripBreak ? n + 2 : n + 1);
    PolygonVertex& out = vertices[n];
    out.x = x;
    out.y = y;
    if (g_batch.boundSlot >= 0) {
        out.u = u * g_batch.uScale;
        out.v = (static_cast<float>(sprites[g_batch.boundSlot].imageHeight) - v) * g_batch.vScale;
    } else {
        out.u = 0;
        out.v = 0;
    }
    out.red = static_cast<std::uint8_t>(colour & 0xFF);
    out.green = static_cast<std::uint8_t>((colour >> 8) & 0xFF);
    out.blue = static_cast<std::uint8_t>((colour >> 16) & 0xFF);
    out.alpha = colour == spriteKeyColour ? 0
                                          : static_cast<std::uint8_t>(static_cast<std::uint32_t>(
                                                std::clamp(globalAlpha * 255.0f, 0.0f, 255.0f)));
    vertices.count = n + 1;
    if (g_batch.stripBreak) {
        vertices[n + 1] = out;
        vertices.count = n + 2;
        g_batch.stripBreak = false;
    }
}

void OpenGLCorvane::NewPolygonStrip() {
    GrowArray<PolygonVertex>& vertices = g_batch.vertices;
    if (vertices.count == 0 || g_batch.stripBreak) return;
    g_batch.stripBreak = true;
    const PolygonVertex last = vertices[vertices.count - 1];
    vertices.Append(last);
}

void OpenGLCorvane::FlushPolygon() {
    constexpr int kPrimitives[3] = {kFan, kTriangles, kStrip};
    if (g_batch.mode < 0 || g_batch.mode > 2) return;
    SoftGl::DrawArrays(kPrimitives[g_batch.mode], g_batch.vertices.count, g_batch.vertices.data, 0, 0,
                       g_batch.boundSlot >= 0 ? 1 : 0, 1, 1);
}

void OpenGLCorvane::BlitSpriteRotatedZoomed(int sprite, int x, int y, float angle, float zoom) {
    if (!IsSpriteNumber(sprite)) return;
    const SoftSprite& image = images[sprite];
    image.RotateZoomInto(angle, turnedSprite);
    if (turnedSprite.IsEmpty()) return;
    const std::int64_t w = image.width, h = image.height;
    const std::int64_t side = turnedSprite.width;
    if (zoom == 1.0f) {
        const std::int64_t left = x - (side - w) / 2;
        const std::int64_t top = y - (side - h) / 2;
        turnedSprite.Blit(static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), 0, 0, turnedSprite.width,
                      turnedSprite.height);
        return;
    }
    const std::int64_t zw = std::abs(std::int64_t{TruncatedSide(double(side) * zoom)});
    const std::int64_t zh = zw;
    const std::int64_t left = std::clamp<std::int64_t>(x - (zw - w) / 2, INT32_MIN, INT32_MAX);
    const std::int64_t top = std::clamp<std::int64_t>(y - (zh - h) / 2, INT32_MIN, INT32_MAX);
    const std::int64_t right = std::clamp<std::int64_t>(left + zw, INT32_MIN, INT32_MAX);
    const std::int64_t bottom = std::clamp<std::int64_t>(top + zh, INT32_MIN, INT32_MAX);
    turnedSprite.BlitStretched(static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                           static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom));
}

void OpenGLCorvane::BlitAnimFrameRotatedZoomed(int sprite, int frame, int x, int y, float angle, float zoom) {
    FrameQuad q;
    if (!FrameQuadOf(*this, sprite, frame, q)) return;
    const auto [fw, fh, column, row, tw, th, ih] = q;
    const float u0 = (static_cast<float>(column * fw) + 0.5f) / tw;
    const float u1 = (static_cast<float>(column * fw + fw) - 0.5f) / tw;
    const float vb = (ih - static_cast<float>((row + 1) * fh) + 0.5f) / th;
    const float vt = (ih - static_cast<float>(row * fh) - 0.5f) / th;
    const float hw = static_cast<float>(fw) * zoom / 2;
    const float hh = static_cast<float>(fh) * zoom / 2;
    const float cx = static_cast<float>(x + fw / 2);
    const float cy = static_cast<float>(y + fh / 2);
    const float r = angle * 0.017453292f;
    const float s = std::sin(r), c = std::cos(r);
    const auto corner = [&](float dx, float dy, float u, float v) {
        return FrameCorner{cx + dx * c + dy * s, cy - dx * s + dy * c, u, v};
    };
    const FrameCorner corners[4] = {corner(-hw, -hh, u0, vt), corner(-hw, hh, u0, vb), corner(hw, hh, u1, vb),
                                    corner(hw, -hh, u1, vt)};
    DrawFrameQuad(*this, sprite, corners);
}

void OpenGLCorvane::BlitAnimFrameStretched(int sprite, int frame, int x, int y, int w, int h) {
    FrameQuad q;
    if (!FrameQuadOf(*this, sprite, frame, q)) return;
    const auto [fw, fh, column, row, tw, th, ih] = q;
    const float u0 = static_cast<float>(column * fw) / tw;
    const float u1 = u0 + static_cast<float>(fw) / tw;
    const float vb = (ih - static_cast<float>((row + 1) * fh)) / th;
    const float vt = vb + static_cast<float>(fh) / th;
    const float left = static_cast<float>(x), top = static_cast<float>(y);
    const float right = static_cast<float>(x) + static_cast<float>(w) + 0.1f;
    const float bottom = static_cast<float>(y) + static_cast<float>(h) + 0.1f;
    const FrameCorner corners[4] = {
        {left, top, u0, vt}, {left, bottom, u0, vb}, {right, bottom, u1, vb}, {right, top, u1, vt}};
    DrawFrameQuad(*this, sprite, corners);
}

void OpenGLCorvane::PrintText3D(int, const char*, float, float, float, float) {}

void OpenGLCorvane::DrawSpriteBillboard(int, float, float, float, float) {}
