// What a part's draw takes from its frames: the pair of frames and weight
// that an animated draw asks for, and the working list of triangle corners
// that a blended, lit or scrolled draw hands to the graphics library.
#pragma once

#include <cstdint>

#include "scene3d/MeshObject.h"

// The corners drawn are those of frame a times weight plus those of frame b
// times (1 - weight); with weight 0 they are frame b's.
struct FrameBlend {
    std::int32_t a;
    std::int32_t b;
    float weight;
};

// Frames a and b with weight w of the draw. Off positional, w blends frame
// b into frame a. Positional, w (its absolute remainder modulo 1 when outside
// 0 to 1) is the place between a and b, and the two whole frames around it
// are blended. Both frames are clamped to the part's frameCount frames.
FrameBlend ChooseFrames(std::int32_t frameCount, std::int32_t a, std::int32_t b, float w, bool positional);

// The light of a draw in the part's coordinates; mode 1 lights by the
// normal map (tangentLight), mode 2 addresses the shading texture (the
// first two floats of binormal, rows scaled by rowScale).
struct PartLight {
    std::int32_t mode;
    float position[3];
    float rowScale;
};

// Refills part.workTriangles from the blend: positions and normals blended
// (texture coordinates from frame a) or, at weight 0, frame b's corners
// whole; then the light's members when light is given, and the texture
// offset. The corners are those that both frames have.
void FillWorkingList(MeshObjectX& part, const FrameBlend& blend, const PartLight* light,
                     const float offset[2]);
