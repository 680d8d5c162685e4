// The Windows program's scene textures and the 3D commands' depth and shadow
// steps over OpenGL.
#include "scene3d/SceneDeviceSteps.h"

#include "gfx2d/media/RgbaImage.h"
#include "scene3d/Corvane3D.h"

void UploadSceneTexture(RgbaImage& image, std::uint32_t& texture) {
    image.UploadTexture(0, 0, 0, 0, texture, nullptr, false, false);
}

void PrepareBegin3D(Corvane3D& scene) { scene.ClearDepth(); }

void FinishEnd3D(Corvane3D& scene) { scene.SetShadowPass(0); }
