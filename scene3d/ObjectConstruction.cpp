// Building an object vertex by vertex in the slot that ClearObject opened.
#include "scene3d/Corvane3D.h"
#include "scene3d/ObjectMarker.h"

namespace {

// Collects markers and vertices in the first frame of the first part of the slot that
// ObjectUnderConstruction names, then derives the drawable mesh from them. BeginObject opens a
// list, fan or strip, AddObjectVertex appends to it, and EndObject closes the slot and finishes
// the mesh. While no valid slot, part or frame is open, additions are dropped silently.
MeshFrame* ConstructionFrame(Corvane3D& scene) {
    if (!IsObjectSlotNumber(ObjectUnderConstruction)) return nullptr;
    ObjectSlot& slot = scene.objects[ObjectUnderConstruction];
    if (slot.parts.count == 0 || slot.parts[0].frames.count == 0) return nullptr;
    return &slot.parts[0].frames[0];
}

}  // namespace

void Corvane3D::BeginObject(std::int32_t type) {
    if (MeshFrame* frame = ConstructionFrame(*this)) frame->vertices.Append(ObjectMarker(type));
}

void Corvane3D::AddObjectVertex(float x, float y, float z, float u, float v, std::int32_t colour) {
    MeshFrame* frame = ConstructionFrame(*this);
    if (frame == nullptr) return;
    MeshVertex vertex{};
    vertex.position[0] = x;
    vertex.position[1] = y;
    vertex.position[2] = z;
    vertex.u = u;
    // v is stored with its sign turned: 0.25 goes in as -0.25.
    vertex.v = -v;
    SetVertexColour(vertex, static_cast<std::uint32_t>(colour));
    frame->vertices.Append(vertex);
}

void Corvane3D::EndObject() {
    if (!IsObjectSlotNumber(ObjectUnderConstruction)) return;
    ObjectSlot& slot = objects[ObjectUnderConstruction];
    // Closed before the early return below, so later additions are dropped even when the slot has
    // no parts.
    ObjectUnderConstruction = -1;
    slot.scene = 0;
    if (slot.parts.count == 0) return;
    MeshObjectX& part = slot.parts[0];
    // Markers count here as well as vertices.
    if (part.frames.count > 0 && part.frames[0].vertices.count > 2) {
        slot.loaded = 1;
        // The palette comes first because the triangle lists copy whole vertices, paletteIndex
        // included; the sphere comes last because it is measured on those lists.
        part.BuildPalette();
        // Mode 0 leaves the normals at zero; mode 2 also welds by position.
        if (meshBuildMode != 0) part.ComputeNormals(true, meshBuildMode == 2, false);
        part.BuildTriangleLists();
        part.ComputeBoundingSpheres();
    } else {
        part.Clear(true);
        slot.loaded = 0;
    }
}

std::int32_t Corvane3D::SaveObject(const RtString& name, std::int32_t n) {
    if (!IsObjectSlotNumber(n) || objects[n].parts.count == 0) return 0;
    return objects[n].parts[0].WriteDddFile(name.buf);
}
