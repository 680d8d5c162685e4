// The SoftGl record's start-up and screen-opening state and its set-up
// operations.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "softrender/SoftGl.h"

namespace {

// SoftGl keeps the raw pointers it is given, so a Screen has to outlive the drawing done on it.
struct Screen {
    std::vector<std::uint16_t> colour;
    std::vector<std::int16_t> depth;
    Screen(int width, int rows) : colour(width * rows), depth(width * rows) {}
};

// Does nothing when called; the tests only compare its address with the stored pointer.
void WritePixelStub(std::uint16_t*, std::uint32_t) {}

// Builds a record of its own, because the shared SoftGlState carries whatever earlier tests left
// in it.
TEST(SoftGlSetup, StartUpState) {
    const auto s = std::make_unique<SoftGlStateRecord>();
    EXPECT_EQ(s->pixelWrite, nullptr);
    EXPECT_EQ(s->depthBuffer, nullptr);
    EXPECT_EQ(s->colourBuffer, nullptr);
    EXPECT_EQ(s->width, 0);
    EXPECT_EQ(s->rasterizer.clipMaxX, 0);
    EXPECT_EQ(s->rasterizer.triangleDrawer, nullptr);
    // Subdivision starts switched on while the affine limits are still 0; Set3DMode later sets the
    // switch and both limits together.
    EXPECT_TRUE(s->rasterizer.subdivide);
    EXPECT_EQ(s->rasterizer.maxAffineWidth, 0);
    // The geometry stage points at the rasterizer inside the same record, so each record is wired
    // to itself.
    EXPECT_EQ(s->geometry.rasterizer, &s->rasterizer);
    EXPECT_EQ(s->geometry.cullMode, 2);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(s->projection[i], 0);
        EXPECT_EQ(s->combined[i], 0);
        for (const auto& slot : s->modelview) EXPECT_EQ(slot[i], 0);
    }
    // The OR is 0 only when all three components are 0.
    EXPECT_EQ(s->lightDirection[0] | s->lightDirection[1] | s->lightDirection[2], 0);
    EXPECT_EQ(s->lightEnabled, 0);
    EXPECT_EQ(s->is3D, 0);
    EXPECT_EQ(s->modelviewDepth, 0);
    // The start-up value is 0, whereas Init sets it to -1.
    EXPECT_EQ(s->currentList, 0);
    EXPECT_EQ(s->lists.data, nullptr);
    EXPECT_EQ(s->lists.count, 0);
    EXPECT_EQ(s->lists.capacity, 0);
    // The growth settings are not zero even in an empty table, and Init must leave them at these
    // values.
    EXPECT_EQ(s->lists.step, 128);
    EXPECT_EQ(s->lists.firstCapacity, 512);
    EXPECT_EQ(s->texture, nullptr);
    EXPECT_EQ(s->colourKey, 0);
    EXPECT_EQ(s->colourKeyEnabled, 0);
    EXPECT_EQ(s->textureWidth, 0);
    EXPECT_EQ(s->textureHeight, 0);
}

// Each setting is first given a value that differs from its reset value, so the checks after the
// second Init can tell a reset from an untouched field.
TEST(SoftGlSetup, InitResetsForANewScreenAndDestroysTheLists) {
    Screen screen(320, 240);
    const std::uint16_t texels[4] = {};
    SoftGl::Init(screen.colour.data(), screen.depth.data(), 320, 240);
    SoftGl::AllocLists(3);
    SoftGl::BeginList(1);
    SoftGl::SetPixelWriteFunc(WritePixelStub);
    SoftGl::SetColourKey(0x1234, 0);
    SoftGl::Set3DMode(1);
    SoftGl::BindTexture(texels, 2, 2);
    SoftGl::SetViewport(0, 0, 320, 240);

    // Another size and other buffers, so a pointer or width kept from the first screen would be
    // noticed.
    Screen second(160, 120);
    SoftGl::Init(second.colour.data(), second.depth.data(), 160, 120);
    const SoftGlStateRecord& s = SoftGlState;
    EXPECT_EQ(s.lists.count, 0);
    EXPECT_EQ(s.lists.capacity, 0);
    EXPECT_EQ(s.lists.data, nullptr);
    EXPECT_EQ(s.currentList, -1);
    // Init puts back its own key and switches it on, replacing the disabled 0x1234.
    EXPECT_EQ(s.colourKey, 0xF810);
    EXPECT_EQ(s.colourKeyEnabled, 1);
    EXPECT_EQ(s.pixelWrite, nullptr);
    EXPECT_EQ(SoftGl::Is3DMode(), 0);
    EXPECT_FALSE(s.rasterizer.subdivide);
    EXPECT_EQ(s.colourBuffer, second.colour.data());
    EXPECT_EQ(s.depthBuffer, second.depth.data());
    EXPECT_EQ(s.width, 160);
    // Left as they were: texture, affine limits, clip rectangle.
    EXPECT_EQ(s.texture, texels);
    // Both values come from calls made for the first screen: 16 from Set3DMode and 320 from
    // SetViewport. The clip rectangle therefore still spans 320 columns on a 160-wide screen until
    // SetViewport is called again.
    EXPECT_EQ(s.rasterizer.maxAffineWidth, 16);
    EXPECT_EQ(s.rasterizer.clipMaxX, 320);
    // Numbers handed out start again from 0.
    EXPECT_EQ(SoftGl::AllocLists(1), 0);
}

// The second Init finds a table that is already empty and must leave it valid, with its growth
// settings intact.
TEST(SoftGlSetup, InitWithoutListsStillEmptiesTheTable) {
    Screen screen(8, 8);
    SoftGl::Init(screen.colour.data(), screen.depth.data(), 8, 8);
    SoftGl::Init(screen.colour.data(), screen.depth.data(), 8, 8);
    EXPECT_EQ(SoftGlState.lists.count, 0);
    EXPECT_EQ(SoftGlState.lists.data, nullptr);
    EXPECT_EQ(SoftGlState.lists.step, 128);
    EXPECT_EQ(SoftGlState.lists.firstCapacity, 512);
}

// The new buffers must have the row width given to Init, since SetBuffers takes no size.
TEST(SoftGlSetup, SetBuffersKeepsTheWidth) {
    Screen screen(320, 240), other(320, 240);
    SoftGl::Init(screen.colour.data(), screen.depth.data(), 320, 240);
    SoftGl::SetBuffers(other.colour.data(), other.depth.data());
    EXPECT_EQ(SoftGlState.colourBuffer, other.colour.data());
    EXPECT_EQ(SoftGlState.depthBuffer, other.depth.data());
    EXPECT_EQ(SoftGlState.width, 320);
}

TEST(SoftGlSetup, CullFaceTable) {
    struct Case {
        std::int32_t face;
        std::int32_t mode;
    };
    // Only 1028 and 1029 select a mode. Their neighbour 1030 and the value 2, itself a valid mode
    // number, both give 0, so the argument is never passed straight through.
    for (const Case c : {Case{1028, 2}, Case{1029, 1}, Case{0, 0}, Case{1030, 0}, Case{-1, 0}, Case{2, 0}}) {
        SoftGl::SetCullFace(c.face);
        EXPECT_EQ(SoftGlState.geometry.cullMode, c.mode) << c.face;
    }
}

TEST(SoftGlSetup, ThreeDModeSetsTheSwitchAndTheAffineLimits) {
    struct Case {
        std::int32_t on;
        std::int32_t is3D;
    };
    // Any nonzero argument is stored as 1, negative ones included. The order on, off, on makes the
    // switch change between cases, while both limits are 16 in either mode.
    for (const Case c : {Case{5, 1}, Case{0, 0}, Case{-1, 1}}) {
        SoftGl::Set3DMode(c.on);
        EXPECT_EQ(SoftGl::Is3DMode(), c.is3D) << c.on;
        EXPECT_EQ(SoftGlState.rasterizer.subdivide, c.is3D == 1) << c.on;
        EXPECT_EQ(SoftGlState.rasterizer.maxAffineWidth, 16);
        EXPECT_EQ(SoftGlState.rasterizer.maxAffineHeight, 16);
    }
}

TEST(SoftGlSetup, TextureAndColourKey) {
    Screen screen(8, 8);
    SoftGl::Init(screen.colour.data(), screen.depth.data(), 8, 8);
    const std::uint16_t texels[6] = {};
    SoftGl::BindTexture(texels, 3, 2);
    // The key is stored even when the second argument leaves it disabled.
    SoftGl::SetColourKey(0x07E0, 0);
    EXPECT_EQ(SoftGlState.texture, texels);
    EXPECT_EQ(SoftGlState.textureWidth, 3);
    EXPECT_EQ(SoftGlState.textureHeight, 2);
    EXPECT_EQ(SoftGlState.colourKey, 0x07E0);
    EXPECT_EQ(SoftGlState.colourKeyEnabled, 0);
    // A null texture unbinds the previous one.
    SoftGl::BindTexture(nullptr, 0, 0);
    EXPECT_EQ(SoftGlState.texture, nullptr);
    SoftGl::SetPixelWriteFunc(WritePixelStub);
    EXPECT_EQ(SoftGlState.pixelWrite, &WritePixelStub);
}

TEST(SoftGlSetup, ViewportClipRectangleStaysInsideTheBuffers) {
    // The viewport transform keeps the rectangle; the clip rectangle is cut
    // at 0 and at the 320 x 240 buffers.
    struct Case {
        int x, y, w, h;
        int minX, minY, maxX, maxY;
    };
    // The maxima are one past the last pixel: -10 + 100 gives 90 and -5 + 50 gives 45. A rectangle
    // is empty once a minimum reaches its maximum, as with 400 against 320.
    const Case cases[] = {
        {-10, -5, 100, 50, 0, 0, 90, 45},
        {-200, 0, 100, 50, 0, 0, 0, 50},  // wholly left of the buffers: empty
        {0, 0, 320, 240, 0, 0, 320, 240},
        {0, 0, 640, 480, 0, 0, 320, 240},  // a surface larger than the screen
        {300, 200, 100, 100, 300, 200, 320, 240},
        {400, 10, 10, 10, 400, 10, 320, 20},  // right of the buffers: empty
    };
    Screen screen(320, 240);
    SoftGl::Init(screen.colour.data(), screen.depth.data(), 320, 240);
    for (const Case& c : cases) {
        SoftGl::SetViewport(c.x, c.y, c.w, c.h);
        const swr::RasterizerSubdivAffine& r = SoftGlState.rasterizer;
        EXPECT_EQ(r.clipMinX, c.minX) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        EXPECT_EQ(r.clipMinY, c.minY) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        EXPECT_EQ(r.clipMaxX, c.maxX) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        EXPECT_EQ(r.clipMaxY, c.maxY) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        const GeometryStage& g = SoftGlState.geometry;
        // The centre comes from the uncut rectangle, in 16.16: for x -10 and width 100 it is 40 *
        // 65536, although the clip rectangle begins at 0. Using the cut one would shift and
        // squeeze the picture at the edges.
        EXPECT_EQ(g.viewportCentreX, (c.x + c.w / 2) * 65536);
        EXPECT_EQ(g.viewportCentreY, (c.y + c.h / 2) * 65536);
        EXPECT_EQ(g.viewportHalfWidth, c.w / 2);
        EXPECT_EQ(g.viewportHalfHeight, c.h / 2);
    }
}

}  // namespace
