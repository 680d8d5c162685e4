// The shading ramp and the texels of the shading texture, against the
// integer table of the ramp's layout.
#include "scene3d/ShadingRamp.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks how BuildShadingTexels turns a palette and the global ShadingRamp into RGBA texels, one
// row per colour and one column per brightness step. The ramp is shared state that a build fills
// with the default when it is empty. It is therefore released before and after each test, so that
// a ramp set by ReplaceShadingRamp does not reach the next one.
class ShadingTexture : public ::testing::Test {
protected:
    void SetUp() override { ShadingRamp.Release(); }
    void TearDown() override { ShadingRamp.Release(); }

    static void Fill(GrowArray<std::uint32_t>& palette, std::initializer_list<std::uint32_t> colours) {
        for (std::uint32_t c : colours) palette.Append(c);
    }
    // Red, green, blue and alpha of texel (row, column).
    static std::vector<int> Texel(const ShadingTexels& t, int row, int column) {
        const std::uint8_t* p = &t.rgba[4 * (row * t.columns + column)];
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(ShadingTexture, TheDefaultRampFillsSixtyFourColumnsInFourBands) {
    GrowArray<std::uint32_t> palette;
    Fill(palette, {0xFFFFFFFF});
    const ShadingTexels t = BuildShadingTexels(palette);
    ASSERT_EQ(ShadingRamp.count, 16);
    EXPECT_EQ(t.rows, 1);
    ASSERT_EQ(t.columns, 64);
    for (int k = 0; k < 64; ++k) {
        // Sixteen entries over 64 columns give four columns each: entry 0 is 100, entries 1 to 6
        // are 160, entry 7 is 207 and the rest are 255.
        const int v = k < 4 ? 100 : k < 28 ? 160 : k < 32 ? 207 : 255;
        EXPECT_EQ(Texel(t, 0, k), (std::vector<int>{v, v, v, 255})) << k;
    }
}

TEST_F(ShadingTexture, RowsArePowersOfTwoRepeatingTheFirstColour) {
    struct Case {
        int colours, rows;
    };
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 4}, Case{5, 8}, Case{16, 16}, Case{17, 32}}) {
        GrowArray<std::uint32_t> palette;
        for (int i = 0; i < c.colours; ++i) palette.Append(static_cast<std::uint32_t>(i + 1));
        const ShadingTexels t = BuildShadingTexels(palette);
        EXPECT_EQ(t.rows, c.rows) << c.colours;
        EXPECT_EQ(t.rgba.size(), 4u * c.rows * t.columns);
        // Column 63 has ramp value 255, so it shows the palette colour undimmed. With three
        // colours, row 3 must show colour 1 again; all the colours differ, so a wrong row is
        // noticed.
        for (int row = c.colours; row < c.rows; ++row) EXPECT_EQ(Texel(t, row, 63), Texel(t, 0, 63)) << row;
    }
}

TEST_F(ShadingTexture, ColoursScaleByTheRampValueInIntegers) {
    GrowArray<std::uint32_t> palette;
    Fill(palette, {0x000000FF, 0x00C08040, 0xFFFFFFFD});
    const ShadingTexels t = BuildShadingTexels(palette);
    EXPECT_EQ(Texel(t, 0, 10), (std::vector<int>{160, 0, 0, 255}));
    // 0x40 * 207 / 255 = 51, 0x80 * 207 / 255 = 103, 0xC0 * 207 / 255 = 155.
    EXPECT_EQ(Texel(t, 1, 30), (std::vector<int>{51, 103, 155, 255}));
    // Column 0 has ramp value 100, and the quotients are cut, not rounded: 0xC0 * 100 / 255 = 75.3
    // gives 75.
    EXPECT_EQ(Texel(t, 1, 0), (std::vector<int>{25, 50, 75, 255}));
    EXPECT_EQ(Texel(t, 2, 40), (std::vector<int>{255, 255, 255, 255}));  // a marker is grey
    EXPECT_EQ(Texel(t, 3, 0), Texel(t, 0, 0));
}

TEST_F(ShadingTexture, LongerRampsWidenTheTextureUpTo512Columns) {
    struct Case {
        int length, columns;
    };
    // The width is four columns per entry, raised to a power of two and capped at 512: 17 entries
    // need 68 and get 128, while 1000 would need 4000 and get 512.
    for (const Case c :
         {Case{16, 64}, Case{17, 128}, Case{32, 128}, Case{33, 256}, Case{100, 512}, Case{1000, 512}}) {
        std::vector<std::uint8_t> ramp(c.length);
        for (int i = 0; i < c.length; ++i) ramp[i] = static_cast<std::uint8_t>(i * 7);
        ReplaceShadingRamp(ramp.data(), c.length);
        GrowArray<std::uint32_t> palette;
        Fill(palette, {0xFFFFFFFF});
        const ShadingTexels t = BuildShadingTexels(palette);
        ASSERT_EQ(t.columns, c.columns) << c.length;
        for (int k = 0; k < t.columns; ++k) {
            // White leaves the ramp value unchanged, so red shows which entry was sampled. Past
            // 512 entries some are passed over: with 1000, column 511 reads entry 511000 / 512 =
            // 998.
            ASSERT_EQ(Texel(t, 0, k)[0], ramp[k * c.length / c.columns]) << c.length << " " << k;
        }
    }
}

TEST_F(ShadingTexture, AnEmptyRampRequestIsFullBrightness) {
    for (int n : {0, -3}) {
        ReplaceShadingRamp(nullptr, n);
        // The ramp must hold one entry of 255 and not be left empty, because the next build would
        // then put the default ramp in its place.
        ASSERT_EQ(ShadingRamp.count, 1);
        EXPECT_EQ(ShadingRamp[0], 255);
        GrowArray<std::uint32_t> palette;
        Fill(palette, {0x00102030});
        const ShadingTexels t = BuildShadingTexels(palette);
        EXPECT_EQ(t.columns, 64);
        EXPECT_EQ(Texel(t, 0, 0), Texel(t, 0, 63));
        EXPECT_EQ(Texel(t, 0, 0), (std::vector<int>{0x30, 0x20, 0x10, 255}));
    }
}

TEST_F(ShadingTexture, APartWithoutColoursGetsOneGreyRow) {
    GrowArray<std::uint32_t> palette;
    const ShadingTexels t = BuildShadingTexels(palette);
    EXPECT_EQ(t.rows, 1);
    EXPECT_EQ(Texel(t, 0, 0), (std::vector<int>{100, 100, 100, 255}));
}

}  // namespace
