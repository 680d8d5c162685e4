// What the Windows program's scene keeps beside the shared records: each mesh
// part's OpenGL objects and shadow edges, and the scene's shader programs.
// The scene's build puts this folder on the include path, so the shared
// records (MeshObjectX, Corvane3D) hold these and no other platform's.
#pragma once

#include <cstdint>
#include <utility>

#include "runtime/GrowArray.h"
#include "scene3d/ShadowEdge.h"

struct MeshPartDevice {
    std::uint32_t vertexBuffer = 0;
    std::uint32_t vertexBuffer2 = 0;
    std::uint32_t shadingTexture = 0;
    float shadingRowScale = 0;
    GrowArray<ShadowEdge> shadowEdges{128, 512};
    GrowArray<std::uint8_t> shadowFaceFlags{128, 512};

    // The edge lists deep, the OpenGL names as values.
    void CopyDeviceFrom(const MeshPartDevice& source) {
        vertexBuffer = source.vertexBuffer;
        vertexBuffer2 = source.vertexBuffer2;
        shadingTexture = source.shadingTexture;
        shadingRowScale = source.shadingRowScale;
        shadowEdges.CopyFrom(source.shadowEdges);
        shadowFaceFlags.CopyFrom(source.shadowFaceFlags);
    }
    void SwapDevice(MeshPartDevice& other) noexcept {
        std::swap(vertexBuffer, other.vertexBuffer);
        std::swap(vertexBuffer2, other.vertexBuffer2);
        std::swap(shadingTexture, other.shadingTexture);
        std::swap(shadingRowScale, other.shadingRowScale);
        shadowEdges.Swap(other.shadowEdges);
        shadowFaceFlags.Swap(other.shadowFaceFlags);
    }
    // Empties the edge lists (their memory too on release) and deletes the
    // part's OpenGL objects, in both modes.
    void ClearDevice(bool releaseMemory);
};

struct SceneDevice {
    std::uint32_t shaderPrograms[255][3]{};  // program, vertex shader, fragment shader
    std::int32_t currentProgram = -1;        // -1: the fixed pipeline

    // Deletes program n's objects that are not 0 and sets all three to 0;
    // nothing for n outside 0 to 254 or without glDeleteObjectARB.
    void DeleteShaderProgram(int n);
    // Every shader program's objects, when the scene ends.
    void ReleaseDevice() {
        for (int program = 0; program < 255; ++program) DeleteShaderProgram(program);
    }
};
