// List drawing and shader selection: each list drawn picks one of the 32
// span shaders from five flags (blend, texture, colour, light, depth), binds
// its drawers into the rasterizer and its vertex shader into the geometry
// stage, forms the combined matrix and sends the triangles one at a time.
#include "softrender/MatrixProduct.h"
#include "softrender/SoftGl.h"
#include "softrender/SpanShader.h"
#include "softrender/VertexStage.h"

namespace {

// What one selection stores.
struct ShaderBinding {
    std::int32_t varyingCount;
    swr::RasterizerTemplateShaderBase::LineDrawer lineDrawer;
    swr::RasterizerTemplateShaderBase::PointDrawer pointDrawer;
    swr::RasterizerSubdivAffine::TriangleDrawer triangleDrawer;
    GeometryStage::ProcessVerticesFunc processVertices;
    GeometryStage::VaryingCountFunc varyingCountFunction;
};

template <int B, int T, int C, int L, int D>
constexpr ShaderBinding MakeBinding() {
    using Span = SpanShader<B, T, C, L, D>;
    using Vertex = VertexShader<T, C, L>;
    return {Span::kVaryingCount,
            &swr::RasterizerTemplateShaderBase::DrawLineTemplate<Span>,
            &swr::RasterizerTemplateShaderBase::DrawPointTemplate<Span>,
            &swr::RasterizerSubdivAffine::DrawTriangleTemplate<Span>,
            &GeometryStage::ProcessVertices<Vertex>,
            &Vertex::VaryingCount};
}

// Indexed [B][T][C][L][D] in the order of QVX_FOR_EACH_SPAN_SHADER.
#define QVX_BINDING(B, T, C, L, D) MakeBinding<B, T, C, L, D>(),
const ShaderBinding kBindings[32] = {QVX_FOR_EACH_SPAN_SHADER(QVX_BINDING)};
#undef QVX_BINDING

void Select(int blend, const SoftGlList& list) {
    const SoftGlStateRecord& s = SoftGlState;
    const int texture = list.hasTexCoords != 0 && s.texture != nullptr;
    const int colour = list.hasColours != 0;
    const int light = list.hasNormals != 0 && s.lightEnabled != 0;
    const int depth = s.is3D != 0;
    const ShaderBinding& b = kBindings[blend << 4 | texture << 3 | colour << 2 | light << 1 | depth];

    swr::RasterizerSubdivAffine& r = SoftGlState.rasterizer;
    r.varyingCount = b.varyingCount;
    r.lineDrawer = b.lineDrawer;
    r.pointDrawer = b.pointDrawer;
    r.triangleDrawer = b.triangleDrawer;
    SoftGlState.geometry.processVertices = b.processVertices;
    SoftGlState.geometry.varyingCountFunction = b.varyingCountFunction;
}

}  // namespace

namespace SoftGl {

void SelectBlendedShader(const SoftGlList& list) { Select(1, list); }

void SelectOpaqueShader(const SoftGlList& list) { Select(0, list); }

void DrawList(const SoftGlList& list) {
    if (list.indices.count == 0) return;
    if (SoftGlState.pixelWrite != nullptr) {
        SelectBlendedShader(list);
    } else {
        SelectOpaqueShader(list);
    }
    SoftGlState.geometry.SetAttributeStream(0, sizeof(SoftGlVertex), list.vertices.data);
    MultiplyMatrices(SoftGlState.combined, SoftGlState.projection,
                     SoftGlState.modelview[SoftGlState.modelviewDepth]);
    for (std::int32_t t = 0; t < list.indices.count / 3; ++t) {
        SoftGlState.geometry.DrawTriangles(3, &list.indices.data[3 * t]);
    }
}

void DrawLists(std::int32_t first, std::int32_t count) {
    for (std::int32_t k = 0; k < count; ++k) {
        const std::int32_t list = first + k;
        if (list >= 0 && list < SoftGlState.lists.count) DrawList(SoftGlState.lists[list]);
    }
}

}  // namespace SoftGl
