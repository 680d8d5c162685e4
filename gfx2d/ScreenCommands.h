// The screen commands of the 2D command layer.
#pragma once

#include <cstdint>

#include "runtime/RtTypes.h"

// Empties background layer 0 and clears the screen to the colour (red in
// bits 0-7, green 8-15, blue 16-23), now and at every later frame end.
void SetClearColour(std::uint32_t colour);
// 0: opaque with the alpha test; above 0: additive at alpha min(m, 1);
// below 0: translucent at alpha min(-m, 1).
void SetBlendMode(RtNumber mode);
