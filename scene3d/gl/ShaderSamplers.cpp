// A current shader program's two samplers read texture units 0 and 1.
#include "gfx2d/EngineObjects.h"
#include "gfx2d/TextureSelection.h"
#include "scene3d/Corvane3D.h"

void SetShaderSamplers() {
    if (EngineScene->currentProgram < 0) return;
    EngineScene->SetShaderUniformInt("TextureID1", 0, nullptr);
    EngineScene->SetShaderUniformInt("TextureID2", 1, nullptr);
}
