// The drawer instances of the 32 span shaders. The pixel-filling drawers are
// not written yet: until they are, every bound drawer draws nothing.
#include "softrender/Rasterizer.h"
#include "softrender/SpanShader.h"

namespace swr {

template <class S>
void RasterizerTemplateShaderBase::DrawLineTemplate(const ClipVertex&, const ClipVertex&) {}

template <class S>
void RasterizerTemplateShaderBase::DrawPointTemplate(const ClipVertex&) {}

template <class S>
void RasterizerSubdivAffine::DrawTriangleTemplate(const ClipVertex&, const ClipVertex&, const ClipVertex&) {}

#define QVX_INSTANTIATE_DRAWERS(B, T, C, L, D)                                                \
    template void RasterizerTemplateShaderBase::DrawLineTemplate<SpanShader<B, T, C, L, D>>(  \
        const ClipVertex&, const ClipVertex&);                                                \
    template void RasterizerTemplateShaderBase::DrawPointTemplate<SpanShader<B, T, C, L, D>>( \
        const ClipVertex&);                                                                   \
    template void RasterizerSubdivAffine::DrawTriangleTemplate<SpanShader<B, T, C, L, D>>(    \
        const ClipVertex&, const ClipVertex&, const ClipVertex&);
QVX_FOR_EACH_SPAN_SHADER(QVX_INSTANTIATE_DRAWERS)
#undef QVX_INSTANTIATE_DRAWERS

}  // namespace swr
