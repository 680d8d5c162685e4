// Frame choice and the working list of a part's draw.
#include "scene3d/FrameBlend.h"

#include <algorithm>
#include <cmath>

namespace {

// v divided by its length, unless its squared length is 0.0000001 or less.
void Normalise(float (&v)[3]) {
    const float squared = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    if (squared <= 0.0000001f) return;
    const float length = std::sqrt(squared);
    if (length == 0) return;
    for (float& c : v) c /= length;
}

float Dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The corner comes in with its blended position and normal, while frameCorner is frame b's own
// corner. Its tangent and binormal serve mode 1 because blending leaves those two members of the
// working corner unset.
void ApplyLight(MeshVertex& corner, const MeshVertex& frameCorner, const PartLight& light) {
    float toLight[3];
    for (int i = 0; i < 3; ++i) toLight[i] = light.position[i] - corner.position[i];
    Normalise(toLight);
    if (light.mode == 1) {
        // Half plus half the cosine maps -1..1 to 0..1, so a light at right angles to the tangent
        // gives 0.5.
        corner.tangentLight[0] = 0.5f + 0.5f * Dot(frameCorner.tangent, toLight);
        corner.tangentLight[1] = 0.5f + 0.5f * Dot(frameCorner.binormal, toLight);
        corner.tangentLight[2] = 0.5f + 0.5f * Dot(corner.normal, toLight);
    } else if (light.mode == 2) {
        // The position less its normal, not the normal itself.
        float away[3];
        for (int i = 0; i < 3; ++i) away[i] = corner.position[i] - corner.normal[i];
        Normalise(away);
        // The added half aims at the middle of a row: index 3 with rowScale 0.125 gives 0.4375.
        corner.binormal[1] = (static_cast<float>(corner.paletteIndex) + 0.5f) * light.rowScale;
        corner.binormal[0] = std::clamp(Dot(toLight, away), 0.05f, 0.95f);
    }
}

}  // namespace

FrameBlend ChooseFrames(std::int32_t frameCount, std::int32_t a, std::int32_t b, float w, bool positional) {
    // The parameters swap places here: b takes the weight w and a the rest, so w = 0 draws frame a
    // whole.
    FrameBlend blend{b, a, w};
    if (positional) {
        // 2.25 and -0.25 both become 0.25; exactly 1 is left alone and so still reaches b.
        if (w > 1 || w < 0) w = std::fabs(std::fmod(w, 1.0f));
        const float f = static_cast<float>(a) + static_cast<float>(b - a) * w;
        const auto whole = static_cast<std::int32_t>(f);
        const float part = f - static_cast<float>(whole);
        if (a < b) {
            // a = 2, b = 4, w = 0.625 gives f = 3.25: frame 3 at 0.75 and frame 4 at 0.25. At w =
            // 1 whole + 1 passes b, but its weight is 0.
            blend = {whole, whole + 1, 1 - part};
        } else if (a > b) {
            // Running down, the higher frame is the one being left, so it goes first and supplies
            // the texture coordinates.
            blend = {whole + 1, whole, part};
        } else {
            blend = {a, a, 0};
        }
    }
    // Without the lower limit an empty part would hand clamp an upper bound of -1, below its lower
    // one.
    const std::int32_t last = std::max(frameCount - 1, 0);
    blend.a = std::clamp(blend.a, 0, last);
    blend.b = std::clamp(blend.b, 0, last);
    return blend;
}

void FillWorkingList(MeshObjectX& part, const FrameBlend& blend, const PartLight* light,
                     const float offset[2]) {
    const GrowArray<MeshVertex>& a = part.frames[blend.a].triangles;
    const GrowArray<MeshVertex>& b = part.frames[blend.b].triangles;
    const std::int32_t count = std::min(a.count, b.count);
    GrowArray<MeshVertex>& work = part.workTriangles;
    work.Reserve(count);
    work.count = count;
    const float w = blend.weight;
    for (std::int32_t k = 0; k < count; ++k) {
        MeshVertex& corner = work[k];
        if (w != 0) {
            for (int i = 0; i < 3; ++i) {
                corner.position[i] = a[k].position[i] * w + b[k].position[i] * (1 - w);
                corner.normal[i] = a[k].normal[i] * w + b[k].normal[i] * (1 - w);
            }
            corner.u = a[k].u;
            corner.v = a[k].v;
        } else {
            corner = b[k];
        }
        // Lighting needs the final position and normal, so it follows the blend.
        if (light != nullptr) ApplyLight(corner, b[k], *light);
        // Both branches above set u and v afresh, so offsets don't add up from draw to draw.
        corner.u += offset[0];
        corner.v += offset[1];
    }
}
