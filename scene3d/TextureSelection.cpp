// The 3D commands' texture selection and mip-mapping choice.
#include "scene3d/TextureSelection.h"

#include "gfx2d/EngineObjects.h"
#include "gfx2d/OpenGLCorvane.h"
#include "runtime/NumberConversion.h"
#include "scene3d/Corvane3D.h"

// Keeps two texture numbers and the mipmapping choice between commands and hands all three to the
// display at each bind. Changing the mipmapping alone binds nothing, so it takes effect with the
// next bind.
TextureSelection SelectedTextures;

void SetMipmapping(RtNumber mode) { SelectedTextures.mipmapping = TruncateToInteger(mode); }

void BindSelectedTextures() {
    EngineDisplay->BindSpriteTextures(SelectedTextures.first, SelectedTextures.second, SelectedTextures.mipmapping);
}

void SetShaderSamplers() {
#ifdef _WIN32
    // Uniforms belong to a program, so without a current one there is nothing to set; otherwise
    // the two samplers read texture units 0 and 1.
    if (EngineScene->currentProgram < 0) return;
    EngineScene->SetShaderUniformInt("TextureID1", 0, nullptr);
    EngineScene->SetShaderUniformInt("TextureID2", 1, nullptr);
#endif
}

void SetTextures3D(RtNumber first, RtNumber second) {
    SelectedTextures.first = TruncateToInteger(first);
    SelectedTextures.second = TruncateToInteger(second);
    BindSelectedTextures();
    SetShaderSamplers();
}
