// A scene that draws nothing (the host's double width, which only tests link)
// keeps nothing beside the shared records. The scene's build puts this folder
// on the include path for that width only.
#pragma once

struct MeshPartDevice {
    void CopyDeviceFrom(const MeshPartDevice&) {}
    void SwapDevice(MeshPartDevice&) noexcept {}
    void ClearDevice(bool) {}
};

struct SceneDevice {
    void ReleaseDevice() {}
};
