// The handheld programs have no shader programs.
#include "scene3d/Corvane3D.h"

// Accepts the shader calls and ignores them: loading returns 0, and the error function is never
// called, whatever the arguments.
void Corvane3D::UseShaderProgram(int) {}

int Corvane3D::LoadShaderProgram(int, const char*, const char*, ShaderErrorFunc) { return 0; }

void Corvane3D::SetShaderUniformFloat(const char*, float, ShaderErrorFunc) {}

void Corvane3D::SetShaderUniformInt(const char*, std::int32_t, ShaderErrorFunc) {}

void Corvane3D::SetShaderAttributeFloat(const char*, float, ShaderErrorFunc) {}
