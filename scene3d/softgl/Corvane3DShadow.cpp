// The scene's shadow pass on the handheld programs: no stencil buffer, so the
// pass is only a flag; clearing the depth refills the software depth buffer.
#include "handheld/SoftScreen.h"
#include "scene3d/Corvane3D.h"

void Corvane3D::SetShadowPass(int on) { shadowPassActive = on != 0 ? 1 : 0; }

void Corvane3D::ClearDepth() { TheScreen.ClearDepth(); }
