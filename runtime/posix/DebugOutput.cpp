// Debug text on the handhelds: the bare text on the standard output.
#include <cstdio>

#include "runtime/RuntimeError.h"

void SendDebugText(const RtString& text) { std::printf("%s", text.buf); }
