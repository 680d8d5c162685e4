// The 3D commands' texture selection and mip-mapping choice.
#include "gfx2d/TextureSelection.h"

#include "gfx2d/OpenGLCorvane.h"
#include "runtime/NumberConversion.h"

// Keeps the texture choice in one shared selection and hands it whole to the display device on
// each bind.
TextureSelection SelectedTextures;

void SetMipmapping(RtNumber mode) { SelectedTextures.mipmapping = TruncateToInteger(mode); }

void BindSelectedTextures() {
    EngineDisplay->BindSpriteTextures(SelectedTextures.first, SelectedTextures.second, SelectedTextures.mipmapping);
}

void SetTextures3D(RtNumber first, RtNumber second) {
    SelectedTextures.first = TruncateToInteger(first);
    SelectedTextures.second = TruncateToInteger(second);
    // Also passes on the mipmapping value stored earlier.
    BindSelectedTextures();
    SetShaderSamplers();
}
