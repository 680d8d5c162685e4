// What the handheld programs' scene keeps beside the shared records: each mesh
// part's SoftGl display lists; the scene itself keeps nothing more. The scene's
// build puts this folder on the include path, so the shared records
// (MeshObjectX, Corvane3D) hold these and no other platform's.
#pragma once

#include <cstdint>

#include "runtime/GrowArray.h"

struct MeshPartDevice {
    // SoftGl list k holds frame k; lists beyond the frames are empty.
    GrowArray<std::int32_t> displayLists{128, 512};

    void CopyDeviceFrom(const MeshPartDevice& source) { displayLists.CopyFrom(source.displayLists); }
    void SwapDevice(MeshPartDevice& other) noexcept { displayLists.Swap(other.displayLists); }
    // The lists stay the part's for its next fill.
    void ClearDevice([[maybe_unused]] bool releaseMemory) {}
};

struct SceneDevice {
    void ReleaseDevice() {}
};
