// Ground planes out to the edge of the Fixed16 range and past it, built and
// drawn through the 3D commands on the handheld display device, against
// Mesa's softpipe drawing the same tiles from the same camera with GLU's
// perspective and look-at. Away from the edges of Mesa's picture both must
// cover the same pixels, in the same colours where no far gradient is
// expected. When they do not, both pictures go to the test's scratch folder
// (<case>-ours.png, <case>-mesa.png).
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../handheld/DeviceFixture.h"
#include "MesaReference.h"
#include "Rgb565Difference.h"
#include "Rgb565Png.h"
#include "scene3d/commands/Commands3D.h"
#include "support/Scratch.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr float kEye[3] = {0, 1.5f, 0};
constexpr float kTarget[3] = {0, 0.8f, -20};
constexpr float kFieldOfView = 60;

struct Ground {
    const char* name;
    float extent;  // the ground spans -extent to extent in x and z
    int tiles;     // per side
    float farZ;
    // The perspective rows divide the colours by a Fixed16 1/w, which keeps
    // two or three bits at w near 10000: a triangle whose corners all lie
    // that far takes a colour gradient that no clipping causes or cures.
    bool coloursExact = true;
};

// Tile (i, j) in one of two colours, red in the low byte as the commands take it.
std::uint32_t TileColour(int i, int j) { return (i + j) % 2 == 0 ? 0xB88040 : 0x4060B8; }

struct Tile {
    float x0, z0, x1, z1;
    std::uint32_t colour;
};

std::vector<Tile> Tiles(const Ground& ground) {
    const float size = 2 * ground.extent / static_cast<float>(ground.tiles);
    std::vector<Tile> tiles;
    for (int i = 0; i < ground.tiles; ++i) {
        for (int j = 0; j < ground.tiles; ++j) {
            const float x0 = -ground.extent + size * static_cast<float>(i);
            const float z0 = -ground.extent + size * static_cast<float>(j);
            tiles.push_back({x0, z0, x0 + size, z0 + size, TileColour(i, j)});
        }
    }
    return tiles;
}

// The corners of a tile in strip order.
template <typename Corner>
void StripCorners(const Tile& t, Corner corner) {
    corner(t.x0, t.z0);
    corner(t.x1, t.z0);
    corner(t.x0, t.z1);
    corner(t.x1, t.z1);
}

std::vector<std::uint16_t> MesaPicture(const Ground& ground) {
    MesaScreen mesa;
    EXPECT_TRUE(mesa.ready());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glTranslatef(1.0f / kWidth, -1.0f / kHeight, 0);  // samples at our pixel corners
    gluPerspective(kFieldOfView, double(kWidth) / kHeight, 1, ground.farZ);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(kEye[0], kEye[1], kEye[2], kTarget[0], kTarget[1], kTarget[2], 0, 1, 0);
    for (const Tile& tile : Tiles(ground)) {
        glColor3ub(tile.colour & 255, (tile.colour >> 8) & 255, (tile.colour >> 16) & 255);
        glBegin(GL_TRIANGLE_STRIP);
        StripCorners(tile, [](float x, float z) { glVertex3f(x, 0, z); });
        glEnd();
    }
    glFinish();
    std::vector<std::uint16_t> picture(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) picture[y * kWidth + x] = mesa.Pixel(x, y);
    return picture;
}

class GroundPlaneMesa : public qvxtest::OpenDevice {
protected:
    void TearDown() override {
        ObjectUnderConstruction = -1;
        OpenDevice::TearDown();
    }

    std::vector<std::uint16_t> OurPicture(const Ground& ground) {
        ClearObject3D(1);  // opens the first strip
        bool first = true;
        for (const Tile& tile : Tiles(ground)) {
            if (!first) BeginObject3D();
            first = false;
            StripCorners(tile, [&](float x, float z) { AddObjectVertex3D(x, 0, z, 0, 0, tile.colour); });
        }
        EndObject3D();
        TheScreen.Clear();
        ClearDepth3D();
        Begin3DCommand(1, ground.farZ, kFieldOfView);
        SetCamera3D(kEye[0], kEye[1], kEye[2], kTarget[0], kTarget[1], kTarget[2]);
        DrawObject3D(1, 0);
        End3D();
        return {TheScreen.backBuffer, TheScreen.backBuffer + kWidth * kHeight};
    }
};

// How our picture of a ground stands to Mesa's.
struct Comparison {
    int mesaLit = 0;
    int oursLit = 0;
    int interior = 0;        // pixels whose neighbours in Mesa's picture match them
    int coverageMisses = 0;  // interior pixels lit on one side only
    int colourMisses = 0;    // interior pixels lit on both sides, colours apart
    int bothLit = 0;
    int bothLitApart = 0;       // of these, more than a step apart in a channel
    double meanDifference = 0;  // largest channel difference, in steps, over bothLit
};

Comparison Compare(const std::vector<std::uint16_t>& ours, const std::vector<std::uint16_t>& mesa) {
    Comparison c;
    long differences = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::uint16_t m = mesa[y * kWidth + x], o = ours[y * kWidth + x];
            c.mesaLit += m != 0;
            c.oursLit += o != 0;
            if (m != 0 && o != 0) {
                ++c.bothLit;
                differences += ChannelDifference(m, o);
                c.bothLitApart += ChannelDifference(m, o) > 1;
            }
            bool edge = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < kWidth && ny < kHeight &&
                        ChannelDifference(mesa[ny * kWidth + nx], m) > 1)
                        edge = true;
                }
            }
            if (edge) continue;
            ++c.interior;
            if ((m != 0) != (o != 0)) {
                ++c.coverageMisses;
            } else if (ChannelDifference(m, o) > 1) {
                ++c.colourMisses;
            }
        }
    }
    c.meanDifference = c.bothLit == 0 ? 0 : static_cast<double>(differences) / c.bothLit;
    return c;
}

void KeepPictures(const std::string& name, const std::vector<std::uint16_t>& ours,
                  const std::vector<std::uint16_t>& mesa) {
    const std::filesystem::path& scratch = qvxtest::ScratchDirectory();
    WriteRgb565Png((scratch / (name + "-ours.png")).string(), ours, kWidth, kHeight);
    WriteRgb565Png((scratch / (name + "-mesa.png")).string(), mesa, kWidth, kHeight);
}

TEST_F(GroundPlaneMesa, CoverageAndColoursOutToTheFixed16Range) {
    // 25000 is about the widest ground whose clip-space x (1.3 times the
    // eye-space x at this field of view) still fits in Fixed16. A far plane
    // beyond it stands at the largest Fixed16 value; no tile reaches that far.
    const Ground grounds[] = {
        {"quad-12000-far-10000", 12000, 1, 10000},           {"quad-15000-far-10000", 15000, 1, 10000},
        {"quad-16000-far-100000", 16000, 1, 100000},         {"quad-20000-far-30000", 20000, 1, 30000},
        {"quad-20000-far-100000", 20000, 1, 100000},         {"quad-25000-far-30000", 25000, 1, 30000},
        {"tiles-4-20000-far-10000", 20000, 4, 10000, false},  // the far plane cuts the far tiles
        {"tiles-16-20000-far-10000", 20000, 16, 10000},      {"tiles-10-25000-far-30000", 25000, 10, 30000},
    };
    for (const Ground& ground : grounds) {
        const std::vector<std::uint16_t> ours = OurPicture(ground);
        const std::vector<std::uint16_t> mesa = MesaPicture(ground);
        const Comparison c = Compare(ours, mesa);
        EXPECT_GT(c.mesaLit, 20000) << ground.name;
        EXPECT_GT(c.interior, 60000) << ground.name;
        EXPECT_EQ(c.coverageMisses, 0) << ground.name;
        if (ground.coloursExact) {
            EXPECT_EQ(c.colourMisses, 0) << ground.name;
        }
        if (c.coverageMisses != 0 || (ground.coloursExact && c.colourMisses != 0))
            KeepPictures(ground.name, ours, mesa);
    }
}

TEST_F(GroundPlaneMesa, TilesPastTheFixed16RangeAsTilesInsideIt) {
    // 1000-unit tiles, the two near ones filling the view. Past +-25225 the
    // clip x of outer corners leaves Fixed16: their tiles lie outside the
    // view and must stay out of it. Corners past 32768 units stand at the
    // Fixed16 limit, under a hundredth of a pixel from the horizon. The ground
    // inside the range sets the colour figures (its horizon row and the seam
    // of the near tiles differ from Mesa's).
    const Ground inside = {"tiles-48-24000-far-100000", 24000, 48, 100000, false};
    const Ground past[] = {
        {"tiles-60-30000-far-100000", 30000, 60, 100000, false},
        {"tiles-120-60000-far-100000", 60000, 120, 100000, false},
    };
    const Comparison reference = Compare(OurPicture(inside), MesaPicture(inside));
    ASSERT_GT(reference.mesaLit, 20000);
    ASSERT_EQ(reference.coverageMisses, 0);
    for (const Ground& ground : past) {
        const std::vector<std::uint16_t> ours = OurPicture(ground);
        const std::vector<std::uint16_t> mesa = MesaPicture(ground);
        const Comparison c = Compare(ours, mesa);
        EXPECT_GT(c.mesaLit, 20000) << ground.name;
        EXPECT_NEAR(c.oursLit, c.mesaLit, c.mesaLit / 1000) << ground.name;
        EXPECT_EQ(c.coverageMisses, 0) << ground.name;
        EXPECT_LE(c.bothLitApart, reference.bothLitApart) << ground.name;
        EXPECT_LE(c.meanDifference, reference.meanDifference) << ground.name;
        if (c.coverageMisses != 0 || c.bothLitApart > reference.bothLitApart)
            KeepPictures(ground.name, ours, mesa);
    }
}

}  // namespace
