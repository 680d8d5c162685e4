// The screen commands of the 2D command layer.
#pragma once

#include <cstdint>

// Empties background layer 0 and clears the screen to the colour (red in
// bits 0-7, green 8-15, blue 16-23), now and at every later frame end.
void SetClearColour(std::uint32_t colour);
