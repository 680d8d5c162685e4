// The display's fonts: the glyph grid, printing in 2D and in 3D space, loading and the built-in font.
//
// A font image holds 16 glyph columns; a taller-than-wide image has 16 rows
// (256 characters), any other 8 (128 characters). Its texture keeps it upside
// down, so glyph row 0, the image's top row, is the grid's highest v.
#include <windows.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>

#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/media/BuiltinFont.h"
#include "gfx2d/media/RgbaImage.h"

namespace {

// Turns text into textured quads cut from glyph images held in sprite slots, and fills those slots
// from an image file or the built-in font. GlyphGrid derives the cell layout from a slot's sides
// and extents, so a slot must be filled before text is printed with it. Both print methods write
// four vertices per character into the device's shared vertexBuffer, replacing what it held.
// PrintText3D either builds quads in the scene or projects its point and hands the text to
// PrintText.
constexpr int kBuiltinWidth = 128;
constexpr int kBuiltinHeight = 64;

// The glyph grid of a font slot in texture space.
struct GlyphGrid {
    int glyphWidth;
    int glyphHeight;
    float uStep;
    float vStep;
    int topRow;
    int characters;

    // The image sides alone pick the layout, so a square image gets 8 rows. A 128 x 64 image gives
    // 8 x 8 glyphs and topRow 7; a 128 x 256 one gives 8 x 16 glyphs and topRow 15.
    explicit GlyphGrid(const SpriteSlot& slot)
        : glyphWidth(slot.imageWidth >> 4), uStep(slot.uExtent * 0.0625f) {
        if (slot.imageWidth < slot.imageHeight) {
            glyphHeight = slot.imageHeight >> 4;
            vStep = slot.vExtent * 0.0625f;
            topRow = 15;
            characters = 256;
        } else {
            glyphHeight = slot.imageHeight >> 3;
            vStep = slot.vExtent * 0.125f;
            topRow = 7;
            characters = 128;
        }
    }

    // The texture rectangle of a character byte.
    void Cell(unsigned char byte, float& uL, float& uR, float& vB, float& vT) const {
        // Codes past the end wrap round: in a 128-character font byte 200 becomes 72, column 8 of
        // row 4, so vB is 3 steps.
        const int i = byte % characters;
        uL = uStep * static_cast<float>(i % 16);
        uR = uL + uStep;
        vB = vStep * static_cast<float>(topRow - i / 16);
        vT = vB + vStep;
    }
};

struct Vec3 {
    float x, y, z;
};

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }

DeviceVertex At(Vec3 p, float u, float v) { return {p.x, p.y, p.z, u, v}; }

// Column-major 4 x 4 matrix times (x, y, z, w).
void Transform(const GLfloat (&m)[16], const GLfloat (&in)[4], GLfloat (&out)[4]) {
    for (int row = 0; row < 4; ++row)
        out[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + m[12 + row] * in[3];
}

}  // namespace

// Follows the same row rule as GlyphGrid; the two must change together, or measured and printed
// text differ. A 256 x 256 image yields 16 x 32.
FontGlyphSize OpenGLCorvane::FontCharSize(int font) const {
    if (!IsFontNumber(font)) return {0, 0};
    const SpriteSlot& slot = sprites[kFontSpriteBase + font];
    const int w = slot.imageWidth;
    const int h = slot.imageHeight;
    return {w / 16, w < h ? h / 16 : h / 8};
}

// x and y are the top left corner, rounded up to whole units. The text must not be null; empty
// text returns before any binding changes.
void OpenGLCorvane::PrintText(int font, const char* text, float x, float y, float z) {
    const int len = static_cast<int>(std::strlen(text));
    if (len == 0 || !IsFontNumber(font)) return;
    vertexBuffer.Reserve(4 * len);
    BindSpriteTextures(kFontSpriteBase + font, -1, 0);
    const GlyphGrid grid(sprites[kFontSpriteBase + font]);
    const float gw = static_cast<float>(grid.glyphWidth);
    const float top = std::ceil(y);
    const float bottom = top + static_cast<float>(grid.glyphHeight);
    float px = std::ceil(x);
    DeviceVertex* v = vertexBuffer.data;
    for (int k = 0; k < len; ++k, v += 4, px += gw) {
        float uL, uR, vB, vT;
        grid.Cell(static_cast<unsigned char>(text[k]), uL, uR, vB, vT);
        // One strip serves the whole text: a glyph's first two corners lie on the previous glyph's
        // last two, so the triangles joining them have no area although their texture coordinates
        // jump.
        v[0] = {px, bottom, z, uL, vB};
        v[1] = {px, top, z, uL, vT};
        v[2] = {px + gw, bottom, z, uR, vB};
        v[3] = {px + gw, top, z, uR, vT};
    }
    // DrawVertexArray draws the whole buffer, so a count left from a longer text would show stale
    // glyphs.
    vertexBuffer.count = 4 * len;
    DrawVertexArray(GL_TRIANGLE_STRIP);
}

// A size other than 0 gives text that stands in the scene and faces the camera; size 0 gives text
// of normal pixel size above the projected point. Culling and lighting come back on only if they
// were on before.
void OpenGLCorvane::PrintText3D(int font, const char* text, float x, float y, float z, float size) {
    const int len = static_cast<int>(std::strlen(text));
    if (!IsFontNumber(font)) return;
    const GLboolean culling = glIsEnabled(GL_CULL_FACE);
    const GLboolean lighting = glIsEnabled(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    if (size != 0.0f) {
        // Square glyphs along the camera's right and up vectors, centred on
        // the point with their bottom edge through it.
        BindSpriteTextures(kFontSpriteBase + font, -1, 0);
        const GlyphGrid grid(sprites[kFontSpriteBase + font]);
        const float g = static_cast<float>(grid.glyphWidth) * size;
        // While the modelview matrix holds just the camera's rotation and shift, its first two
        // rows are these axes in scene space. Both are scaled by the glyph width, so the glyph
        // height plays no part.
        const Vec3 right = Vec3{m[0], m[4], m[8]} * g;
        const Vec3 up = Vec3{m[1], m[5], m[9]} * g;
        vertexBuffer.Reserve(4 * len);
        // Steps back half the text's length: 4 characters start 2 glyph widths before the point.
        Vec3 a = Vec3{x, y, z} + right * (-static_cast<float>(len) / 2.0f);
        DeviceVertex* v = vertexBuffer.data;
        for (int k = 0; k < len; ++k, v += 4, a = a + right) {
            float uL, uR, vB, vT;
            grid.Cell(static_cast<unsigned char>(text[k]), uL, uR, vB, vT);
            const Vec3 b = a + right;
            v[0] = At(a, uL, vB);
            v[1] = At(b, uR, vB);
            v[2] = At(b + up, uR, vT);
            v[3] = At(a + up, uL, vT);
        }
        vertexBuffer.count = 4 * len;
        DrawVertexArray(GL_QUADS);
    } else {
        // 2D text at the point's place on the screen, measured with font 0.
        GLfloat projection[16];
        GLint viewport[4];
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        const GLfloat point[4] = {x, y, z, 1.0f};
        GLfloat eye[4];
        GLfloat clip[4];
        Transform(m, point, eye);
        Transform(projection, eye, clip);
        if (clip[3] != 0.0f) {
            const float nx = clip[0] / clip[3];
            const float ny = clip[1] / clip[3];
            const float nz = clip[2] / clip[3];
            const float vx = static_cast<float>(viewport[0]);
            const float vy = static_cast<float>(viewport[1]);
            const float vw = static_cast<float>(viewport[2]);
            const float vh = static_cast<float>(viewport[3]);
            // Maps -1 to 1 onto the viewport and turns y downwards: for 640 x 480 at the origin,
            // nx 0 and ny 0.5 give wx 320 and wy 120.
            const float wx = vx + (nx + 1.0f) * vw * 0.5f;
            const float wy = vh - (vy + (ny + 1.0f) * vh * 0.5f);
            const SpriteSlot& font0 = sprites[kFontSpriteBase];
            const float gw0 = static_cast<float>(font0.imageWidth >> 4);
            const float gh0 = static_cast<float>(font0.imageHeight >> 3);
            glMatrixMode(GL_PROJECTION);
            glPushMatrix();
            glLoadIdentity();
            glOrtho(0, viewportWidth, viewportHeight, 0, -1, 1);
            glMatrixMode(GL_MODELVIEW);
            glPushMatrix();
            glLoadIdentity();
            // The viewport offsets added above cancel here, so the position counts from the
            // viewport's own corner. glOrtho with -1 and 1 flips the sign of z, so -nz gives the
            // text the point's own depth.
            PrintText(font, text, wx - static_cast<float>(len) * gw0 * 0.5f - vx, vy + (wy - gh0), -nz);
            glMatrixMode(GL_PROJECTION);
            glPopMatrix();
            glMatrixMode(GL_MODELVIEW);
            glPopMatrix();
        }
    }
    if (culling) glEnable(GL_CULL_FACE);
    if (lighting) glEnable(GL_LIGHTING);
}

void OpenGLCorvane::InstallBuiltinFont(int font) {
    if (!IsFontNumber(font)) return;
    RgbaImage image;
    BuildBuiltinFontImage(image);
    SpriteSlot& slot = sprites[kFontSpriteBase + font];
    image.UploadTexture(0, 0, 0, 0, slot.texture, nullptr, false, true);
    slot.SetSides(kBuiltinWidth, kBuiltinHeight, kBuiltinWidth, kBuiltinHeight);
}

// An empty name clears the slot and still returns false, so false does not mean that the font is
// unchanged.
bool OpenGLCorvane::LoadFontImage(int font, const char* name) {
    if (!IsFontNumber(font)) return false;
    if (name[0] == '\0') {
        ClearSpriteSlot(kFontSpriteBase + font);
        return false;
    }
    return LoadSpriteFromFile(kFontSpriteBase + font, name, static_cast<std::int32_t>(fontKeyColour), false);
}
