// The scene's unlit primitives: dot, line, axes, wire sphere and wire box.
//
// Each keeps the modelview matrix, draws with lighting off (when any light
// is on) and colour material on, and leaves the colour white at the
// device's global alpha.
#include <cmath>

#include "gfx2d/OpenGLCorvane.h"
#include "scene3d/Corvane3D.h"
#include "win32/GlExtensions.h"

namespace {

// Draws points and line figures with immediate-mode OpenGL. Each method first makes a
// PrimitiveFrame, whose constructor sets the shared state and whose destructor puts it back on
// return, after the method has reset its own point or line settings. The colour is set ahead of
// glBegin and holds for the vertices that follow. The sphere comes from splitting the faces of the
// icosahedron table, the axes from a fixed table of strips, and the box from corners computed on
// each call.
constexpr float kIcoX = 0.525731f;
constexpr float kIcoZ = 0.850651f;
// Every corner has length 1, since 0.525731 squared plus 0.850651 squared is 1, so a corner times
// the radius lies on the sphere.
constexpr Vec3 kIcosahedron[12] = {{-kIcoX, 0, kIcoZ}, {kIcoX, 0, kIcoZ},   {-kIcoX, 0, -kIcoZ},
                                   {kIcoX, 0, -kIcoZ}, {0, kIcoZ, kIcoX},   {0, kIcoZ, -kIcoX},
                                   {0, -kIcoZ, kIcoX}, {0, -kIcoZ, -kIcoX}, {kIcoZ, kIcoX, 0},
                                   {-kIcoZ, kIcoX, 0}, {kIcoZ, -kIcoX, 0},  {-kIcoZ, -kIcoX, 0}};
constexpr int kIcosahedronFaces[20][3] = {{0, 4, 1},  {0, 9, 4},  {9, 5, 4},  {4, 5, 8},  {4, 8, 1},
                                          {8, 10, 1}, {8, 3, 10}, {5, 3, 8},  {5, 2, 3},  {2, 7, 3},
                                          {7, 10, 3}, {7, 6, 10}, {7, 11, 6}, {11, 0, 6}, {0, 1, 6},
                                          {6, 1, 10}, {9, 0, 11}, {9, 11, 2}, {9, 2, 5},  {7, 2, 11}};

Vec3 Plus(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 Times(const Vec3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
void Vertex(const Vec3& p) { glVertex3f(p.x, p.y, p.z); }

// Red is the lowest byte: 0x00FF8000 gives red 0, green 128 / 255 and blue 1. The top byte is
// ignored, and glColor3f sets alpha to 1.
void Colour(std::int32_t colour) {
    const auto c = static_cast<std::uint32_t>(colour);
    glColor3f(static_cast<float>(c & 255) / 255.0f, static_cast<float>((c >> 8) & 255) / 255.0f,
              static_cast<float>((c >> 16) & 255) / 255.0f);
}

// The sum of two unit vectors brought back to length 1 (unless it is about 0).
Vec3 Midway(const Vec3& a, const Vec3& b) {
    const Vec3 m = Plus(a, b);
    const float squared = m.x * m.x + m.y * m.y + m.z * m.z;
    // Opposite unit vectors cancel, and dividing by their length would give infinities, so a sum
    // that small is returned as it is.
    return squared <= 0.0000001f ? m : Times(m, 1.0f / std::sqrt(squared));
}

// Around the drawing of one primitive.
class PrimitiveFrame {
public:
    // The destructor reads the scene again, so the scene must outlive the frame and lightsMask
    // must not change in between, or lighting would not be switched back to match.
    explicit PrimitiveFrame(const Corvane3D& scene) : scene_(scene) {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        if (scene_.lightsMask != 0) glDisable(GL_LIGHTING);
        glEnable(GL_COLOR_MATERIAL);
    }
    ~PrimitiveFrame() {
        glDisable(GL_COLOR_MATERIAL);
        if (scene_.lightsMask != 0) glEnable(GL_LIGHTING);
        // glPopMatrix works on the stack of the current matrix mode, so the mode is set again to
        // match the push in the constructor.
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        // Colour material is already off here, so the white becomes the current colour without
        // being written into the material.
        glColor4f(1, 1, 1, scene_.device->globalAlpha);
    }
    // A copy would run the destructor twice and pop one matrix too many.
    PrimitiveFrame(const PrimitiveFrame&) = delete;
    PrimitiveFrame& operator=(const PrimitiveFrame&) = delete;

private:
    const Corvane3D& scene_;
};

// One closed loop per triangle of the icosphere face (a, b, c) at depth 0.
void SubdivideIcosphere(const Vec3& centre, float radius, const Vec3& a, const Vec3& b, const Vec3& c,
                        int depth) {
    if (depth == 0) {
        glBegin(GL_LINE_LOOP);
        Vertex(Plus(centre, Times(a, radius)));
        Vertex(Plus(centre, Times(b, radius)));
        Vertex(Plus(centre, Times(c, radius)));
        glEnd();
        return;
    }
    // Each level turns a triangle into four, one at each corner and one in the middle. The
    // midpoints are brought to length 1 before the next level, so the new corners lie on the
    // sphere and not on the flat face.
    const Vec3 ab = Midway(a, b), bc = Midway(b, c), ca = Midway(a, c);
    SubdivideIcosphere(centre, radius, a, ab, ca, depth - 1);
    SubdivideIcosphere(centre, radius, b, bc, ab, depth - 1);
    SubdivideIcosphere(centre, radius, c, ca, bc, depth - 1);
    SubdivideIcosphere(centre, radius, ab, bc, ca, depth - 1);
}

}  // namespace

void Corvane3D::DrawDot(const Vec3& point, std::int32_t colour, float size) {
    PrimitiveFrame frame(*this);
    device->BindSpriteTextures(-1, -1, 0);
    glEnable(GL_POINT_SMOOTH);
    // The size has to be set before glBegin, as OpenGL refuses the call inside a begin/end pair.
    // It goes back to 1, OpenGL's default, after the drawing.
    glPointSize(size);
    Colour(colour);
    glBegin(GL_POINTS);
    Vertex(point);
    glEnd();
    glPointSize(1);
    glDisable(GL_POINT_SMOOTH);
}

void Corvane3D::DrawLine(const Vec3& from, const Vec3& to, std::int32_t colour, float width) {
    PrimitiveFrame frame(*this);
    device->BindSpriteTextures(-1, -1, 0);
    glEnable(GL_LINE_SMOOTH);
    glLineWidth(width);
    Colour(colour);
    glBegin(GL_LINES);
    Vertex(from);
    Vertex(to);
    glEnd();
    glLineWidth(1);
    glDisable(GL_LINE_SMOOTH);
}

void Corvane3D::DrawAxes(float x, float y, float z) {
    // Each strip runs from the origin to the tip, then round a flat arrowhead in one plane and
    // back to the tip, then round a second arrowhead at right angles to the first. One unbroken
    // line thus draws the shaft and both heads.
    static constexpr Vec3 kStrips[3][8] = {{{0, 0, 0},
                                            {1, 0, 0},
                                            {0.75f, 0.25f, 0},
                                            {0.75f, -0.25f, 0},
                                            {1, 0, 0},
                                            {0.75f, 0, 0.25f},
                                            {0.75f, 0, -0.25f},
                                            {1, 0, 0}},
                                           {{0, 0, 0},
                                            {0, 1, 0},
                                            {0, 0.75f, 0.25f},
                                            {0, 0.75f, -0.25f},
                                            {0, 1, 0},
                                            {0.25f, 0.75f, 0},
                                            {-0.25f, 0.75f, 0},
                                            {0, 1, 0}},
                                           {{0, 0, 0},
                                            {0, 0, 1},
                                            {0.25f, 0, 0.75f},
                                            {-0.25f, 0, 0.75f},
                                            {0, 0, 1},
                                            {0, 0.25f, 0.75f},
                                            {0, -0.25f, 0.75f},
                                            {0, 0, 1}}};
    PrimitiveFrame frame(*this);
    // Replaces the modelview matrix, so entity transforms do not move the axes. The frame has
    // already pushed the old matrix and restores it.
    glLoadMatrixf(cameraMatrix);
    glEnable(GL_LINE_SMOOTH);
    // Texturing is only switched off and on again here, which leaves the sprite binding as it was,
    // unlike the other primitives, which change it.
    const bool textured = device->firstBoundSprite >= 0;
    if (textured) glDisable(GL_TEXTURE_2D);
    // The translation comes before the scale, so x, y and z are not multiplied by 20. The X tip
    // lands at x + 20, and its arrowhead begins at x + 15 and reaches 5 to either side.
    glTranslatef(x, y, z);
    glScalef(20, 20, 20);
    for (int axis = 0; axis < 3; ++axis) {
        glColor3f(axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f);
        glBegin(GL_LINE_STRIP);
        for (const Vec3& p : kStrips[axis]) Vertex(p);
        glEnd();
    }
    if (textured) glEnable(GL_TEXTURE_2D);
    glDisable(GL_LINE_SMOOTH);
}

void Corvane3D::DrawWireSphere(const Vec3& centre, float radius, std::int32_t colour, std::int16_t width) {
    PrimitiveFrame frame(*this);
    device->BindSpriteTextures(-1, -1, 0);
    glDisable(GL_BLEND);
    glLineWidth(width);
    Colour(colour);
    // At depth 1 the 20 faces become 80 loops. Neighbouring triangles share an edge, so each edge
    // is drawn twice.
    for (const auto& face : kIcosahedronFaces) {
        SubdivideIcosphere(centre, radius, kIcosahedron[face[0]], kIcosahedron[face[1]],
                           kIcosahedron[face[2]], 1);
    }
    glLineWidth(1);
}

// The vectors a, b and c run from the centre to the middle of three faces, so they are half edges.
// They need not be at right angles; slanted ones give a slanted box.
void Corvane3D::DrawWireBox(const Vec3& centre, const Vec3& a, const Vec3& b, const Vec3& c,
                            std::int32_t colour, std::int16_t width) {
    PrimitiveFrame frame(*this);
    device->BindSpriteTextures(-1, -1, 0);
    glDisable(GL_BLEND);
    glLineWidth(width);
    Colour(colour);
    const Vec3 a2 = Times(a, 2), b2 = Times(b, 2), c2 = Times(c, 2);
    // The corner opposite a + b + c. With the centre at 0 and half edges (1,0,0), (0,2,0) and
    // (0,0,3), o is (-1,-2,-3) and oabc is (1,2,3).
    const Vec3 o = Plus(centre, Times(Plus(Plus(a, b), c), -1));
    const Vec3 oa = Plus(o, a2), ob = Plus(o, b2), oc = Plus(o, c2), oab = Plus(oa, b2), oac = Plus(oa, c2),
               obc = Plus(ob, c2), oabc = Plus(oab, c2);
    const Vec3 edges[12][2] = {{o, oa},     {o, ob},     {o, oc},     {oa, oab}, {oa, oac}, {oab, ob},
                               {oab, oabc}, {oabc, obc}, {oabc, oac}, {obc, oc}, {obc, ob}, {oc, oac}};
    glBegin(GL_LINES);
    for (const auto& edge : edges) {
        Vertex(edge[0]);
        Vertex(edge[1]);
    }
    glEnd();
    glLineWidth(1);
}
