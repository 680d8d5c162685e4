// The engine shutdown of the handheld programs: the program's quit function
// once, then the release of the engine objects that the start-up registered.
#include <cstdint>

#include "handheld/shell/EngineRelease.h"
#include "runtime/CallableFunctions.h"
#include "runtime/EngineShutdown.h"

namespace {
std::int32_t g_quitCallbackCounter = 0;
void (*g_engineRelease)() = nullptr;
}  // namespace

void SetEngineRelease(void (*release)()) { g_engineRelease = release; }

void ShutdownEngine() {
    if (g_quitCallbackCounter == 0) {
        g_quitCallbackCounter = 1;
        CallByName(RtString(kQuitFunctionName));
    }
    if (g_engineRelease != nullptr) g_engineRelease();
}
