/*
 * Computes sphere and grid meshes and two 64 x 64 pictures from formulas alone, with no files
 * read. The mesh functions work out the corner at a lattice point (i, j) and pass each cell's four
 * corners on to be split into two triangles. Winding is settled for each triangle from its
 * normals, so the mesh functions need not care in which direction they go round a cell. The
 * pictures are functions of texel and channel that one shared routine samples and uploads, which
 * needs a current GL context.
 */
#include "tests/win32/SceneRenderGeometry.h"

#include <cmath>

namespace qvxtest {

namespace {

constexpr float kPi = 3.14159265f;

// Appends the triangle turned clockwise as seen from the side its normals
// point to: (a - b) x (c - b) points out. Triangles without area are left out.
void AddTriangle(Triangles& out, const Corner& a, Corner b, Corner c) {
    const float e[3] = {a.p[0] - b.p[0], a.p[1] - b.p[1], a.p[2] - b.p[2]};
    const float f[3] = {c.p[0] - b.p[0], c.p[1] - b.p[1], c.p[2] - b.p[2]};
    const float x[3] = {e[1] * f[2] - e[2] * f[1], e[2] * f[0] - e[0] * f[2], e[0] * f[1] - e[1] * f[0]};
    // The sign of facing tells whether the cross product x agrees with the summed normals. The
    // value in area is the squared length of x, four times the square of the real area, so the
    // limit below drops triangles smaller than about 5e-7.
    float facing = 0, area = 0;
    for (int i = 0; i < 3; ++i) {
        facing += x[i] * (a.n[i] + b.n[i] + c.n[i]);
        area += x[i] * x[i];
    }
    if (area < 1e-12f) return;
    // Swapping two corners reverses the cross product. With (0,0,0), (1,0,0), (0,1,0) and normals
    // along +z, x is (0,0,-1) and facing is -3, so b and c change places.
    if (facing < 0) std::swap(b, c);
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// The corners must follow the outline, since a to c is the shared diagonal. In a sphere's first
// row a and b coincide at the pole, so only the second triangle remains.
void AddQuad(Triangles& out, const Corner& a, const Corner& b, const Corner& c, const Corner& d) {
    AddTriangle(out, a, b, c);
    AddTriangle(out, a, c, d);
}

// The caller owns the returned name. Texture 0 is bound on return, while the unpack alignment
// stays at 1.
GLuint MakeTexture(std::uint8_t (*texel)(int x, int y, int channel)) {
    std::vector<std::uint8_t> rgb(64 * 64 * 3);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            for (int c = 0; c < 3; ++c) rgb[(y * 64 + x) * 3 + c] = texel(x, y, c);
        }
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Only level 0 is uploaded. GL's default minifying filter expects mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 64, 64, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

}  // namespace

Triangles Sphere(float r, int slices, int stacks, std::uint32_t (*colour)(int stack, int stacks)) {
    auto at = [&](int i, int j) {
        // Row 0 is the pole at +y and the last row the one at -y. Column i = slices falls back on
        // column 0 but has u = 1, so the texture does not run backwards across the last slice.
        const float theta = kPi * j / stacks, phi = 2 * kPi * i / slices;
        Corner c{};
        c.n[0] = std::sin(theta) * std::cos(phi);
        c.n[1] = std::cos(theta);
        c.n[2] = std::sin(theta) * std::sin(phi);
        for (int k = 0; k < 3; ++k) c.p[k] = r * c.n[k];
        c.u = static_cast<float>(i) / slices;
        c.v = static_cast<float>(j) / stacks;
        c.colour = colour(j, stacks);
        return c;
    };
    Triangles out;
    for (int j = 0; j < stacks; ++j) {
        for (int i = 0; i < slices; ++i) AddQuad(out, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
    }
    return out;
}

Triangles Grid(float w, float h, int cells) {
    auto at = [&](int i, int j) {
        Corner c{};
        c.u = static_cast<float>(i) / cells;
        c.v = static_cast<float>(j) / cells;
        // With w = 2 and 4 cells, column 1 has u = 0.25 and x = -1.
        c.p[0] = -w + 2 * w * c.u;
        c.p[1] = -h + 2 * h * c.v;
        c.n[2] = 1;
        c.colour = 0x00FFFFFF;
        return c;
    };
    Triangles out;
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) AddQuad(out, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
    }
    return out;
}

std::uint8_t SmoothTexel(int x, int y, int c) {
    const float a = 2 * kPi * x / 64, b = 2 * kPi * y / 64;
    // Red stays within 130 to 250, green within 40 to 220 and blue within 30 to 150, so the cast
    // cannot overflow. Whole periods over 64 texels let the picture repeat without a seam.
    const float value = c == 0   ? 190 + 60 * std::cos(a)
                        : c == 1 ? 130 + 90 * std::sin(b)
                                 : 90 + 60 * std::cos(a + b);
    return static_cast<std::uint8_t>(value);
}

std::uint8_t BumpTexel(int x, int y, int c) {
    // Height 0.4 sin(a) sin(b) over two periods each way.
    const float a = 4 * kPi * x / 64, b = 4 * kPi * y / 64;
    // The normal is the negative slope of the height along a and b, with 1 for z. All three parts
    // are needed for the length even though one channel is returned. Texel (0, 0) is flat and
    // gives 128, 128, 255.
    const float n[3] = {-0.4f * std::cos(a) * std::sin(b), -0.4f * std::sin(a) * std::cos(b), 1};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    return static_cast<std::uint8_t>(std::lround(127.5f + 127.5f * n[c] / length));
}

GLuint SmoothTexture() { return MakeTexture(SmoothTexel); }

GLuint BumpTexture() { return MakeTexture(BumpTexel); }

}  // namespace qvxtest
