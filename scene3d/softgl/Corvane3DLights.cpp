// The handheld programs have no fog and no lights; culling goes to SoftGl.
#include "scene3d/Corvane3D.h"
#include "softrender/SoftGl.h"

void Corvane3D::SetFog(std::int32_t, bool, float, float) {}

void Corvane3D::SetCullMode(int mode) {
    cullMode = static_cast<std::int8_t>(mode);
    if (mode == 0) {
        SoftGl::SetCullFace(0);
    } else if (mode == 1) {
        SoftGl::SetCullFace(1029);
    } else if (mode == -1) {
        SoftGl::SetCullFace(1028);
    }
}

void Corvane3D::SetLight(int, std::int32_t, float, float, float, float, float, float, float, bool) {}

void Corvane3D::SetLight(int, std::int32_t) {}
