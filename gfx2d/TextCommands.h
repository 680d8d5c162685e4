// The font commands of the 2D command layer.
#pragma once

#include <cstdint>

#include "runtime/RtString.h"

// The font, 0 to 31, that the text commands use.
extern std::int32_t CurrentFont;

// CurrentFont = font clamped to 0..31.
void SelectFont(int font);
// An empty name empties the font's slot and keeps CurrentFont; any other
// name selects the font and loads the file into its slot.
void LoadFontImage(const RtString& name, int font);
