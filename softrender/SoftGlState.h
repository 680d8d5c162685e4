// SoftGl's one global record: buffers, rasterizer, geometry stage, matrices,
// display lists, texture and the switches that choose the shaders.
//
// The record is a static object: its construction is the start-up state and
// its destruction at exit releases the display lists, the last list first.
// It owns the lists; the colour buffer, the depth buffer and the texture
// belong to the caller and must stay valid while they are bound.
#pragma once

#include <cstdint>

#include "runtime/GrowArray.h"
#include "softrender/FixedMath.h"
#include "softrender/GeometryStage.h"
#include "softrender/Rasterizer.h"
#include "softrender/SoftGlList.h"

// Writes the RGB565 colour (its low 16 bits) over the pixel, blended.
using PixelWriteFunc = void (*)(std::uint16_t* pixel, std::uint32_t colour);

// Pixel-write functions known to write BlendTranslucent or BlendAdditive
// (softrender/Rgb565Blend.h) of the pixel and the colour by the amount at
// *amount, read at every call: the blended spans draw them in a loop of their
// own instead of calling them. Any other function is called per pixel.
struct KnownBlends {
    PixelWriteFunc translucent = nullptr;
    PixelWriteFunc additive = nullptr;
    const std::int32_t* amount = nullptr;
};

constexpr int kModelviewSlots = 16;

struct SoftGlStateRecord {
    // Null selects the opaque shaders.
    PixelWriteFunc pixelWrite = nullptr;
    KnownBlends knownBlends;
    std::int16_t* depthBuffer = nullptr;
    std::uint16_t* colourBuffer = nullptr;
    std::int32_t width = 0;
    // Rows of both buffers, recorded when the screen opens: the clip
    // rectangle never reaches past them.
    std::int32_t rows = 0;
    swr::RasterizerSubdivAffine rasterizer;
    GeometryStage geometry{&rasterizer};
    Fixed16 projection[16] = {};
    Fixed16 modelview[kModelviewSlots][16] = {};
    Fixed16 combined[16] = {};
    Fixed16 lightDirection[3] = {};
    std::int32_t lightEnabled = 0;
    std::int32_t is3D = 0;
    std::int32_t modelviewDepth = 0;
    std::int32_t currentList = 0;
    GrowArray<SoftGlList> lists{128, 512};
    const std::uint16_t* texture = nullptr;
    std::uint16_t colourKey = 0;
    std::uint8_t colourKeyEnabled = 0;
    std::int32_t textureWidth = 0;
    std::int32_t textureHeight = 0;

    SoftGlStateRecord() = default;
    SoftGlStateRecord(const SoftGlStateRecord&) = delete;
    SoftGlStateRecord& operator=(const SoftGlStateRecord&) = delete;
};

extern SoftGlStateRecord SoftGlState;
