// The one SoftGl record and the operations that set it up: buffers, pixel
// writer, texture and colour key, culling, 3D mode and viewport.
#include <algorithm>

#include "softrender/SoftGl.h"

SoftGlStateRecord SoftGlState;

namespace SoftGl {

namespace {

constexpr std::int32_t kCullFront = 1028;            // OpenGL's GL_FRONT
constexpr std::int32_t kCullBack = 1029;             // GL_BACK
constexpr std::int32_t kAffineLimit = 16;            // pixels, both directions
constexpr std::uint16_t kDefaultColourKey = 0xF810;  // red 255, green 0, blue 128

}  // namespace

void Init(std::uint16_t* colour, std::int16_t* depth, std::int32_t width, std::int32_t rows) {
    SoftGlStateRecord& s = SoftGlState;
    s.colourKey = kDefaultColourKey;
    s.colourKeyEnabled = 1;
    s.currentList = -1;
    s.depthBuffer = depth;
    s.colourBuffer = colour;
    s.width = width;
    s.rows = rows;
    s.is3D = 0;
    s.lists.Release();
    s.pixelWrite = nullptr;
    s.rasterizer.subdivide = false;
}

void SetBuffers(std::uint16_t* colour, std::int16_t* depth) {
    SoftGlState.colourBuffer = colour;
    SoftGlState.depthBuffer = depth;
}

void SetPixelWriteFunc(PixelWriteFunc func) { SoftGlState.pixelWrite = func; }

void SetKnownBlends(const KnownBlends& blends) { SoftGlState.knownBlends = blends; }

void SetColourKey(std::uint16_t key, std::uint8_t enabled) {
    SoftGlState.colourKey = key;
    SoftGlState.colourKeyEnabled = enabled;
}

void BindTexture(const std::uint16_t* texels, std::int32_t width, std::int32_t height) {
    // A side below 1 leaves no texel to read: the textured shaders would
    // fetch from row height - 1 whatever the coordinates.
    SoftGlState.texture = width > 0 && height > 0 ? texels : nullptr;
    SoftGlState.textureWidth = width;
    SoftGlState.textureHeight = height;
}

void SetCullFace(std::int32_t face) {
    const int mode = face == kCullFront ? 2 : face == kCullBack ? 1 : 0;
    SoftGlState.geometry.SetCullMode(mode);
}

void Set3DMode(std::int32_t on) {
    SoftGlState.is3D = on != 0 ? 1 : 0;
    SoftGlState.rasterizer.subdivide = on != 0;
    SoftGlState.rasterizer.maxAffineWidth = kAffineLimit;
    SoftGlState.rasterizer.maxAffineHeight = kAffineLimit;
}

std::int32_t Is3DMode() { return SoftGlState.is3D; }

void SetViewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    SoftGlState.geometry.SetViewport(x, y, width, height);
    // The drawers write every pixel that the clip rectangle admits, so it is
    // cut to the buffers as well as at 0.
    swr::RasterizerSubdivAffine& r = SoftGlState.rasterizer;
    r.clipMinX = std::max(x, 0);
    r.clipMinY = std::max(y, 0);
    r.clipMaxX = std::max(std::min(x + width, SoftGlState.width), 0);
    r.clipMaxY = std::max(std::min(y + height, SoftGlState.rows), 0);
}

}  // namespace SoftGl
