// The rasterizer's clip rectangle and its forwarding to the bound drawers.
#include "softrender/Rasterizer.h"

#include <algorithm>

namespace swr {

void RasterizerTemplateShaderBase::SetClipRect(int x, int y, int w, int h) {
    clipMinX = std::max(x, 0);
    clipMinY = std::max(y, 0);
    // Formed from the unclamped x and y, so a negative origin cuts the rectangle instead of
    // sliding it: x = -10 with w = 50 leaves columns 0 to 39.
    clipMaxX = std::max(x + w, 0);
    clipMaxY = std::max(y + h, 0);
}

void RasterizerTemplateShaderBase::DrawLine(const ClipVertex& a, const ClipVertex& b) {
    // The pointer is null until a shader is bound; until then lines are dropped silently.
    if (lineDrawer != nullptr) (this->*lineDrawer)(a, b);
}

void RasterizerTemplateShaderBase::DrawPoint(const ClipVertex& p) {
    if (pointDrawer != nullptr) (this->*pointDrawer)(p);
}

void RasterizerSubdivAffine::DrawTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c) {
    if (triangleDrawer != nullptr) (this->*triangleDrawer)(a, b, c);
}

}  // namespace swr
