// The buffers and texture of a span shader test, bound into SoftGlState for
// the test's time.
#pragma once

#include <cstdint>
#include <vector>

#include "softrender/SoftGlState.h"

// Binds colour and depth (rows of width pixels) and the texture, keyed at key.
inline void BindSpanBuffers(std::vector<std::uint16_t>& colour, std::vector<std::int16_t>& depth, int width,
                            const std::vector<std::uint16_t>& texture, int textureWidth, int textureHeight,
                            std::uint16_t key) {
    SoftGlState.colourBuffer = colour.data();
    SoftGlState.depthBuffer = depth.data();
    SoftGlState.width = width;
    SoftGlState.texture = texture.data();
    SoftGlState.textureWidth = textureWidth;
    SoftGlState.textureHeight = textureHeight;
    SoftGlState.colourKey = key;
    SoftGlState.colourKeyEnabled = 1;
}

inline void UnbindSpanBuffers() {
    SoftGlState.colourBuffer = nullptr;
    SoftGlState.depthBuffer = nullptr;
    SoftGlState.texture = nullptr;
    SoftGlState.pixelWrite = nullptr;
    SoftGlState.knownBlends = {};
}
