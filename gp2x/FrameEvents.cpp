// The GP2X's event pump: the console has no window system, so no event asks
// the program to end.
#include "handheld/OpenGLCorvane.h"

int OpenGLCorvane::PumpMessages(void*) { return 1; }
