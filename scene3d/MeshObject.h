// The mesh records: a vertex stream per key frame, its triangle-vertex
// arrays, the palette, and the passes that derive triangles, spheres, normals
// and the palette from the streams.
//
// A vertex whose colour is one of the three marker values starts separate
// triangles, a strip or a fan in the stream; a stream that begins without one
// is read as separate triangles. The values 0xFFFFFFFC..0xFFFFFFFF are no
// colours: their vertices carry white rgb.
#pragma once

#include <cstdint>

#include "SceneDeviceRecords.h"
#include "runtime/GrowArray.h"

struct DddaMesh;

constexpr std::uint32_t MeshStartList = 0xFFFFFFFF;
constexpr std::uint32_t MeshStartStrip = 0xFFFFFFFE;
constexpr std::uint32_t MeshStartFan = 0xFFFFFFFD;
constexpr std::uint32_t MeshFirstReserved = 0xFFFFFFFC;

inline bool IsReservedColour(std::uint32_t colour) { return colour >= MeshFirstReserved; }

// Handed to OpenGL as interleaved arrays (the record is the stride), so the
// fields and their order are fixed.
struct MeshVertex {
    float position[3];
    float normal[3];
    float u;
    float v;
    float tangentLight[3];  // light direction on tangent, binormal, normal, mapped to 0..1
    float tangent[3];       // direction of increasing u
    float binormal[3];      // direction of increasing v
    std::uint32_t colour;   // 0x00BBGGRR or a marker value
    std::uint8_t paletteIndex;
    float rgb[3];  // colour / 255 per component; white for reserved values
};

// rgb of a packed colour: its bytes / 255, white for the reserved values.
void SetVertexColour(MeshVertex& vertex, std::uint32_t colour);

struct MeshFrame {
    GrowArray<MeshVertex> vertices{128, 512};   // the stream, markers included
    GrowArray<MeshVertex> triangles{128, 512};  // three copies per triangle, no markers
    float radius = 0;
    float centre[3] = {0, 0, 0};

    MeshFrame() = default;
    MeshFrame(const MeshFrame&) = delete;
    // Copies the vertices and triangles; radius and centre stay.
    MeshFrame& operator=(const MeshFrame& source);
    void CopyFrom(const MeshFrame& source) { *this = source; }
    // Releases both arrays.
    void Free();
    void Swap(MeshFrame& other) noexcept;
};

// Makes room for n frames (the growth rule of every GrowArray); the count stays.
void ReserveMeshFrames(GrowArray<MeshFrame>& frames, std::int32_t n);

class MeshObject {
public:
    GrowArray<MeshFrame> frames{128, 512};
    GrowArray<MeshVertex> workTriangles{128, 512};  // what the drawing code hands to OpenGL
    GrowArray<std::uint32_t> palette{128, 512};     // distinct colours and markers
    std::int32_t hasNormals = 0;
    std::int32_t hasTangents = 0;

    MeshObject() = default;
    MeshObject(const MeshObject&) = delete;
    ~MeshObject() { MeshObject::Clear(true); }

    // Empties the mesh. Without release every frame keeps its memory (and the
    // frames themselves stay allocated) for the next fill.
    void Clear(bool releaseMemory);
    virtual void BuildTriangleLists() {}

    // Rebuilds the palette from the vertices' colours, frame by frame, in
    // order of first use; paletteIndex keeps the low 8 bits of the position.
    void BuildPalette();

    // Clears the mesh, then loads a ".ddd" file, or a "DDDA" text when the
    // file lacks the binary magic. 1 when a mesh was loaded; a damaged file
    // logs "# read error" and the name and leaves the mesh cleared.
    std::int32_t ReadDddFile(const char* name);
    // Writes version 2.0. 1 when the whole file was written; the old file of
    // that name is replaced only then.
    std::int32_t WriteDddFile(const char* name) const;
    // Replaces the content by the text mesh's frames, one triangle fan per
    // face, and builds the palette. text is one that ParseDddaText accepted,
    // which checked its indexes and its size.
    void ConvertDddaMesh(const DddaMesh& text);

protected:
    void CopyMeshFrom(const MeshObject& source);
    void SwapMesh(MeshObject& other) noexcept;
};

// A mesh part of an object slot. What the program's scene keeps of it on
// its display device (OpenGL objects, display lists) is its MeshPartDevice,
// defined by that scene's folder (scene3d/gl/, softgl/ or none/).
class MeshObjectX : public MeshObject, public MeshPartDevice {
public:
    std::int32_t hasColours = 0;  // some palette entry is a colour other than white
    std::int32_t textureA = -1;
    std::int32_t textureB = -1;

    MeshObjectX() = default;
    MeshObjectX(const MeshObjectX&) = delete;
    ~MeshObjectX() { MeshObjectX::Clear(true); }
    // Deep copy of the arrays; the rest, OpenGL names included, as values.
    MeshObjectX& operator=(const MeshObjectX& source);
    void Swap(MeshObjectX& other) noexcept;

    // Also clears what the device keeps of the part (in both modes).
    void Clear(bool releaseMemory);

    // Expands every frame's stream into its triangles, copies frame 0's into
    // workTriangles and sets hasColours; on the handhelds also records one
    // display list per frame, reusing the lists of an earlier call.
    void BuildTriangleLists() override;
    // Centre (mean of the triangle vertices) and radius of every frame.
    void ComputeBoundingSpheres();
    // Smooth vertex normals and, on request, tangents and binormals; a flag is
    // ignored when the mesh already has what it asks for. Ends with
    // BuildTriangleLists.
    void ComputeNormals(bool computeNormals, bool weldByPosition, bool computeTangents);
};

// Grows an object slot's part table so that it can hold n parts.
void ResizeObjectParts(GrowArray<MeshObjectX>& parts, std::int32_t n);
