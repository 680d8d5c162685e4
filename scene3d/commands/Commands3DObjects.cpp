// The 3D commands of the object table: loading, finding, counting, reading
// triangles back and building objects vertex by vertex.
#include "gfx2d/EngineObjects.h"
#include "gfx2d/TextureSelection.h"
#include "runtime/RtPackResolver.h"
#include "scene3d/Corvane3D.h"
#include "scene3d/commands/Commands3D.h"
#include "scene3d/commands/Commands3DArguments.h"

namespace {

// Slot n's parts, or null for a number outside the table.
const GrowArray<MeshObjectX>* SlotParts(RtNumber n) {
    // Truncation comes before the range check, so -0.5 means slot 0 while -1 is outside the table.
    const std::int32_t slot = IntegerArgument(n);
    return IsObjectSlotNumber(slot) ? &EngineScene->objects[slot].parts : nullptr;
}

}  // namespace

void LoadObject3D(const RtString& name, RtNumber n) {
    char resolved[kPackPathBytes];
    // Only a result of 1 goes on to load; otherwise the scene is not called and the slot stays as
    // it was.
    if (ResolveDataFile(name.buf, resolved) != 1) return;
    // The scene gets both the resolved path and the name as the program gave it.
    EngineScene->LoadObject(RtString(resolved), IntegerArgument(n), name);
}

void DrawObject3D(RtNumber n, RtNumber frame) {
    BindSelectedTextures();
    const std::int32_t f = IntegerArgument(frame);
    // A still frame uses the two-frame call with the same frame twice and a weight of 0.
    EngineScene->DrawObject(IntegerArgument(n), f, f, 0, false);
}

void DrawObjectAnimated(RtNumber n, RtNumber frameA, RtNumber frameB, RtNumber weight, RtNumber positional) {
    BindSelectedTextures();
    EngineScene->DrawObject(IntegerArgument(n), IntegerArgument(frameA), IntegerArgument(frameB),
                            FloatArgument(weight), FlagArgument(positional));
}

RtInteger FindFreeObjectSlot() {
    for (std::int32_t n = 0; n < kObjectSlotCount; ++n) {
        // The search reserves nothing: a second call gives the same number until that slot is
        // loaded.
        if (EngineScene->objects[n].loaded == 0) return n;
    }
    return -1;
}

RtInteger CountObjectTriangles(RtNumber n) {
    const GrowArray<MeshObjectX>* parts = SlotParts(n);
    if (parts == nullptr) return 0;
    RtInteger vertices = 0;
    for (std::int32_t k = 0; k < parts->count; ++k) {
        const MeshObjectX& part = (*parts)[k];
        // Parts without any frame add nothing. The sum counts corners, three to a triangle, hence
        // the division at the end.
        if (part.frames.count > 0) vertices += part.frames[0].triangles.count;
    }
    return vertices / 3;
}

void GetObjectTriangle(RtNumber n, RtNumber frame, RtNumber t, RtArray<RtNumber>& array) {
    // Done before any check, so that the early returns also leave a 3 by 9 array behind.
    array.Dim(3, 9, 0, 0);
    const GrowArray<MeshObjectX>* parts = SlotParts(n);
    const std::int32_t f = IntegerArgument(frame);
    // Written as !(t >= 0) so that NaN is refused as well. The test is on the untruncated t, so
    // -0.5 is refused although it would truncate to 0.
    if (parts == nullptr || f < 0 || !(t >= 0)) return;
    const std::int32_t wanted = IntegerArgument(t);
    // Triangles in the parts already passed; 64 bits keep the sum with count from overflowing.
    std::int64_t before = 0;
    for (std::int32_t k = 0; k < parts->count; ++k) {
        const MeshObjectX& part = (*parts)[k];
        if (f >= part.frames.count) continue;
        const GrowArray<MeshVertex>& triangles = part.frames[f].triangles;
        const std::int32_t count = triangles.count / 3;
        // With parts of 4 and 6 triangles, t = 5 passes the first part (before becomes 4) and
        // stops in the second, where first is 3 * (5 - 4) = 3.
        if (wanted >= before + count) {
            before += count;
            continue;
        }
        const std::int32_t first = 3 * static_cast<std::int32_t>(wanted - before);
        for (int i = 0; i < 3; ++i) {
            const MeshVertex& v = triangles[first + i];
            const RtNumber values[9] = {v.position[0], v.position[1], v.position[2], v.u, v.v,
                                        static_cast<RtNumber>(v.colour), v.normal[0], v.normal[1], v.normal[2]};
            // The first index runs fastest: u of corner 1 (i = 1, j = 3) is element 10.
            for (int j = 0; j < 9; ++j) array.data[i + 3 * j] = values[j];
        }
        return;
    }
}

void ClearObject3D(RtNumber n) { EngineScene->ClearObject(IntegerArgument(n), 1); }

void BeginObject3D() { EngineScene->BeginObject(1); }

void AddObjectVertex3D(RtNumber x, RtNumber y, RtNumber z, RtNumber u, RtNumber v, RtNumber colour) {
    // The colour takes the 64-bit conversion, so 4294967295 arrives as -1 with all 32 bits kept.
    EngineScene->AddObjectVertex(FloatArgument(x), FloatArgument(y), FloatArgument(z), FloatArgument(u),
                                 FloatArgument(v), ColourArgument(colour));
}

void EndObject3D() { EngineScene->EndObject(); }

RtInteger SaveObject3D(const RtString& name, RtNumber n) { return EngineScene->SaveObject(name, IntegerArgument(n)); }
