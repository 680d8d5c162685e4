// The turning scene: a textured mesh of 2,048 triangles in two key frames and
// four small cubes, turning in front of the camera at 320 x 240 RGB565.
// "softgl" draws it as the handheld programs do, through the scene engine's
// display lists over the software renderer (frame 0 of the mesh, no light);
// "mesa" issues the same triangles through OpenGL with Mesa's OSMesa (the
// driver that GALLIUM_DRIVER names), lit by one light and with the two frames
// blended each frame. Prints "name frames-per-second pixels", pixels being
// those that the scene's first frame leaves differing from the clear colour.
#include <GL/gl.h>
#include <GL/osmesa.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "scene3d/MeshObject.h"
#include "softrender/SoftGl.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kGrid = 32;  // 32 x 32 quads: 2,048 triangles
constexpr int kTextureSide = 64;
constexpr float kPi = 3.14159265f;

// The vertex starts zeroed, so the normal, which is not given here, is zero until the builders
// call ComputeNormals.
MeshVertex Corner(float x, float y, float z, float u, float v) {
    MeshVertex c{};
    c.position[0] = x;
    c.position[1] = y;
    c.position[2] = z;
    c.u = u;
    c.v = v;
    SetVertexColour(c, 0x00FFFFFF);
    return c;
}

// A torus whose tube swells in the second frame.
void BuildTorus(MeshObjectX& mesh) {
    for (int f = 0; f < 2; ++f) {
        // Room is made before the reference to the new frame is taken, and the reference is taken
        // afresh in each pass, so none is used after a later growth of the array.
        ReserveMeshFrames(mesh.frames, f + 1);
        MeshFrame& frame = mesh.frames[mesh.frames.count++];
        // The ring's radius is 2, so the torus reaches 2.6 from its centre in frame 0 and 2.8 in
        // frame 1.
        const float tube = f == 0 ? 0.6f : 0.8f;
        // i runs round the ring and j round the tube. Neither is wrapped at kGrid: i = 32 lands on
        // the position of i = 0 but has u = 4 instead of 0, so the last quad's texture runs on
        // rather than back. The texture repeats four times round the ring and twice round the
        // tube; in frame 0, i = 8 and j = 0 give (0, 0, 2.6) with u = 1.
        auto at = [&](int i, int j) {
            const float a = 2 * kPi * i / kGrid, b = 2 * kPi * j / kGrid;
            const float r = 2 + tube * std::cos(b);
            return Corner(r * std::cos(a), tube * std::sin(b), r * std::sin(a), 4.0f * i / kGrid,
                          2.0f * j / kGrid);
        };
        for (int i = 0; i < kGrid; ++i) {
            for (int j = 0; j < kGrid; ++j) {
                // Two triangles per quad with no shared vertices: 32 x 32 x 6 = 6,144 corners a
                // frame. Both frames append them in the same order, which RunMesa needs, as it
                // blends the two frames index by index.
                for (const auto& [di, dj] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}}) {
                    frame.vertices.Append(at(i + di, j + dj));
                }
            }
        }
    }
    mesh.BuildPalette();
    mesh.ComputeNormals(true, true, false);
}

// size is half an edge: 0.6 gives a cube 1.2 wide, centred on the origin.
void BuildCube(MeshObjectX& mesh, float size) {
    ReserveMeshFrames(mesh.frames, 1);
    MeshFrame& frame = mesh.frames[mesh.frames.count++];
    const float s = size;
    // The corners of each face run counter-clockwise seen from outside. RunMesa culls with
    // OpenGL's default front-face rule, so a face listed the other way round would vanish from the
    // outside.
    const float faces[6][4][3] = {{{-s, -s, s}, {s, -s, s}, {s, s, s}, {-s, s, s}},
                                  {{s, -s, -s}, {-s, -s, -s}, {-s, s, -s}, {s, s, -s}},
                                  {{s, -s, s}, {s, -s, -s}, {s, s, -s}, {s, s, s}},
                                  {{-s, -s, -s}, {-s, -s, s}, {-s, s, s}, {-s, s, -s}},
                                  {{-s, s, s}, {s, s, s}, {s, s, -s}, {-s, s, -s}},
                                  {{-s, -s, -s}, {s, -s, -s}, {s, -s, s}, {-s, -s, s}}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& face : faces) {
        for (int k : {0, 1, 2, 0, 2, 3}) {
            frame.vertices.Append(Corner(face[k][0], face[k][1], face[k][2], uv[k][0], uv[k][1]));
        }
    }
    mesh.BuildPalette();
    mesh.ComputeNormals(true, false, false);
}

// A checkerboard of 8 x 8 texel squares in RGB565. Light squares start at 0xFFE0 and lose green
// with x: at x = 56, y = 8 the texel is 0xF8E0. Dark squares keep full blue and gain red with y,
// and the cast drops the carry, so red starts again at y = 32. No texel is 0, the value that Lit
// takes as background.
std::vector<std::uint16_t> Texels() {
    std::vector<std::uint16_t> texels(kTextureSide * kTextureSide);
    for (int y = 0; y < kTextureSide; ++y) {
        for (int x = 0; x < kTextureSide; ++x) {
            const bool light = ((x / 8) + (y / 8)) % 2 == 0;
            texels[y * kTextureSide + x] = light ? static_cast<std::uint16_t>(0xFFE0 - (x << 5))
                                                 : static_cast<std::uint16_t>(0x001F + (y << 11));
        }
    }
    return texels;
}

// The placement of the mesh (index 0) and the cubes at a frame's angle.
struct Placement {
    // The angle is in degrees. The axis may have any length but zero, since PlacementMatrix
    // divides by it.
    float x, y, z, angle, axis[3];
};

// The order must match the objects array that main fills: the torus, then the cubes. Both
// renderers call this with the same angle for the same frame number, so they draw the same poses.
std::vector<Placement> Placements(float angle) {
    return {{0, 0, -7, angle, {0.3f, 1, 0.2f}},
            {-3, 2, -9, 2 * angle, {1, 0, 0}},
            {3, 2, -9, -angle, {0, 1, 0}},
            {-3, -2, -9, angle, {0, 0, 1}},
            {3, -2, -9, 3 * angle, {1, 1, 0}}};
}

// glRotatef's matrix after glTranslatef's, column order.
void PlacementMatrix(const Placement& p, float (&m)[16]) {
    const float length = std::sqrt(p.axis[0] * p.axis[0] + p.axis[1] * p.axis[1] + p.axis[2] * p.axis[2]);
    const float x = p.axis[0] / length, y = p.axis[1] / length, z = p.axis[2] / length;
    const float c = std::cos(p.angle * kPi / 180), s = std::sin(p.angle * kPi / 180), t = 1 - c;
    // Each row of four here is one column of the matrix. The last holds the translation, so a
    // point is turned first and then moved: 90 degrees about z at (-3, -2, -9) takes (1, 0, 0) to
    // (-3, -1, -9).
    const float r[16] = {t * x * x + c,
                         t * x * y + s * z,
                         t * x * z - s * y,
                         0,
                         t * x * y - s * z,
                         t * y * y + c,
                         t * y * z + s * x,
                         0,
                         t * x * z + s * y,
                         t * y * z - s * x,
                         t * z * z + c,
                         0,
                         p.x,
                         p.y,
                         p.z,
                         1};
    std::memcpy(m, r, sizeof r);
}

// Draws frames 0, 1, 2 and so on until two seconds have passed. The clock is read after each
// frame, so the last one counts in full: 100 frames in 2.01 s give 49.8. A frame must have
// finished its drawing when it returns, or the rate would be too high.
double FramesPerSecond(const std::function<void(int)>& frame) {
    int frames = 0;
    const auto start = std::chrono::steady_clock::now();
    double seconds = 0;
    while (seconds < 2) {
        frame(frames++);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return frames / seconds;
}

int Lit(const std::vector<std::uint16_t>& pixels) {
    int lit = 0;
    for (std::uint16_t p : pixels) lit += p != 0;
    return lit;
}

// The software renderer's buffers; the meshes record their display lists
// into it as they are built.
std::vector<std::uint16_t> colour(kWidth* kHeight);
// RunMesa draws into colour too, but asks for a 16-bit depth buffer in its own context, so it
// leaves this one alone.
std::vector<std::int16_t> depth(kWidth* kHeight);

void RunSoftGl(MeshObjectX (&objects)[5]) {
    const std::vector<std::uint16_t> texels = Texels();
    const auto frame = [&](int n) {
        // Without this clearing, pixels of earlier poses would stay and Lit would count them.
        std::fill(colour.begin(), colour.end(), 0);
        std::fill(depth.begin(), depth.end(), 0x7FFF);
        SoftGl::Set3DMode(1);
        SoftGl::SetCullFace(1029);
        SoftGl::SetViewport(0, 0, kWidth, kHeight);
        SoftGl::SetPerspectiveProjection(60, 320.0f / 240.0f, 1, 50);
        SoftGl::LoadIdentity();
        SoftGl::BindTexture(texels.data(), kTextureSide, kTextureSide);
        // Two degrees a frame: the torus comes round again after 180 frames.
        const std::vector<Placement> places = Placements(n * 2.0f);
        for (int i = 0; i < 5; ++i) {
            float m[16];
            PlacementMatrix(places[i], m);
            // MultMatrix builds on the current matrix, so without the push and pop each object
            // would be placed relative to the one before.
            SoftGl::PushMatrix();
            SoftGl::MultMatrix(m);
            SoftGl::DrawLists(objects[i].displayLists[0], 1);
            SoftGl::PopMatrix();
        }
    };
    const double rate = FramesPerSecond(frame);
    // The timed loop stops at a frame that depends on the machine's speed, so frame 0 is drawn
    // again to make the pixel count repeatable.
    frame(0);
    std::printf("softgl %.1f %d\n", rate, Lit(colour));
}

void RunMesa(MeshObjectX (&objects)[5]) {
    OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGB_565, 16, 0, 0, nullptr);
    if (context == nullptr ||
        !OSMesaMakeCurrent(context, colour.data(), GL_UNSIGNED_SHORT_5_6_5, kWidth, kHeight)) {
        std::fprintf(stderr, "no OSMesa context\n");
        return;
    }
    const std::vector<std::uint16_t> texels = Texels();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Only level 0 is uploaded. OpenGL's default minifying filter wants mipmaps, and with it the
    // texture would be incomplete and not applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kTextureSide, kTextureSide, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                 texels.data());
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // With lighting on, glColor3f would be ignored; this makes it set the material's ambient and
    // diffuse colour.
    glEnable(GL_COLOR_MATERIAL);
    glDisable(GL_DITHER);
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    // Half of the 60 degree field of view at near distance 1, so top is 0.577 and the right edge
    // 0.770, the same view that RunSoftGl asks for.
    const float top = std::tan(30 * kPi / 180);
    glFrustum(-top * 320 / 240, top * 320 / 240, -top, top, 1, 50);
    glMatrixMode(GL_MODELVIEW);
    const GLfloat lightPosition[4] = {0, 0, 1, 0};
    // The position is transformed by the modelview matrix of this moment, still the identity, so
    // the light stays fixed to the camera while the objects turn. Its w of 0 makes it directional,
    // shining from the viewer's side.
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    std::vector<MeshVertex> blended(objects[0].frames[0].triangles.count);
    const auto frame = [&](int n) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColor3f(1, 1, 1);
        // The mesh's two frames blended as the Windows program blends them.
        const float w = 0.5f - 0.5f * std::cos(n * 0.05f);
        // w is the weight of a, the second key frame. At n = 0 it is 0 and the torus is exactly
        // the first key frame; near n = 63 it is almost 1.
        const GrowArray<MeshVertex>& a = objects[0].frames[1].triangles;
        const GrowArray<MeshVertex>& b = objects[0].frames[0].triangles;
        for (std::size_t k = 0; k < blended.size(); ++k) {
            // The copy brings along the fields that are not blended, such as u and v.
            blended[k] = b[static_cast<std::int32_t>(k)];
            for (int i = 0; i < 3; ++i) {
                blended[k].position[i] = a[k].position[i] * w + b[k].position[i] * (1 - w);
                blended[k].normal[i] = a[k].normal[i] * w + b[k].normal[i] * (1 - w);
            }
        }
        const std::vector<Placement> places = Placements(n * 2.0f);
        for (int i = 0; i < 5; ++i) {
            const MeshVertex* corners = i == 0 ? blended.data() : objects[i].frames[0].triangles.data;
            const GLsizei count =
                i == 0 ? static_cast<GLsizei>(blended.size()) : objects[i].frames[0].triangles.count;
            float m[16];
            PlacementMatrix(places[i], m);
            // Loading replaces the whole matrix, so no push and pop are needed here.
            glLoadMatrixf(m);
            glVertexPointer(3, GL_FLOAT, sizeof(MeshVertex), corners->position);
            glNormalPointer(GL_FLOAT, sizeof(MeshVertex), corners->normal);
            glTexCoordPointer(2, GL_FLOAT, sizeof(MeshVertex), &corners->u);
            glDrawArrays(GL_TRIANGLES, 0, count);
        }
        // OpenGL may return before the drawing is done. Waiting puts the real work inside the
        // measured time and has the pixels in colour before Lit reads them.
        glFinish();
    };
    const double rate = FramesPerSecond(frame);
    frame(0);
    std::printf("mesa %.1f %d\n", rate, Lit(colour));
    glDeleteTextures(1, &texture);
    OSMesaDestroyContext(context);
}

}  // namespace

int main(int argc, char** argv) {
    // Needed for the mesa run as well, since both runs use the same builders.
    SoftGl::Init(colour.data(), depth.data(), kWidth, kHeight);
    MeshObjectX objects[5];
    BuildTorus(objects[0]);
    for (int i = 1; i < 5; ++i) BuildCube(objects[i], 0.6f);
    if (argc > 1 && std::strcmp(argv[1], "mesa") == 0) {
        RunMesa(objects);
    } else {
        RunSoftGl(objects);
    }
    return 0;
}
