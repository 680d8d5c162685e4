// The pipeline from DrawArrays to the rasterizer against Mesa given the same
// matrices: culling, strip and fan assembly, projected and clipped vertices.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "MesaReference.h"
#include "SoftGlTestFixture.h"

namespace {

// An input vertex: position, texture coordinates.
struct Input {
    float x, y, z, u, v;
};

// A vertex in Mesa's window space: y upwards, depth 0..1.
struct Window {
    double x, y, z, u, v;
};

Window FromOurs(const ClipVertex& c) {
    return {c.x / 16.0, 240.0 - c.y / 16.0, c.z / double(0x3FFFFFFE), c.v[0] / 65536.0, c.v[1] / 65536.0};
}

Window FromMesa(const FeedbackVertex& f) { return {f.x, f.y, f.z, f.s, f.t}; }

struct Tolerance {
    double xy, z, uv;
};

bool Near(const Window& a, const Window& b, const Tolerance& t) {
    return std::fabs(a.x - b.x) <= t.xy && std::fabs(a.y - b.y) <= t.xy && std::fabs(a.z - b.z) <= t.z &&
           std::fabs(a.u - b.u) <= t.uv && std::fabs(a.v - b.v) <= t.uv;
}

std::string Show(const Window& w) {
    return "(" + std::to_string(w.x) + ", " + std::to_string(w.y) + ", z " + std::to_string(w.z) + ", uv " +
           std::to_string(w.u) + " " + std::to_string(w.v) + ")";
}

double Area(const std::vector<Window>& t) {
    return 0.5 * std::fabs((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y));
}

class MesaPipeline : public SoftGlScreen {
protected:
    MesaReference mesa;
    const std::uint16_t texels[4] = {};

    void SetUp() override {
        SoftGlScreen::SetUp();
        ASSERT_TRUE(mesa.ready()) << "OSMesa gave no context";
        SoftGl::BindTexture(texels, 2, 2);  // so the vertices carry u, v
    }

    // Hands Mesa the projection and current modelview matrix that SoftGl holds.
    void GiveMesaOurMatrices() {
        auto load = [](unsigned int mode, const Fixed16* m) {
            float columns[16];
            for (int r = 0; r < 4; ++r) {
                for (int c = 0; c < 4; ++c) columns[4 * c + r] = m[4 * r + c] / 65536.0f;
            }
            glMatrixMode(mode);
            glLoadMatrixf(columns);
        };
        load(GL_PROJECTION, SoftGlState.projection);
        load(GL_MODELVIEW, SoftGlState.modelview[SoftGlState.modelviewDepth]);
    }

    // Ours: the triangles that reach the rasterizer.
    std::vector<std::vector<Window>> Ours(std::int32_t mode, const std::vector<Input>& vertices) {
        PackedVertices packed;
        for (const Input& i : vertices) packed.Floats({i.x, i.y, i.z, i.u, i.v});
        recorder.drawn.clear();
        SoftGl::DrawArrays(mode, static_cast<std::int32_t>(vertices.size()), packed.data(), 1, 0, 1, 0, 0);
        std::vector<std::vector<Window>> triangles;
        for (const RecordedPrimitive& p : recorder.drawn) {
            triangles.push_back({FromOurs(p.vertices[0]), FromOurs(p.vertices[1]), FromOurs(p.vertices[2])});
        }
        return triangles;
    }

    static void Emit(unsigned int mode, const std::vector<Input>& vertices) {
        glBegin(mode);
        for (const Input& i : vertices) {
            glTexCoord2f(i.u, i.v);
            glVertex3f(i.x, i.y, i.z);
        }
        glEnd();
    }

    // Mesa's triangles in feedback mode, culling off.
    std::vector<std::vector<Window>> Theirs(unsigned int mode, const std::vector<Input>& vertices) {
        GiveMesaOurMatrices();
        glDisable(GL_CULL_FACE);
        std::vector<std::vector<Window>> polygons;
        for (const auto& polygon : mesa.Feedback([&] { Emit(mode, vertices); })) {
            std::vector<Window> converted;
            for (const FeedbackVertex& f : polygon) converted.push_back(FromMesa(f));
            polygons.push_back(converted);
        }
        return polygons;
    }

    void Use3D() {
        SoftGl::SetCullFace(0);
        SoftGl::SetPerspectiveProjection(60, 320.0f / 240.0f, 1, 100);
        SoftGl::Set3DMode(1);
        SoftGl::LookAt(1, 2, 6, 0, 0, 0, 0, 1, 0);
    }
};

// 28.4 positions truncated from Fixed16 matrices: within a fifth of a pixel.
constexpr Tolerance kTolerance = {0.2, 2e-4, 1e-3};

void ExpectSameTriangles(const std::vector<std::vector<Window>>& ours,
                         const std::vector<std::vector<Window>>& theirs, const char* name) {
    ASSERT_EQ(ours.size(), theirs.size()) << name;
    for (std::size_t t = 0; t < ours.size(); ++t) {
        ASSERT_EQ(theirs[t].size(), 3u) << name;
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(Near(ours[t][k], theirs[t][k], kTolerance))
                << name << " triangle " << t << " vertex " << k << ": ours " << Show(ours[t][k]) << ", Mesa "
                << Show(theirs[t][k]);
        }
    }
}

TEST_F(MesaPipeline, CullingKeepsWhatMesaKeepsWithClockwiseFrontFaces) {
    // The renderer's front faces run clockwise in window space.
    const std::vector<Input> counterClockwise = {{20, 20, 0, 0, 0}, {20, 80, 0, 0, 0}, {90, 20, 0, 0, 0}};
    const std::vector<Input> clockwise = {{20, 20, 0, 0, 0}, {90, 20, 0, 0, 0}, {20, 80, 0, 0, 0}};
    struct Case {
        std::int32_t face;
        unsigned int glFace;  // 0: no culling
    };
    for (const Case c : {Case{1028, GL_FRONT}, Case{1029, GL_BACK}, Case{0, 0}}) {
        for (const auto* triangle : {&counterClockwise, &clockwise}) {
            SoftGl::SetCullFace(c.face);
            const bool oursDrawn = !Ours(4, *triangle).empty();
            GiveMesaOurMatrices();
            glFrontFace(GL_CW);
            if (c.glFace != 0) {
                glEnable(GL_CULL_FACE);
                glCullFace(c.glFace);
            } else {
                glDisable(GL_CULL_FACE);
            }
            const bool mesaDrawn = mesa.CoveredPixels([&] { Emit(GL_TRIANGLES, *triangle); }) > 0;
            EXPECT_EQ(oursDrawn, mesaDrawn)
                << "face " << c.face << (triangle == &clockwise ? " clockwise" : " counter-clockwise");
        }
    }
    glFrontFace(GL_CCW);
}

TEST_F(MesaPipeline, StripsAndFansAssembleInMesasOrder) {
    // Every vertex has texture coordinates of its own, so a vertex out of
    // place shows; every triangle runs counter-clockwise on the screen.
    std::vector<Input> strip, fan = {{160, 120, 0, 0.5f, 0.5f}};
    for (int i = 0; i < 7; ++i) {
        strip.push_back({20.0f + 30 * (i / 2), i % 2 == 0 ? 20.0f : 70.0f, 0, i / 8.0f, 1 - i / 8.0f});
    }
    for (int i = 0; i < 6; ++i) {
        const float a = -0.5f * i;  // clockwise in y-up terms: counter-clockwise on the screen
        fan.push_back({160 + 80 * std::cos(a), 120 + 80 * std::sin(a), 0, i / 8.0f, 0.25f});
    }
    SoftGl::SetCullFace(0);
    ExpectSameTriangles(Ours(5, strip), Theirs(GL_TRIANGLE_STRIP, strip), "strip");
    ExpectSameTriangles(Ours(6, fan), Theirs(GL_TRIANGLE_FAN, fan), "fan");
}

TEST_F(MesaPipeline, ProjectedVerticesMatchMesaInThreeD) {
    Use3D();
    const std::vector<Input> mesh = {{-1, -1, 0, 0, 0},
                                     {1, -1, -1, 1, 0},
                                     {0.5f, 1, 1, 0.5f, 1},
                                     {-2, 0.5f, -3, 0.25f, 0.75f},
                                     {2, 1.5f, 0.5f, 0.75f, 0.25f},
                                     {0, -1.5f, 2, 0, 1}};
    const auto ours = Ours(4, mesh);
    auto theirs = Theirs(GL_TRIANGLES, mesh);
    // Ours hands clockwise triangles over reversed; so does the comparison.
    for (std::size_t t = 0; t < theirs.size() && t < ours.size(); ++t) {
        const auto& m = theirs[t];
        const double turn = (m[1].x - m[0].x) * (m[2].y - m[0].y) - (m[2].x - m[0].x) * (m[1].y - m[0].y);
        if (turn <= 0) std::swap(theirs[t][0], theirs[t][2]);
    }
    ExpectSameTriangles(ours, theirs, "mesh");
}

// The distinct vertices of a set of triangles and their total area.
struct Outline {
    std::vector<Window> vertices;
    double area = 0;
};

Outline OutlineOf(const std::vector<std::vector<Window>>& triangles) {
    Outline o;
    for (const auto& polygon : triangles) {
        for (std::size_t k = 1; k + 1 < polygon.size(); ++k)
            o.area += Area({polygon[0], polygon[k], polygon[k + 1]});
        for (const Window& w : polygon) {
            bool seen = false;
            for (const Window& known : o.vertices) seen |= Near(known, w, {0.01, 1e-5, 1e-5});
            if (!seen) o.vertices.push_back(w);
        }
    }
    return o;
}

// The area within a relative tolerance: positions are within a fifth of a
// pixel, and the 2D projection's Fixed16 scale 409 / 65536 stands for 2 / 320.
void ExpectSameOutline(const Outline& ours, const Outline& theirs, const char* name) {
    EXPECT_EQ(ours.vertices.size(), theirs.vertices.size()) << name;
    for (const Window& w : ours.vertices) {
        bool found = false;
        for (const Window& t : theirs.vertices) found |= Near(w, t, kTolerance);
        EXPECT_TRUE(found) << name << ": our vertex " << Show(w) << " is not one of Mesa's";
    }
    EXPECT_NEAR(ours.area, theirs.area, 0.002 * theirs.area) << name;
}

TEST_F(MesaPipeline, QuadWithAVertexBeyondTheRightPlaneIsClippedLikeMesa) {
    // A fan quad in 2D pixel coordinates; x = 380 lies beyond the right
    // edge at 320.
    SoftGl::SetCullFace(0);
    const std::vector<Input> quad = {
        {200, 50, 0, 0, 0}, {200, 150, 0, 0, 1}, {300, 150, 0, 1, 1}, {380, 60, 0, 1, 0}};
    const auto ours = Ours(6, quad);
    EXPECT_EQ(ours.size(), 3u);  // one whole triangle, one cut into two
    for (const auto& t : ours) {
        for (const Window& w : t) EXPECT_LE(w.x, 320.0 + kTolerance.xy) << Show(w);
    }
    ExpectSameOutline(OutlineOf(ours), OutlineOf(Theirs(GL_TRIANGLE_FAN, quad)), "quad");
}

TEST_F(MesaPipeline, TriangleThroughTheNearPlaneIsClippedLikeMesa) {
    Use3D();
    // From in front of the camera at (1, 2, 6) to behind it.
    const std::vector<Input> triangle = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {1, 2, 9, 0.5f, 1}};
    ExpectSameOutline(OutlineOf(Ours(4, triangle)), OutlineOf(Theirs(GL_TRIANGLES, triangle)), "near plane");
}

// Ground planes seen from eye height out to a far plane, and triangles cut by
// the near plane: the clipped outline and the pixels drawn against Mesa's.
// The cut points lie thousands of units from the inside vertices, so an
// imprecise edge parameter moves them by many pixels.
TEST_F(MesaPipeline, GroundPlanesAndNearPlaneCutsAreClippedLikeMesa) {
    struct Case {
        const char* name;
        float nearZ, farZ;
        float eyeHeight;
        std::vector<Input> triangle;
    };
    const Case cases[] = {
        {"ground 7000 across, near 1, far 10000",
         1,
         10000,
         2,
         {{-3500, 0, 100, 0, 0}, {3500, 0, 100, 1, 0}, {0, 0, -7000, 0.5f, 1}}},
        {"ground beyond the far plane",
         0.5f,
         1000,
         3,
         {{-2000, 0, -10, 0, 0}, {2000, 0, -10, 1, 0}, {0, 0, -5000, 0.5f, 1}}},
        {"ground under the eye, near 0.1",
         0.1f,
         300,
         1,
         {{-150, 0, 40, 0, 0}, {150, 0, 40, 1, 0}, {0, 0, -200, 0.5f, 1}}},
        {"wall through the near plane",
         1,
         100,
         0,
         {{-0.5f, -1, 1, 0, 0}, {0.8f, -0.8f, -6, 1, 0}, {0.2f, 1.2f, -3, 0.5f, 1}}},
    };
    for (const Case& c : cases) {
        SoftGl::SetCullFace(0);
        SoftGl::SetPerspectiveProjection(60, 320.0f / 240.0f, c.nearZ, c.farZ);
        SoftGl::Set3DMode(1);
        SoftGl::LookAt(0, c.eyeHeight, 0, 0, c.eyeHeight, -1, 0, 1, 0);
        ExpectSameOutline(OutlineOf(Ours(4, c.triangle)), OutlineOf(Theirs(GL_TRIANGLES, c.triangle)),
                          c.name);

        // Drawn, untextured, into the screen; Mesa's samples moved to our
        // pixel corners.
        SoftGl::BindTexture(nullptr, 0, 0);
        SoftGlState.geometry.rasterizer = &SoftGlState.rasterizer;
        std::fill(colour.begin(), colour.end(), 0);
        std::fill(depth.begin(), depth.end(), 0x7FFF);
        PackedVertices packed;
        for (const Input& i : c.triangle) packed.Floats({i.x, i.y, i.z, i.u, i.v});
        SoftGl::DrawArrays(4, 3, packed.data(), 1, 0, 0, 0, 0);
        SoftGlState.geometry.rasterizer = &recorder;
        SoftGl::BindTexture(texels, 2, 2);
        const long ours = std::count_if(colour.begin(), colour.end(), [](std::uint16_t p) { return p != 0; });
        GiveMesaOurMatrices();
        glMatrixMode(GL_PROJECTION);
        const auto projection = mesa.Matrix(GL_PROJECTION_MATRIX);
        glLoadIdentity();
        glTranslatef(1.0f / MesaReference::kWidth, -1.0f / MesaReference::kHeight, 0);
        glMultMatrixf(projection.data());
        const int theirs = mesa.CoveredPixels([&] { Emit(GL_TRIANGLES, c.triangle); });
        EXPECT_GT(theirs, 1000) << c.name;
        EXPECT_NEAR(ours, theirs, 0.01 * theirs) << c.name;
    }
}

}  // namespace
