// The polygon buffer: coloured or textured triangle fans, lists and strips drawn in one call.
#include <windows.h>

#include <GL/gl.h>

#include <cstddef>

#include "gfx2d/OpenGLCorvane.h"
#include "runtime/GrowArray.h"
#include "win32/FlatColour.h"
#include "win32/SpriteBinding.h"

namespace {

// The layout that the vertex arrays read: stride 20, texture coordinates at
// byte 8, colours at byte 16.
struct PolygonVertex {
    float x, y, u, v;
    std::uint8_t red, green, blue, alpha;
};
static_assert(sizeof(PolygonVertex) == 20 && offsetof(PolygonVertex, u) == 8 && offsetof(PolygonVertex, red) == 16);

constexpr std::uint32_t kPlainWhite = 0xffffff;

// Kept from polygon to polygon, so only the first large one allocates.
GrowArray<PolygonVertex> PolygonBuffer{128, 512};
std::int32_t PolygonMode = 0;
float InverseTextureWidth = 0.0f;
float InverseTextureHeight = 0.0f;
float PolygonImageHeight = 0.0f;
std::int32_t StripBreak = 0;
std::int32_t PolygonColoured = 0;

}  // namespace

void OpenGLCorvane::BeginPolygon(int sprite, int mode) {
    // A number above the table is no sprite, like a negative one.
    if (sprite >= kSpriteSlotCount) sprite = -1;
    BindSpriteTextures(sprite, -1, 0);
    PolygonBuffer.count = 0;
    PolygonColoured = 0;
    PolygonMode = mode;
    if (sprite >= 0) {
        const SpriteSlot& slot = sprites[sprite];
        InverseTextureWidth = 1.0f / slot.textureWidth;
        InverseTextureHeight = 1.0f / slot.textureHeight;
        PolygonImageHeight = slot.imageHeight;
    }
    StripBreak = 0;
}

void OpenGLCorvane::AddPolygonVertex(float x, float y, float u, float v, std::uint32_t colour) {
    PolygonBuffer.Reserve(PolygonBuffer.count + (StripBreak != 0 ? 2 : 1));
    PolygonVertex& vertex = PolygonBuffer[PolygonBuffer.count++];
    vertex.x = x;
    vertex.y = y;
    if (BoundSprite >= 0) {
        vertex.u = u * InverseTextureWidth;
        vertex.v = (PolygonImageHeight - v) * InverseTextureHeight;
    } else {
        vertex.u = vertex.v = 0.0f;  // never sent
    }
    if (colour == kPlainWhite) {
        vertex.red = vertex.green = vertex.blue = 255;
    } else {
        vertex.red = static_cast<std::uint8_t>(colour);
        vertex.green = static_cast<std::uint8_t>(colour >> 8);
        vertex.blue = static_cast<std::uint8_t>(colour >> 16);
        PolygonColoured = 1;
    }
    vertex.alpha = FlatAlpha(*this, colour);
    if (StripBreak != 0) {
        PolygonBuffer[PolygonBuffer.count] = vertex;
        ++PolygonBuffer.count;
        StripBreak = 0;
    }
}

// The repeated last vertex and the doubled next one join the strips by
// degenerate triangles.
void OpenGLCorvane::NewPolygonStrip() {
    if (PolygonBuffer.count == 0 || StripBreak != 0) return;
    StripBreak = 1;
    const PolygonVertex last = PolygonBuffer[PolygonBuffer.count - 1];
    PolygonBuffer.Append(last);
}

void OpenGLCorvane::FlushPolygon() {
    static constexpr GLenum kModes[] = {GL_TRIANGLE_FAN, GL_TRIANGLES, GL_TRIANGLE_STRIP};
    if (PolygonBuffer.count == 0) return;
    const PolygonVertex* first = PolygonBuffer.data;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(PolygonVertex), &first->x);
    if (BoundSprite >= 0) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, sizeof(PolygonVertex), &first->u);
    }
    // White vertices at full alpha need no colour array.
    if (PolygonColoured != 0 || globalAlpha != 1.0f) {
        PolygonColoured = 1;
        glEnable(GL_COLOR_MATERIAL);
        glEnable(GL_DITHER);
        glShadeModel(GL_SMOOTH);
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(PolygonVertex), &first->red);
    }
    ApplySmoothing();
    if (PolygonMode >= 0 && PolygonMode < 3) glDrawArrays(kModes[PolygonMode], 0, PolygonBuffer.count);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    if (PolygonColoured != 0) {
        glColor4f(1.0f, 1.0f, 1.0f, globalAlpha);
        glDisableClientState(GL_COLOR_ARRAY);
        glShadeModel(GL_FLAT);
        glDisable(GL_DITHER);
        glDisable(GL_COLOR_MATERIAL);
    }
}
