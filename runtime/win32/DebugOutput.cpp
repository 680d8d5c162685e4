// Debug text for an attached debugger, as debug-output strings.
#include <windows.h>

#include <string>

#include "runtime/RuntimeError.h"

void SendDebugText(const RtString& text) {
    if (!IsDebuggerPresent()) return;
    const std::string message = std::string("TX") + text.buf;
    OutputDebugStringA(message.c_str());
}
