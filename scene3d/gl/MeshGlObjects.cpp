// Clearing a mesh part's OpenGL side (its buffer objects, shading texture and
// shadow edges) and deleting a slot's scene texture names.
#include "scene3d/MeshObject.h"
#include "scene3d/SceneDeviceSteps.h"
#include "win32/GlExtensions.h"

void MeshPartDevice::ClearDevice(bool releaseMemory) {
    if (releaseMemory) {
        shadowEdges.Release();
        shadowFaceFlags.Release();
    }
    shadowEdges.count = 0;
    shadowFaceFlags.count = 0;
    shadowEdges.step = shadowEdges.firstCapacity = 64;
    shadowFaceFlags.step = shadowFaceFlags.firstCapacity = 64;
    // The buffer objects go only when their entry points were loaded.
    if (GlExt.DeleteBuffersARB != nullptr) {
        if (vertexBuffer != 0) GlExt.DeleteBuffersARB(1, &vertexBuffer);
        if (vertexBuffer2 != 0) GlExt.DeleteBuffersARB(1, &vertexBuffer2);
    }
    if (shadingTexture != 0) glDeleteTextures(1, &shadingTexture);
    vertexBuffer = 0;
    vertexBuffer2 = 0;
    shadingTexture = 0;
}

void DeleteSceneTextureNames(const GrowArray<std::uint32_t>& names) {
    if (names.count > 0) glDeleteTextures(names.count, names.data);
}
