// The frame end that the game calls once per frame; each platform defines it.
#pragma once

// Shows the frame, waits for the next one's due time and leaves the display
// in its 2D default state; ends the program on Escape (while allowed) and Alt+F4.
void PresentFrame();
