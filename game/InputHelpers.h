// How the game's menus and screens read the player: one code per press.
#pragma once

#include "runtime/RtTypes.h"

// 0 none, 1 left and 2 right mouse button (while EnableMouse is 1), else the
// code of the last held key of the game's key list.
RtNumber GetButtonPress();
// Waits flat out for a whole press and release and returns its code; a press
// held on entry counts only once released. The volume keys step the volume.
RtNumber WaitForPress();
// 1 when the pointer lies strictly inside the rectangle (EnableMouse 1 only);
// with ShowBoundaries 1 the rectangle is also shown in yellow.
RtNumber CheckClickBounds(RtNumber x1, RtNumber y1, RtNumber x2, RtNumber y2);
