// The handheld programs draw no 3D primitives.
#include "scene3d/Corvane3D.h"

// Accepts the calls for dots, lines, axes, wire spheres and wire boxes and does nothing, so
// callers need no platform check.
void Corvane3D::DrawDot(const Vec3&, std::int32_t, float) {}
void Corvane3D::DrawLine(const Vec3&, const Vec3&, std::int32_t, float) {}
void Corvane3D::DrawAxes(float, float, float) {}
void Corvane3D::DrawWireSphere(const Vec3&, float, std::int32_t, std::int16_t) {}
void Corvane3D::DrawWireBox(const Vec3&, const Vec3&, const Vec3&, const Vec3&, std::int32_t, std::int16_t) {}
