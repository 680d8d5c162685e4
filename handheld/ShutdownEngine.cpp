// The engine shutdown of the handheld programs. Until the engine objects exist,
// it calls the program's quit function once and has nothing to release.
#include <cstdint>

#include "runtime/CallableFunctions.h"
#include "runtime/EngineShutdown.h"

namespace {
std::int32_t QuitCallbackCounter = 0;
}

void ShutdownEngine() {
    if (QuitCallbackCounter != 0) return;
    QuitCallbackCounter = 1;
    CallByName(RtString("QVX_ON_QUIT"));
}
