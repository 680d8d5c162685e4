// The display's 2D viewport, its render-state reset, clearing and smoothing.
#include <windows.h>

#include <GL/gl.h>

#include "gfx2d/OpenGLCorvane.h"

// Sets up pixel-for-pixel 2D drawing with y running down, and puts the render state back to known
// defaults. A change of display size stores the new size first and then goes through the same
// reset, which reads it. Smoothing is kept as a flag and reaches a texture when ApplySmoothing
// writes it to the one bound at that moment.
void OpenGLCorvane::SetViewport2D(int x, int y, int w, int h) {
    // One side that is not positive replaces both with the display's size; x and y stay as given.
    if (w <= 0 || h <= 0) {
        w = width;
        h = height;
    }
    viewportX = x;
    viewportY = y;
    viewportWidth = w;
    viewportHeight = h;
    // OpenGL counts y from the bottom: on a display 600 high, a viewport 100 high at y = 20 starts
    // at 600 - 100 - 20 = 480.
    glViewport(x, height - h - y, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, w, h, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glEnable(GL_ALPHA_TEST);
    // Nearly transparent pixels are dropped: 0.05 * 255 is 12.75, so an 8-bit alpha of 12 fails
    // and 13 passes.
    glAlphaFunc(GL_GREATER, 0.05f);
    glColor4f(1, 1, 1, 1);
    glDisable(GL_FOG);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_POINT_SMOOTH);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_NORMALIZE);
    glDisable(GL_LIGHTING);
    glShadeModel(GL_FLAT);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_DITHER);
    glDisable(GL_POLYGON_SMOOTH);
    glDisable(GL_POLYGON_OFFSET_POINT);
    glDisable(GL_AUTO_NORMAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_FASTEST);

    smoothing = 1;
    BindSpriteTextures(-1, -1, 0);
    // Blend mode 0 as SetBlendMode sets it, call for call: blending is
    // enabled for every mode and disabled again for mode 0.
    glEnable(GL_BLEND);
    glDisable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
    globalAlpha = 1.0f;
    glColor4f(1, 1, 1, 1);
}

void OpenGLCorvane::SetDisplaySize(int w, int h) {
    width = w;
    height = h;
    SetViewport2D(0, 0, 0, 0);
}

void OpenGLCorvane::ClearToColour(std::uint32_t colour) {
    // Red is the lowest byte and blue the third: 0xff8000 gives red 0, green 128 / 255 and blue 1.
    // Higher bits are ignored.
    glClearColor((colour & 0xff) / 255.0f, ((colour >> 8) & 0xff) / 255.0f, ((colour >> 16) & 0xff) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void OpenGLCorvane::SetSmoothing(int flag) { smoothing = static_cast<std::uint8_t>(flag); }

// Filters are stored in the texture object, so the texture has to be bound first. Neither filter
// uses mipmap levels.
void OpenGLCorvane::ApplySmoothing() {
    const GLint filter = smoothing != 0 ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
}
