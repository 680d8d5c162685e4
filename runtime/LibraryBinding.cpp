// The binding of outside functions: the lists of loaded libraries, the lookup
// by name and their release at exit.
#include "runtime/LibraryBinding.h"

#include <cstring>

#include "runtime/RuntimeError.h"

namespace {

constexpr std::int32_t kListStep = 128;
constexpr std::int32_t kListFirstCapacity = 512;

// The index of the library loaded by exactly this name, or -1.
std::int32_t FindLoadedLibrary(const RtString& name) {
    for (std::int32_t i = 0; i < OutsideLibraryNames.count; ++i) {
        const RtString& loaded = OutsideLibraryNames[i];
        if (loaded.length == name.length && std::memcmp(loaded.buf, name.buf, name.length) == 0) return i;
    }
    return -1;
}

}  // namespace

// Never destroyed: the storage is released by ReleaseOutsideLibraries alone.
GrowArray<void*>& OutsideLibraryHandles = *new GrowArray<void*>(kListStep, kListFirstCapacity);
GrowArray<RtString>& OutsideLibraryNames = *new GrowArray<RtString>(kListStep, kListFirstCapacity);

void BindLibraryFunction(RtString& libraryName, const RtString& functionName, RtOutsideFunction* function) {
    *function = nullptr;
    libraryName.MakeLower();
    void* library = nullptr;
    const std::int32_t index = FindLoadedLibrary(libraryName);
    if (index >= 0) {
        library = OutsideLibraryHandles[index];
    } else {
        library = LoadOutsideLibrary(libraryName.buf);
        if (library == nullptr) {
            SendDebugText("DECLARE module not found: " + libraryName + "\n");
            return;
        }
        OutsideLibraryHandles.Append(library);
        OutsideLibraryNames.Append(libraryName);
    }
    *function = FindOutsideFunction(library, functionName.buf);
}

void ReleaseOutsideLibraries() {
    for (std::int32_t i = 0; i < OutsideLibraryHandles.count; ++i) ReleaseOutsideLibrary(OutsideLibraryHandles[i]);
    OutsideLibraryHandles.Release();
    OutsideLibraryNames.Release();
}
