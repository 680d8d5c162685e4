// The exit handler that the engine start-up registers: the end of program for
// an exit from elsewhere. It returns, so the exit's own status stands.
#pragma once

void EndProgramAtExit();
