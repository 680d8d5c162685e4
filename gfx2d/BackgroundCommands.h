// The background commands of the 2D command layer: background layer 0 and the cross-fade.
#pragma once

#include "runtime/RtString.h"

// Error code 0, then the resolved file goes into layer 0 and is drawn now and
// at every later frame end. When resolving or loading fails: error 3, layer 0
// emptied and the screen cleared to black, which becomes the clear colour.
void LoadBackgroundImage(const RtString& name);
// The whole screen into layer 0.
void GrabScreenToBackground();
// Fades from the current screen to the file as the new background over
// about time milliseconds, presenting frames; the first shows 90 % of the old
// screen and 10 % of the new picture. A name that does not resolve sets
// error 3 and changes nothing; a file that then fails to load leaves no
// background and error 3.
void CrossFadeBackground(const RtString& name, int time);
