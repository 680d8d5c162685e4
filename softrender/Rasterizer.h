// The rasterizer classes: the interface that the geometry stage draws into,
// the base that holds the clip rectangle and the bound line and point
// drawers, and the concrete rasterizer with the triangle drawer and the
// switch between affine and perspective-correct filling.
#pragma once

#include <cstdint>

#include "softrender/ClipVertex.h"
#include "softrender/TriangleEdge.h"

namespace swr {

class IRasterizer {
public:
    virtual ~IRasterizer() = default;
    virtual void SetClipRect(int x, int y, int w, int h) = 0;
    virtual void DrawTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c) = 0;
    virtual void DrawLine(const ClipVertex& a, const ClipVertex& b) = 0;
    virtual void DrawPoint(const ClipVertex& p) = 0;
};

class RasterizerTemplateShaderBase : public IRasterizer {
public:
    using LineDrawer = void (RasterizerTemplateShaderBase::*)(const ClipVertex&, const ClipVertex&);
    using PointDrawer = void (RasterizerTemplateShaderBase::*)(const ClipVertex&);

    // Pixel (x, y) may be written when clipMinX <= x < clipMaxX and
    // clipMinY <= y < clipMaxY; the rectangle must lie inside the buffers.
    std::int32_t clipMinX = 0;
    std::int32_t clipMinY = 0;
    std::int32_t clipMaxX = 0;
    std::int32_t clipMaxY = 0;
    // Row y is drawn only when ((y + rowOffset) & rowMask) is 0.
    std::int32_t rowOffset = 0;
    std::int32_t rowMask = 0;
    std::int32_t varyingCount = 0;
    LineDrawer lineDrawer = nullptr;
    PointDrawer pointDrawer = nullptr;

    // Clamps each edge at 0 from below only.
    void SetClipRect(int x, int y, int w, int h) override;
    void DrawLine(const ClipVertex& a, const ClipVertex& b) override;
    void DrawPoint(const ClipVertex& p) override;

    // Binds the line and point drawers of span shader S and its varying
    // count; the triangle drawer stays as it was.
    template <class S>
    void SetShader() {
        varyingCount = S::kVaryingCount;
        lineDrawer = &RasterizerTemplateShaderBase::DrawLineTemplate<S>;
        pointDrawer = &RasterizerTemplateShaderBase::DrawPointTemplate<S>;
    }

    // One instance per span shader, made in ShaderDrawers.cpp.
    template <class S>
    void DrawLineTemplate(const ClipVertex& a, const ClipVertex& b);
    template <class S>
    void DrawPointTemplate(const ClipVertex& p);
};

class RasterizerSubdivAffine : public RasterizerTemplateShaderBase {
public:
    using TriangleDrawer = void (RasterizerSubdivAffine::*)(const ClipVertex&, const ClipVertex&,
                                                            const ClipVertex&);

    TriangleDrawer triangleDrawer = nullptr;
    // Set: triangles whose pixel box exceeds the affine limits are filled
    // with perspective-correct spans.
    bool subdivide = true;
    std::int32_t maxAffineWidth = 0;
    std::int32_t maxAffineHeight = 0;

    void DrawTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c) override;

    // Binds all three drawers of span shader S and its varying count.
    template <class S>
    void SetShader() {
        RasterizerTemplateShaderBase::SetShader<S>();
        triangleDrawer = &RasterizerSubdivAffine::DrawTriangleTemplate<S>;
    }

    // One instance per span shader, made in ShaderDrawers.cpp.
    template <class S>
    void DrawTriangleTemplate(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c);

    // Draws row left.y from left.x to right.x (exclusive), clipped to the
    // columns given, perspective-correct every 24 pixels.
    template <class S>
    static void DrawSubdividedSpan(const PerspectiveEdge& left, const PerspectiveEdge& right, int clipMinX,
                                   int clipMaxX);
};

}  // namespace swr
