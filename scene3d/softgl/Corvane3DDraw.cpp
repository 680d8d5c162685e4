// Drawing objects in the handheld programs: each part replays the display
// list of its frame through SoftGl at the current entity; there is no
// frustum test, frame blend, light mode, texture offset or sphere map.
#include <algorithm>

#include "gfx2d/OpenGLCorvane.h"
#include "handheld/SoftScreen.h"
#include "scene3d/Corvane3D.h"
#include "softrender/SoftGl.h"

void Corvane3D::DrawObject(std::int32_t n, std::int32_t a, std::int32_t b, float w, bool positional) {
    if (!IsObjectSlotNumber(n)) return;
    ObjectSlot& slot = objects[n];
    if (slot.parts.count == 0) return;
    if (slot.scene == 0) {
        DrawObjectPart(slot.parts[0], a, b, w, positional, nullptr);
        return;
    }
    // A scene's parts keep the textures bound at the time; without scene
    // textures they draw untextured.
    if (slot.sceneTextures.count == 0) device->BindSpriteTextures(-1, -1, 0);
    for (std::int32_t i = 0; i < slot.parts.count; ++i) {
        DrawObjectPart(slot.parts[i], a, b, w, positional, slot.sceneTextures.data);
    }
}

void Corvane3D::DrawObjectPart(MeshObjectX& part, std::int32_t a, std::int32_t, float, bool,
                               const std::uint32_t*) {
    if (part.frames.count == 0 || part.displayLists.count == 0) return;
    const std::int32_t frame = std::clamp(a, 0, std::min(part.frames.count, part.displayLists.count) - 1);
    SoftGl::PushMatrix();
    ApplyEntityMatrix();
    SoftGl::DrawLists(part.displayLists[frame], 1);
    TheScreen.depthDirty = 1;
    SoftGl::PopMatrix();
}
