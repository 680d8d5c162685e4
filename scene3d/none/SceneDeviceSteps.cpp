// A scene without a graphics library makes no scene textures, and its 3D
// commands leave depth and shadow pass to the scene's own steps.
#include "scene3d/SceneDeviceSteps.h"

void UploadSceneTexture(RgbaImage&, std::uint32_t&) {}

void DeleteSceneTextureNames(const GrowArray<std::uint32_t>&) {}

void PrepareBegin3D(Corvane3D&) {}

void FinishEnd3D(Corvane3D&) {}
