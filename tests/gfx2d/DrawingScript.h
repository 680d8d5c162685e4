// A small drawing script over the shared 2D command layer, the same in every
// program: flat shapes, lines, pixels, the built-in font, a grabbed sprite
// drawn plain and stretched, and two coloured polygons, one of each winding.
#pragma once

namespace qvxtest {

// Draws the scene on a 320 x 240 screen and saves it under the name.
void DrawScriptScene(const char* imageName);

}  // namespace qvxtest
