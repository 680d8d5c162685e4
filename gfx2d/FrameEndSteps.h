// The steps of the frame end (gfx2d/PresentFrame.cpp) that each platform
// takes its own way; win32/FrameEndSteps.cpp and handheld/FrameEndSteps.cpp
// define them, and the program's link list picks one.
#pragma once

// First of all: the Windows program brings its window to the front when the
// debugger has resumed it.
void ResumeFrameEnd();
// After the frame's times: the Windows program waits, pumping its messages,
// while it is paused and the debugger has not resumed it.
void WaitWhilePaused();
// After the keyboard poll: ends the program on the platform's escape keys.
void EndOnEscapeKeys();
// Shows the frame and waits for the next one's due time; the handheld
// programs end when their window was closed.
void ShowFrame();
