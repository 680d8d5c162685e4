// The scene object's construction and destruction, its object table and the
// emptying of a slot.
#include "scene3d/Corvane3D.h"

#include <utility>

#include "scene3d/Matrix4.h"
#include "scene3d/ObjectMarker.h"
#include "scene3d/SceneDeviceSteps.h"

std::int32_t ObjectUnderConstruction = -1;

namespace {

void ResetSlotGrowth(ObjectSlot& slot) {
    slot.parts.step = slot.parts.firstCapacity = 1;
    slot.sceneTextures.step = slot.sceneTextures.firstCapacity = 1;
}

// The scene textures' names go back to the graphics library; the array stays.
void DeleteSceneTextures(ObjectSlot& slot) {
    DeleteSceneTextureNames(slot.sceneTextures);
    slot.sceneTextures.count = 0;
}
}  // namespace

void ObjectSlot::Release() {
    for (std::int32_t i = 0; i < parts.count; ++i) parts[i].Clear(true);
    parts.Release();
    loaded = 0;
    scene = 0;
    DeleteSceneTextures(*this);
    sceneTextures.Release();
    ResetSlotGrowth(*this);
}

void ObjectSlot::Swap(ObjectSlot& other) noexcept {
    std::swap(loaded, other.loaded);
    std::swap(scene, other.scene);
    parts.Swap(other.parts);
    sceneTextures.Swap(other.sceneTextures);
}

Corvane3D::Corvane3D(OpenGLCorvane* display) : device(display) {
    objects.Reserve(kObjectSlotCount);
    objects.count = kObjectSlotCount;
    // The camera and entity state that Begin3D would give, before the first Begin3D.
    SetCameraUp(0, 1, 0);
    cameraTarget[2] = -1;
    SetIdentityMatrix(cameraMatrix);
    EntityStack().Reset();
}

Corvane3D::~Corvane3D() {
    ReleaseDevice();
    for (std::int32_t i = objects.capacity - 1; i >= 0; --i) objects[i].Release();
    objects.Release();
    ObjectUnderConstruction = -1;
}

void Corvane3D::ClearObject(std::int32_t n, std::int32_t type) {
    if (!IsObjectSlotNumber(n)) return;
    ObjectSlot& slot = objects[n];
    for (std::int32_t i = 0; i < slot.parts.count; ++i) slot.parts[i].Clear(false);
    slot.loaded = 0;
    slot.parts.count = 0;
    slot.scene = 0;
    DeleteSceneTextures(slot);
    ResetSlotGrowth(slot);
    ResizeObjectParts(slot.parts, 1);
    ObjectUnderConstruction = n;
    slot.parts.count = 1;
    MeshObjectX& part = slot.parts[0];
    part.frames.Append(MeshFrame());
    part.frames[0].vertices.Append(ObjectMarker(type));
}
