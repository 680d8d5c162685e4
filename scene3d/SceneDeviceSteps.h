// The steps of the shared scene code that only a scene with a graphics
// library takes. Each scene folder defines them: scene3d/gl/ over OpenGL,
// scene3d/none/ as steps that do nothing (the handheld programs make no scene
// textures and keep their depth and shadow pass themselves).
#pragma once

#include <cstdint>

#include "runtime/GrowArray.h"

class Corvane3D;
class RgbaImage;

// A scene image becomes texture (0 until then); the name is the slot's.
void UploadSceneTexture(RgbaImage& image, std::uint32_t& texture);
// The slot's scene texture names go back to the graphics library; the array stays.
void DeleteSceneTextureNames(const GrowArray<std::uint32_t>& names);
// Before the 3D command's Begin3D: the depth buffer is cleared (and the
// shadow pass ended).
void PrepareBegin3D(Corvane3D& scene);
// The 3D command's end: the shadow pass ends before the 2D viewport returns.
void FinishEnd3D(Corvane3D& scene);
