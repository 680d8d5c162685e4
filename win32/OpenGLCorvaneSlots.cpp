// The display's background layers and off-screen drawing, as far as its own life needs them.
#include <windows.h>

#include <GL/gl.h>

#include "gfx2d/OpenGLCorvane.h"

void OpenGLCorvane::EndOffscreenDrawing() { currentSurface = -1; }

void OpenGLCorvane::DeleteBackgroundLayer(int layer) { layers[layer] = {}; }

void OpenGLCorvane::DrawBackgroundLayer(int) {}
