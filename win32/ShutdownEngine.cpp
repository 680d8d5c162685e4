// The engine shutdown of the Windows program. Until the engine objects exist,
// it calls the program's quit function once and has nothing to release.
#include "runtime/CallableFunctions.h"
#include "runtime/EngineShutdown.h"
#include "win32/EngineGlobals.h"

void ShutdownEngine() {
    if (QuitCallbackDone) return;
    QuitCallbackDone = true;
    CallByName(RtString("QVX_ON_QUIT"));
}
