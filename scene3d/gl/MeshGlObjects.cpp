// Deleting a mesh part's buffer objects and shading texture, and a slot's
// texture names.
#include "scene3d/MeshGlObjects.h"

#include "scene3d/MeshObject.h"
#include "win32/GlExtensions.h"

void DeleteMeshGlObjects(MeshObjectX& part) {
    if (GlExt.DeleteBuffersARB != nullptr) {
        if (part.vertexBuffer != 0) GlExt.DeleteBuffersARB(1, &part.vertexBuffer);
        if (part.vertexBuffer2 != 0) GlExt.DeleteBuffersARB(1, &part.vertexBuffer2);
    }
    if (part.shadingTexture != 0) glDeleteTextures(1, &part.shadingTexture);
    part.vertexBuffer = 0;
    part.vertexBuffer2 = 0;
    part.shadingTexture = 0;
}

void DeleteTextureNames(const GrowArray<std::uint32_t>& names) { glDeleteTextures(names.count, names.data); }
