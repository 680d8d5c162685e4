// The 3D scene object: the table of numbered object slots and the render
// state of the scene engine.
#pragma once

#include <cstdint>

#include "runtime/GrowArray.h"
#include "runtime/RtString.h"
#include "runtime/RtTypes.h"
#include "scene3d/EntityStack.h"
#include "scene3d/EntityStackEntry.h"
#include "scene3d/IntersectionGeometry.h"
#include "scene3d/MeshObject.h"

class OpenGLCorvane;

// Receives the shader layer's error texts; may be null.
using ShaderErrorFunc = void (*)(const char* text);

// A slot holds a mesh (one part), a scene (a part per object, each drawn
// with its own two scene textures) or an object being built (one part).
struct ObjectSlot {
    std::uint8_t loaded = 0;  // a finished object; FindFreeObjectSlot looks only at this
    std::uint8_t scene = 0;
    GrowArray<MeshObjectX> parts{1, 1};
    // Texture names of the scene's images (0 for an image not read), chosen
    // by a part's textureA and textureB.
    GrowArray<std::uint32_t> sceneTextures{1, 1};

    ObjectSlot() = default;
    ObjectSlot(const ObjectSlot&) = delete;
    ObjectSlot& operator=(const ObjectSlot&) = delete;

    // Empties the slot and frees all it holds, texture names included.
    void Release();
    void Swap(ObjectSlot& other) noexcept;
};

constexpr std::int32_t kObjectSlotCount = 4096;
// The most images and the most objects a scene file may name.
constexpr std::int32_t kSceneEntryLimit = 4096;

inline bool IsObjectSlotNumber(std::int32_t n) { return n >= 0 && n < kObjectSlotCount; }

// The slot that the construction operations extend, -1 for none.
extern std::int32_t ObjectUnderConstruction;

// The scene. What it keeps on its display device (shader programs) is its
// SceneDevice, defined by the program's scene folder (scene3d/gl/, softgl/ or
// none/).
class Corvane3D : public SceneDevice {
public:
    // The scene draws through the display device it is made with; the device
    // is not owned.
    explicit Corvane3D(OpenGLCorvane* device);
    Corvane3D(const Corvane3D&) = delete;
    Corvane3D& operator=(const Corvane3D&) = delete;
    virtual ~Corvane3D();

    // Empties slot n keeping its memory and makes it the object under
    // construction: one part, one frame, whose stream starts with the marker
    // of type (0 list, 2 fan, else strip). A number outside the table is ignored.
    void ClearObject(std::int32_t n, std::int32_t type);

    // Append to frame 0 of the object under construction; nothing when there
    // is none. BeginObject adds the marker of type (as ClearObject);
    // AddObjectVertex a vertex with v negated, white for the marker colours.
    void BeginObject(std::int32_t type);
    void AddObjectVertex(float x, float y, float z, float u, float v, std::int32_t colour);
    // Makes the object under construction drawable (more than 2 stream
    // vertices, markers included) or clears it, and ends the construction.
    void EndObject();
    // Writes the first part of slot n as a ".ddd" file: 1 written, else 0.
    std::int32_t SaveObject(const RtString& name, std::int32_t n);

    // Loads a mesh or scene file (a disk file or a "mem://" name) into slot n;
    // true when the slot then holds an object. The slot is emptied first
    // whatever the outcome, which also ends its construction. A scene's
    // images and meshes are looked up in the folder of programName, the name
    // the program gave before it was resolved.
    bool LoadObject(const RtString& name, std::int32_t n, const RtString& programName);
    bool LoadObject(const RtString& name, std::int32_t n) { return LoadObject(name, n, name); }
    // Reads the ";DDW" scene file name into slot, images keyed by keyColour;
    // always true.
    bool LoadSceneFile(const RtString& name, ObjectSlot& slot, std::uint32_t keyColour,
                       const RtString& programName);

    // Unlit shapes in the scene (colours 0x00BBGGRR); they draw nothing on
    // the handhelds. The sphere is 80 triangles as line loops, the box its
    // 12 edges around centre with half-axes a, b and c.
    void DrawDot(const Vec3& point, std::int32_t colour, float size);
    void DrawLine(const Vec3& from, const Vec3& to, std::int32_t colour, float width);
    // Arrowed axes 20 long at (x, y, z) in world space, whatever the entity stack holds.
    void DrawAxes(float x, float y, float z);
    void DrawWireSphere(const Vec3& centre, float radius, std::int32_t colour, std::int16_t width);
    void DrawWireBox(const Vec3& centre, const Vec3& a, const Vec3& b, const Vec3& c, std::int32_t colour,
                     std::int16_t width);

    // Draws slot n at the current entity: frames a and b blended by weight w
    // (ChooseFrames); a scene part by part. The handhelds replay frame a's
    // display list only. A number outside the table draws nothing.
    void DrawObject(std::int32_t n, std::int32_t a, std::int32_t b, float w, bool positional);
    // One part; textures, when given, are the scene's texture names.
    void DrawObjectPart(MeshObjectX& part, std::int32_t a, std::int32_t b, float w, bool positional,
                        const std::uint32_t* textures);
    // Added to every texture coordinate of every part drawn.
    void SetTextureOffset(float u, float v) {
        textureOffset[0] = u;
        textureOffset[1] = v;
    }

    // Replaces the shading ramp (n <= 0: the one value 255) and drops every
    // built shading texture; nothing on the handhelds.
    void SetShadingRamp(const std::uint8_t* bytes, std::int32_t n);

    // Starts (on) or ends the stencil shadow pass; nothing when it already is
    // so. Ending darkens the pixels inside shadow volumes and restores the 3D state.
    void SetShadowPass(int on);
    // Ends the shadow pass, then clears the depth buffer.
    void ClearDepth();
    // The part's volume away from the light (in the part's coordinates),
    // counted into the stencil buffer in two passes.
    void DrawShadowVolume(MeshObjectX& part, const GrowArray<MeshVertex>& triangles, const float* light,
                          bool caps);

    // 0 to 254 makes that shader program current; anything else the fixed pipeline.
    void UseShaderProgram(int program);
    // 1 when all that was asked compiled and linked; a number outside 0 to
    // 254 is refused (0).
    int LoadShaderProgram(int n, const char* vertexName, const char* fragmentName, ShaderErrorFunc report);
    void SetShaderUniformFloat(const char* name, float value, ShaderErrorFunc report);
    void SetShaderUniformInt(const char* name, std::int32_t value, ShaderErrorFunc report);
    void SetShaderAttributeFloat(const char* name, float value, ShaderErrorFunc report);

    // 3D mode with a perspective (field of view > 0, degrees) or orthographic projection.
    void Begin3D(float nearZ, float farZ, float fieldOfView);
    void SetCamera(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ);
    // Takes effect at the next SetCamera.
    void SetCameraUp(float x, float y, float z);
    void ComposeEntityMatrix();
    // Composes the current entry and multiplies it into the modelview matrix.
    void ApplyEntityMatrix();
    void ExtractFrustumPlanes();
    bool SphereInFrustum(float x, float y, float z, float radius) const;
    // The triangle that the last box, sphere or ray query recorded; 0 for none.
    int LastHitTriangle() const;
    EntityStackView EntityStack() { return {entityStack, entityIndex}; }

    void SetFog(std::int32_t colour, bool exponential, float a, float b);
    void SetCullMode(int mode);
    // n >= 0 sets light n mod 8 (cut-off 0 switches it off); n < 0 the light mode.
    void SetLight(int n, std::int32_t colour, float x, float y, float z, float dx, float dy, float dz,
                  float cutoff, bool show);
    // A directional light from the camera's eye towards the origin.
    void SetLight(int n, std::int32_t colour);

    // Queries of slot n's frame against a shape in world space, moved into
    // the object's space by the current entity. A slot number outside the
    // table is no hit.
    bool ObjectHitsBox(std::int32_t n, std::uint32_t frame, const Vec3& c, const Vec3& h0, const Vec3& h1,
                       const Vec3& h2);
    bool ObjectHitsSphere(std::int32_t n, std::uint32_t frame, float radius, float x, float y, float z);
    float RayDistanceToObject(std::int32_t n, std::uint32_t frame, float x, float y, float z, float dx,
                              float dy, float dz);
    // 1.0 hit, 0.0 none.
    float ObjectHitsCone(std::int32_t n, std::uint32_t frame, float x, float y, float z, float dx, float dy,
                         float dz, float halfAngleDegrees);
    bool SphereHitsEntityBox(float x, float y, float z, float radius, float hx, float hy, float hz);

    GrowArray<ObjectSlot> objects{128, 512};  // 4096 slots, sized once
    float frustumPlanes[6][4]{};              // right, left, bottom, top, far, near
    std::uint8_t shadowPassActive = 0;
    std::int8_t cullMode = 0;
    EntityStackEntry entityStack[16]{};
    std::int32_t entityIndex = 0;
    float cameraMatrix[16]{};
    float textureOffset[2]{};
    std::uint8_t lightsMask = 0;
    std::uint8_t sphereMapping = 0;
    OpenGLCorvane* device;
    std::uint8_t lightModeFlag = 0;
    std::uint8_t lightMode = 0;
    float lightModePosition[3]{};
    float cameraUp[3]{};
    float cameraEye[3]{};
    float cameraTarget[3]{};
    float viewConeFactor = 0;
    float nearPlane = 0;
    float farPlane = 0;
    std::int32_t meshBuildMode = 2;   // normals of built objects: 0 none, 1 smooth, 2 welded
    std::int32_t lastHitVertex = -1;  // first vertex of the last query's triangle, -1 for none
};

// 0: later 3D texture binds use a sprite's plain texture, 1 its mip-mapped copy.
void SetMipmapping(RtNumber mode);
