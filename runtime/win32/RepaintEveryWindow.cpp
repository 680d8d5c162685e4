#include "runtime/win32/RepaintEveryWindow.h"

#include <windows.h>

void RepaintEveryWindow() {
    // The desktop and every window on it, frames included; no RDW_ERASENOW,
    // which would send the erase to each window and wait for its answer.
    RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}
