// What the desktop stand-in for the console's buttons and touch screen lets a
// test steer. The desktop keyboard's held keys are added to the button word.
#pragma once

#include <cstdint>

// The word every read of the button device gives (besides held keys and the
// word of the file named by QVX_BUTTON_FILE).
void SimSetButtonWord(std::uint32_t word);
// While set, opening the button device fails (ENODEV); a handle already
// open reads nothing.
void SimSetButtonDeviceMissing(bool missing);

// The touch panel's raw reading; the screen position comes from the
// calibration file "/etc/pointercal" below the stand-in's root, read when a
// reading is set. Without a usable file the raw values are screen pixels.
// While the panel is pressed it is the pointer; otherwise SDL's mouse in the
// program's window is.
void SimSetTouch(bool pressed, int rawX, int rawY);
