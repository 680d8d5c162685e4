// The screen, render-state and frame-timing commands of the 2D command layer.
#pragma once

#include <cstdint>

#include "runtime/RtTypes.h"

// Empties background layer 0 and clears the screen to the colour (red in
// bits 0-7, green 8-15, blue 16-23), now and at every later frame end.
void SetClearColour(std::uint32_t colour);
// 0: opaque with the alpha test; above 0: additive at alpha min(m, 1);
// below 0: translucent at alpha min(-m, 1). Each program defines its own.
void SetBlendMode(RtNumber mode);
// Linear filtering of sprite draws while the flag is not 0; the next viewport
// change or frame end switches it on again.
void SetTextureSmoothing(int flag);
// Ends a running stencil-shadow pass, then sets the 2D viewport; a width or
// height of 0 or less means the whole screen.
void SetViewport(int x, int y, int width, int height);
// The viewport as the last SetViewport or frame end set it.
void QueryViewport(int& x, int& y, int& width, int& height);
void QueryViewport(RtNumber& x, RtNumber& y, RtNumber& width, RtNumber& height);
// The screen's width and height, swapped while the device is rotated.
void QueryScreenSize(int& width, int& height);
void QueryScreenSize(RtNumber& width, RtNumber& height);
// Frame period 1000 / fps ms (fps truncated); 2 ms when fps is 0 or less.
void LimitFrameRate(RtNumber fps);
// 1 while the display is in full-screen mode, else 0.
int IsFullscreen();
// Milliseconds between the last two frame ends; 1.0 when that is not above 0.
RtNumber GetFrameTime();
