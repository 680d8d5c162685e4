// The font and text commands of the 2D command layer.
#pragma once

#include <cstdint>

#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

// The font, 0 to 31, that the text commands use.
extern std::int32_t CurrentFont;

// CurrentFont = font clamped to 0..31.
void SelectFont(int font);
// Error code 0. An empty name empties the font's slot (font clamped to 0..31)
// and keeps CurrentFont; any other name selects the clamped font and loads the
// resolved file into its slot with the font key colour. When resolving or
// loading fails: error 3, and the slot holds the built-in 8 x 8 font.
void LoadFontImage(const RtString& name, int font);
// The start-up's default font: the first of "smalfont.png" and "smalfont.bmp"
// that the general resolver finds goes into font 0; with neither, font 0 is
// left as it was.
void LoadDefaultFont();
// The text in CurrentFont with its top-left corner at the next whole pixel
// at or after (x, y).
void PrintText(const RtString& text, RtNumber x, RtNumber y);
// The value as the number-to-text rule writes it, then as PrintText.
void PrintNumber(RtNumber value, RtNumber x, RtNumber y);
// CurrentFont's glyph width and height; 0 and 0 for an empty font.
void QueryFontCharSize(RtNumber& width, RtNumber& height);
void QueryFontCharSize(int& width, int& height);
// The first of fonts 0 to 30 with glyph width 0, or -1; font 31 is never given.
int FindFreeFontSlot();
