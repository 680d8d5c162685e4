// A current shader program's two samplers read texture units 0 and 1.
#include "gfx2d/EngineObjects.h"
#include "scene3d/Corvane3D.h"
#include "scene3d/TextureSelection.h"

void SetShaderSamplers() {
    if (EngineScene->currentProgram < 0) return;
    EngineScene->SetShaderUniformInt("TextureID1", 0, nullptr);
    EngineScene->SetShaderUniformInt("TextureID2", 1, nullptr);
}
