// Flat-coloured pixels, lines and rectangles, drawn untextured at pixel centres.
#include <windows.h>

#include <GL/gl.h>

#include "gfx2d/OpenGLCorvane.h"
#include "win32/FlatColour.h"

namespace {

// Runs draw between the flat colour rule's set-up and its reset.
template <typename Draw>
void DrawFlat(OpenGLCorvane& device, std::uint32_t colour, Draw draw) {
    glDisable(GL_ALPHA_TEST);
    glColor4ub(static_cast<GLubyte>(colour), static_cast<GLubyte>(colour >> 8), static_cast<GLubyte>(colour >> 16),
               FlatAlpha(device, colour));
    device.BindSpriteTextures(-1, -1, 0);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    // Integer coordinates then hit pixel centres.
    glTranslatef(0.375f, 0.375f, 0.0f);
    draw();
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glColor4f(1.0f, 1.0f, 1.0f, device.globalAlpha);
    glEnable(GL_ALPHA_TEST);
}

}  // namespace

void OpenGLCorvane::PlotPixel(int x, int y, std::uint32_t colour) {
    DrawFlat(*this, colour, [&] {
        glBegin(GL_POINTS);
        glVertex2i(x, y);
        glEnd();
    });
}

void OpenGLCorvane::DrawLineSegment(int x1, int y1, int x2, int y2, std::uint32_t colour) {
    DrawFlat(*this, colour, [&] {
        glBegin(GL_LINES);
        glVertex2i(x1, y1);
        glVertex2i(x2, y2);
        glEnd();
        // A line leaves out its last pixel; the point puts it in.
        glBegin(GL_POINTS);
        glVertex2i(x2, y2);
        glEnd();
    });
    glColor4ub(255, 255, 255, static_cast<GLubyte>(255.0f * globalAlpha));
}

void OpenGLCorvane::FillRect(int x, int y, int w, int h, std::uint32_t colour) {
    // A negative side extends the rectangle back from the given edge pixel.
    if (w < 0) {
        x = x + w + 1;
        w = -w;
    }
    if (h < 0) {
        y = y + h + 1;
        h = -h;
    }
    const float l = static_cast<float>(x);
    const float t = static_cast<float>(y);
    const float r = static_cast<float>(x + w);
    const float b = static_cast<float>(y + h);
    const QuadVertex corners[4] = {{l, b, 0.0f, 0.0f}, {r, b, 0.0f, 0.0f}, {r, t, 0.0f, 0.0f}, {l, t, 0.0f, 0.0f}};
    DrawFlat(*this, colour, [&] { DrawTexturedQuad(corners); });
}
