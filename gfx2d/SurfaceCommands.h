// The off-screen surface commands of the 2D command layer.
#pragma once

// Makes surface 0 to 31 draw into the sprite, which then holds a blank
// width x height image; other surface or sprite numbers do nothing.
void CreateOffscreenSurface(int surface, int sprite, int width, int height);
// Later drawing goes into the surface's sprite until the next call or frame
// end; a negative number, or one above 31, draws on the screen again.
void UseOffscreenSurface(int surface);
