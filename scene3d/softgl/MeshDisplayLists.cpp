// A frame's triangles as a SoftGl display list: packed records of x, y, z,
// normal, u, v and the colour bytes in the order SoftGl reads them.
#include "scene3d/MeshDisplayLists.h"

#include <cstring>
#include <vector>

#include "scene3d/MeshObject.h"
#include "softrender/SoftGl.h"

namespace {

// Records each mesh frame as a SoftGl display list, list f for frame f, by repacking its vertices
// into interleaved records. Existing lists are recorded over on a refill, and new ones are
// allocated only when the frames outnumber them.
constexpr std::int32_t kModeTriangles = 4;

struct ListVertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
    std::uint8_t red, green, blue, alpha;
};
// Eight 4-byte floats and four colour bytes make 36; padding would shift every record after the
// first.
static_assert(sizeof(ListVertex) == 36);

}  // namespace

void RecordFrameDisplayLists(MeshObjectX& mesh) {
    GrowArray<std::int32_t>& lists = mesh.displayLists;
    const std::int32_t frameCount = mesh.frames.count;
    if (lists.count < frameCount) {
        // With 3 lists and 5 frames, two are allocated, and first and first + 1 become lists 3 and
        // 4.
        const std::int32_t missing = frameCount - lists.count;
        const std::int32_t first = SoftGl::AllocLists(missing);
        lists.Reserve(frameCount);
        for (std::int32_t k = 0; k < missing; ++k) lists[lists.count++] = first + k;
    }
    // Lists beyond the frames stay the mesh's for a later fill, empty.
    for (std::int32_t k = frameCount; k < lists.count; ++k) {
        SoftGl::BeginList(lists[k]);
        SoftGl::EndList();
    }

    // Shared by all frames so that its memory is reused.
    std::vector<ListVertex> records;
    for (std::int32_t f = 0; f < frameCount; ++f) {
        const GrowArray<MeshVertex>& triangles = mesh.frames[f].triangles;
        records.resize(static_cast<std::size_t>(triangles.count));
        bool coloured = false;
        for (std::int32_t i = 0; i < triangles.count; ++i) {
            const MeshVertex& t = triangles[i];
            ListVertex& r = records[static_cast<std::size_t>(i)];
            r = {t.position[0],
                 t.position[1],
                 t.position[2],
                 t.normal[0],
                 t.normal[1],
                 t.normal[2],
                 t.u,
                 t.v,
                 static_cast<std::uint8_t>(t.colour),
                 static_cast<std::uint8_t>(t.colour >> 8),
                 static_cast<std::uint8_t>(t.colour >> 16),
                 255};
            // One vertex that is not white marks the whole frame as coloured. The top byte is left
            // out of the test, as alpha is always written as 255.
            if ((t.colour & 0x00FFFFFF) != 0x00FFFFFF) coloured = true;
        }
        SoftGl::BeginList(lists[f]);
        SoftGl::DrawArrays(kModeTriangles, triangles.count, records.data(), 1, 1, 1, coloured ? 1 : 0, 1);
        SoftGl::EndList();
    }
}
