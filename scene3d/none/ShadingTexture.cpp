// The handheld programs have no light modes, so no shading textures.
#include "scene3d/Corvane3D.h"

void Corvane3D::SetShadingRamp(const std::uint8_t*, std::int32_t) {}
