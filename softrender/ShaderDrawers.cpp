// The drawer instances of the 32 span shaders, all from the same templates.
#include "softrender/LineDrawer.h"
#include "softrender/PointDrawer.h"
#include "softrender/Rasterizer.h"
#include "softrender/SpanShader.h"
#include "softrender/SubdividedSpan.h"
#include "softrender/TriangleDrawer.h"

namespace swr {

// Explicit instantiation emits the template bodies here, so code that sees only the declarations
// in Rasterizer.h can take a drawer's address and link. Each line carries its own semicolon, since
// the list puts no separator between entries.
#define QVX_INSTANTIATE_DRAWERS(B, T, C, L, D)                                                \
    template void RasterizerTemplateShaderBase::DrawLineTemplate<SpanShader<B, T, C, L, D>>(  \
        const ClipVertex&, const ClipVertex&);                                                \
    template void RasterizerTemplateShaderBase::DrawPointTemplate<SpanShader<B, T, C, L, D>>( \
        const ClipVertex&);                                                                   \
    template void RasterizerSubdivAffine::DrawTriangleTemplate<SpanShader<B, T, C, L, D>>(    \
        const ClipVertex&, const ClipVertex&, const ClipVertex&);                             \
    template void RasterizerSubdivAffine::DrawSubdividedSpan<SpanShader<B, T, C, L, D>>(      \
        const PerspectiveEdge&, const PerspectiveEdge&, int, int);
// The same list fills kBindings in ShaderSelection.cpp, so both cover the same flag combinations;
// a drawer bound there without an instance here could fail to link.
QVX_FOR_EACH_SPAN_SHADER(QVX_INSTANTIATE_DRAWERS)
#undef QVX_INSTANTIATE_DRAWERS

}  // namespace swr
