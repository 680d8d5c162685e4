// One pause of a polling wait on the handheld: SDL's events are taken, so the
// held keys stay current and a quit ends the program, then a millisecond's
// sleep in the system.
#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/WaitCommands.h"
#include "handheld/PresentFrameWait.h"
#include "runtime/RuntimeError.h"

void IdleWhileWaiting() {
    if (EngineDisplay->PumpMessages(nullptr) == 0) EndProgramNormally();
    SystemSleep(1);
}
