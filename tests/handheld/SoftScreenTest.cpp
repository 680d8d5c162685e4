// The software screen on the console stand-in: pixel-write modes, fills,
// lines, clears and targets, the frame copies and a console whose devices fail.
#include <gtest/gtest.h>

#include <vector>

#include "ScreenFixture.h"
#include "handheld/wiz/MicroTimer.h"
#include "handheld/wiz/WizRegisters.h"
#include "softrender/SoftGl.h"

namespace {

using qvxtest::OpenScreen;

// Drives the one shared TheScreen and compares exact 16-bit pixels, panel memory and device
// registers with worked-out values. Tests on the OpenScreen fixture start with a black 320 x 240
// back buffer, while the SoftScreenDevices tests open the screen themselves and so must put back
// what they change. Drawing goes to the current target through the viewport and the chosen write
// function, and Present then carries the back buffer to the panel, turned or straight. The
// expected pictures of both the frame copy and the in-place turn follow one rule: source (x, y) of
// a w x h picture lands at index (w - 1 - x) * h + y.
struct BlendCase {
    std::int32_t amount;
    std::uint16_t destination;
    std::uint16_t source;
    std::uint16_t expected;
};

// The fields are 5, 6 and 5 bits wide and lose their fractions separately. White at -128 over
// black gives 31 * 128 / 256 = 15 and 63 * 128 / 256 = 31, packed as 0x7BEF. Positive amounts add
// and stop at the field's maximum: over 0x8410 at 255, red would be 16 + 30 = 46 and stays 31.
// White over white at -255 is 0xFFDE, so a blend of equal colours need not return that colour.
TEST_F(OpenScreen, BlendedWritesTruncateEachField) {
    const BlendCase cases[] = {
        {0, 0x1234, 0xABCD, 0xABCD},      {-128, 0x0000, 0xFFFF, 0x7BEF}, {-128, 0xFFFF, 0x0000, 0x7BEF},
        {-255, 0xFFFF, 0xFFFF, 0xFFDE},   {255, 0x0000, 0xFFFF, 0xF7DE},  {255, 0x8410, 0xFFFF, 0xFFFF},
        {-300, 0x0000, 0xFFFF, 0xF7DE},   {300, 0x0000, 0xFFFF, 0xF7DE},  {65536, 0x1234, 0xABCD, 0xABCD},
        {65535, 0x0000, 0xF800, 0x0000},  {-1, 0xF800, 0x0000, 0xF000},
    };
    for (const BlendCase& c : cases) {
        TheScreen.SetBlendMode(c.amount);
        // The write function takes any pixel address, so a local variable serves and the back
        // buffer stays out of this test.
        std::uint16_t pixel = c.destination;
        TheScreen.pixelWrite(&pixel, c.source);
        EXPECT_EQ(pixel, c.expected) << "amount " << c.amount << std::hex << " over " << c.destination;
    }
}

// The amount is first cut to a signed 16-bit number and then limited to -255 to 255. So 65536
// becomes 0, a plain write, and 65535 becomes -1, while 300 survives the cut and is limited to
// 255.
TEST_F(OpenScreen, BlendModeKeepsTheLow16BitsWithinLimits) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {{300, 255}, {-300, -255}, {65536, 0}, {65535, -1}, {-256, -255}, {7, 7}};
    for (const auto& [amount, expected] : cases) {
        TheScreen.SetBlendMode(amount);
        EXPECT_EQ(TheScreen.blendAmount, expected) << amount;
    }
}

// Coordinates count from the viewport's corner at (20, 10). A negative width extends to the left
// of the start, which itself is left out: 10 with width -5 covers columns 5 to 9, screen columns
// 25 to 29.
TEST_F(OpenScreen, FillRectCutsToTheViewport) {
    TheScreen.viewportX = 20;
    TheScreen.viewportY = 10;
    TheScreen.viewportWidth = 30;
    TheScreen.viewportHeight = 20;
    TheScreen.FillRect(10, 0, -5, 2, 0x1111);  // columns 5 to 9
    TheScreen.FillRect(-4, 5, 6, 1, 0x2222);   // columns 0 and 1
    TheScreen.FillRect(25, 18, 100, 100, 0x3333);  // to the viewport's corner
    // The whole screen is compared, so a pixel written outside the three cut rectangles fails too.
    for (std::int32_t x = 0; x < 320; ++x) {
        for (std::int32_t y = 0; y < 240; ++y) {
            std::uint16_t expected = 0;
            if (x >= 25 && x < 30 && y >= 10 && y < 12) expected = 0x1111;
            if (x >= 20 && x < 22 && y == 15) expected = 0x2222;
            if (x >= 45 && x < 50 && y >= 28 && y < 30) expected = 0x3333;
            ASSERT_EQ(Pixel(x, y), expected) << x << "," << y;
        }
    }
}

// The second fill starts at column 1, so pixel 0 keeps its white. Pixels 1 and 2 mix black half
// and half with white, and pixel 3 mixes black with black.
TEST_F(OpenScreen, BlendedFillGoesThroughTheWriteFunction) {
    TheScreen.FillRect(0, 0, 3, 1, 0xFFFF);
    TheScreen.SetBlendMode(-128);
    TheScreen.FillRect(1, 0, 5, 1, 0x0000);
    EXPECT_EQ(Pixel(0, 0), 0xFFFF);
    EXPECT_EQ(Pixel(1, 0), 0x7BEF);
    EXPECT_EQ(Pixel(2, 0), 0x7BEF);
    EXPECT_EQ(Pixel(3, 0), 0x0000);
}

// Lists the non-zero pixels row by row, so the result has reading order, not drawing order. It
// relies on a black back buffer and on a line colour other than 0.
std::vector<std::pair<int, int>> PlottedPixels() {
    std::vector<std::pair<int, int>> plotted;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (TheScreen.backBuffer[y * 320 + x] != 0) plotted.emplace_back(x, y);
        }
    }
    return plotted;
}

TEST_F(OpenScreen, LinesIncludeBothEnds) {
    TheScreen.DrawLine(0, 0, 3, 1, 0xFFFF);
    EXPECT_EQ(PlottedPixels(), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
    TheScreen.Clear();
    // A line whose ends coincide still plots its one pixel.
    TheScreen.DrawLine(5, 5, 5, 5, 0xFFFF);
    EXPECT_EQ(PlottedPixels(), (std::vector<std::pair<int, int>>{{5, 5}}));
    TheScreen.Clear();
    // Steep and drawn upwards: here y advances by one per pixel and x follows. The expected list
    // begins with the line's end because of the reading order.
    TheScreen.DrawLine(1, 3, 0, 0, 0xFFFF);
    EXPECT_EQ(PlottedPixels(), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 2}, {1, 3}}));
}

// The 2 x 2 viewport would leave two pixels of the first line, yet five appear, columns 0 to 4.
// Only the part left of the target is cut.
TEST_F(OpenScreen, LinesIgnoreTheViewportSizeButNotTheTarget) {
    TheScreen.viewportWidth = 2;
    TheScreen.viewportHeight = 2;
    TheScreen.DrawLine(-2, 0, 4, 0, 0xFFFF);
    EXPECT_EQ(PlottedPixels(), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    TheScreen.Clear();
    // Columns 315 to 319 remain. The bottom row is the telling one: column 320 there is index 239
    // * 320 + 320 = 76800, one past the end of the back buffer.
    TheScreen.DrawLine(315, 239, 325, 239, 0xFFFF);
    EXPECT_EQ(PlottedPixels().size(), 5u);
}

// Clear works on the back buffer even while another target is set, and makes it the target again.
// The block must keep its 12 zeros.
TEST_F(OpenScreen, ClearFillsTheBackBufferAndReturnsToIt) {
    std::uint16_t block[4 * 3] = {};
    TheScreen.SetTarget(block, 4, 3);
    TheScreen.clearColour = 0x001F;
    TheScreen.Clear();
    EXPECT_EQ(TheScreen.target, TheScreen.backBuffer);
    EXPECT_EQ(std::count(TheScreen.backBuffer, TheScreen.backBuffer + 76800, 0x001F), 76800);
    EXPECT_EQ(std::count(block, block + 12, 0), 12);
}

// The first ClearDepth finds the dirty flag at 0 and leaves the 5 in place. Code that writes depth
// values directly must therefore set depthDirty, or the next clear passes over them.
TEST_F(OpenScreen, DepthIsResetOnlyWhenDirty) {
    TheScreen.depth[7] = 5;
    TheScreen.ClearDepth();
    EXPECT_EQ(TheScreen.depth[7], 5);
    TheScreen.depthDirty = 1;
    TheScreen.ClearDepth();
    EXPECT_EQ(TheScreen.depth[7], 0x7F7F);
    EXPECT_EQ(TheScreen.depth[76799], 0x7F7F);
    EXPECT_EQ(TheScreen.depthDirty, 0);
}

TEST_F(OpenScreen, BackBufferKeepsASurfaceViewportInsideItself) {
    std::vector<std::uint16_t> surface(400 * 300);
    TheScreen.SetTarget(surface.data(), 400, 300);
    // A null target selects the back buffer again but leaves the viewport at the surface's 400 x
    // 300. Fills must then be limited by the target as well, since 120000 pixels would run past
    // its 76800.
    TheScreen.SetTarget(nullptr, 0, 0);
    EXPECT_EQ(TheScreen.viewportWidth, 400);
    TheScreen.FillRect(0, 0, 400, 300, 0xFFFF);
    EXPECT_EQ(std::count(TheScreen.backBuffer, TheScreen.backBuffer + 76800, 0xFFFF), 76800);
    std::int32_t w = 0, h = 0;
    TheScreen.GetSize(w, h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
}

// The turned picture is 240 pixels wide and 320 high. Source (0, 0) goes to 319 * 240 = 76560 and
// source (319, 0) to index 0. The fill values repeat after 65536 pixels, but those of the four
// corners differ from one another.
TEST_F(OpenScreen, TurnedCopyPlacesTheCorners) {
    std::vector<std::uint16_t> source(76800), portrait(76800);
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint16_t>(i * 7 + 1);
    TheScreen.CopyRotated(portrait.data(), source.data());
    EXPECT_EQ(portrait[76560], source[0]);
    EXPECT_EQ(portrait[0], source[319]);
    EXPECT_EQ(portrait[239], source[239 * 320 + 319]);
    EXPECT_EQ(portrait[76799], source[239 * 320]);
}

TEST_F(OpenScreen, OpenTurnsThePanelAndStartsTheTimer) {
    EXPECT_EQ(SimPanelDirection(), kPanelPortrait);
    EXPECT_TRUE(SimFramebufferMapped());
    EXPECT_TRUE(MicroTimerStarted());
    EXPECT_EQ(SimRegisterWord(kTimerClock), kTimerMicrosecondClock);
    EXPECT_EQ(SimRegisterWord(kTimerEnable), kTimerEnableValue);
    // The fixture closes the screen once more afterwards, so Close must also accept a screen that
    // is already closed. The register words stay readable here after the unmapping, which lets the
    // test see what Close wrote last.
    TheScreen.Close();
    EXPECT_EQ(SimPanelDirection(), kPanelLandscape);
    EXPECT_FALSE(SimRegistersMapped());
    EXPECT_FALSE(MicroTimerStarted());
    EXPECT_EQ(SimRegisterWord(kTimerClock), 0u);
    EXPECT_EQ(SimRegisterWord(kTimerEnable), 0u);
    EXPECT_EQ(SimRegisterWord(kTimerControl), kTimerStop);
}

TEST_F(OpenScreen, LandscapeScanCopiesStraight) {
    TheScreen.SetLandscapeScan(1);
    EXPECT_EQ(SimPanelDirection(), kPanelLandscape);
    TheScreen.FillRect(319, 0, 1, 1, 0x1234);
    TheScreen.Present();
    EXPECT_EQ(SimFramebufferPixels()[319], 0x1234);
    TheScreen.SetLandscapeScan(0);
    EXPECT_EQ(SimPanelDirection(), kPanelPortrait);
    // Nothing is drawn between the two copies, so Present has to leave the back buffer's contents
    // alone. The same pixel (319, 0) now lands at (319 - 319) * 240 + 0 = 0.
    TheScreen.Present();
    EXPECT_EQ(SimFramebufferPixels()[0], 0x1234);
}

// Blending lasts for one frame at most: a caller that wants it in the next frame has to set it
// again after Present.
TEST_F(OpenScreen, PresentEndsBlending) {
    TheScreen.SetBlendMode(-100);
    TheScreen.Present();
    EXPECT_EQ(TheScreen.blendAmount, 0);
    EXPECT_EQ(TheScreen.pixelWrite, &SoftScreen::WritePixel);
}

// A white square of 4 x 4 pixels at (8, 8) through the renderer's 2D path.
void DrawSquareThroughSoftGl() {
    SoftGl::SetCullFace(0);
    SoftGl::LoadIdentity();
    SoftGl::Set3DMode(0);
    SoftGl::SetViewport(0, 0, 320, 240);
    // With 240 as the bottom and 0 as the top, y grows downwards and one unit is one pixel, so the
    // corners can be given as screen positions.
    SoftGl::SetOrthoProjection(0, 320, 240, 0, -1.0f, 1.0f);
    const float corners[4][4] = {{8, 8, 0, 0}, {8, 12, 0, 0}, {12, 12, 0, 0}, {12, 8, 0, 0}};
    SoftGl::DrawArrays(6, 4, corners, 0, 0, 0, 0, 0);
}

TEST_F(OpenScreen, TheRendererDrawsIntoTheBackBuffer) {
    EXPECT_EQ(SoftGlState.colourBuffer, TheScreen.backBuffer);
    EXPECT_EQ(SoftGlState.depthBuffer, TheScreen.depth);
    EXPECT_EQ(SoftGlState.rows, 240);
    DrawSquareThroughSoftGl();
    EXPECT_EQ(Pixel(9, 9), 0xFFFF);
    EXPECT_EQ(Pixel(20, 20), 0);
}

TEST_F(OpenScreen, PresentBindsTheBackBufferAgain) {
    std::vector<std::uint16_t> elsewhere(320 * 240);
    std::vector<std::int16_t> elsewhereDepth(320 * 240);
    // Points the renderer at other memory. Present must bind the back buffer again, or the square
    // would land in these vectors, which are gone once the test ends.
    SoftGl::SetBuffers(elsewhere.data(), elsewhereDepth.data());
    TheScreen.Present();
    DrawSquareThroughSoftGl();
    EXPECT_EQ(Pixel(9, 9), 0xFFFF);
    EXPECT_EQ(elsewhere[9 * 320 + 9], 0);
}

TEST_F(OpenScreen, RotateInPlaceTurnsTheTarget) {
    std::uint16_t block[3 * 2] = {1, 2, 3, 4, 5, 6};
    TheScreen.SetTarget(block, 3, 2);
    TheScreen.RotateInPlace(block);
    // The 3 x 2 block becomes 2 wide and 3 high. Its top right pixel 3 at (2, 0) moves to index (2
    // - 2) * 2 + 0 = 0, and pixel 1 at (0, 0) moves to 2 * 2 + 0 = 4.
    const std::uint16_t expected[6] = {3, 6, 2, 5, 1, 4};
    EXPECT_TRUE(std::equal(block, block + 6, expected));
}

// One screen size and one target size, with the picture shape that the turn is expected to assume.
struct RotateCase {
    std::int32_t screenWidth, screenHeight;  // the open screen: its pixel count
    std::int32_t width, height;              // the target block
    bool asThePanel;  // turned as the panel's 320 x 240 picture, else as a width x height one
};

// A screen of the panel's pixel count turns a target of at least that many
// pixels as the panel's picture (its first 76800 pixels); a smaller target,
// and any target of a screen of another size, is turned as its own picture.
TEST_F(OpenScreen, RotateInPlaceTurnsByThePixelCount) {
    const RotateCase cases[] = {
        {320, 240, 320, 240, true}, {320, 240, 240, 320, true}, {320, 240, 400, 200, true},
        {320, 240, 3, 2, false},    {320, 240, 100, 100, false}, {100, 60, 100, 60, false},
        {100, 60, 7, 3, false},     {100, 60, 320, 240, false},
    };
    for (const RotateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screenWidth << "x" << c.screenHeight << ", block "
                                        << c.width << "x" << c.height);
        // The screen is still open from SetUp or the previous case, so this also requires that
        // Open can be called again with another size.
        ASSERT_TRUE(TheScreen.Open(c.screenWidth, c.screenHeight, 0));
        const std::size_t count = std::size_t(c.width) * c.height;
        std::vector<std::uint16_t> block(count);
        for (std::size_t i = 0; i < count; ++i) block[i] = static_cast<std::uint16_t>(i * 7 + 1);
        // Starting from a copy keeps the pixels beyond the turned picture. The 400 x 200 block has
        // 80000, so its last 3200 must come out unchanged.
        std::vector<std::uint16_t> expected = block;
        const std::int32_t w = c.asThePanel ? 320 : c.width;
        const std::int32_t h = c.asThePanel ? 240 : c.height;
        for (std::int32_t y = 0; y < h; ++y) {
            for (std::int32_t x = 0; x < w; ++x) expected[std::size_t(w - 1 - x) * h + y] = block[std::size_t(y) * w + x];
        }
        // RotateInPlace receives only a pointer and takes the block's size from the target, so the
        // target must be set first.
        TheScreen.SetTarget(block.data(), c.width, c.height);
        TheScreen.RotateInPlace(block.data());
        EXPECT_EQ(block, expected);
        if (c.asThePanel) {
            // The corners land where the frame copy puts them.
            EXPECT_EQ(block[76560], 1);
            EXPECT_EQ(block[0], 319 * 7 + 1);
            EXPECT_EQ(block[239], static_cast<std::uint16_t>((239 * 320 + 319) * 7 + 1));
            EXPECT_EQ(block[76799], static_cast<std::uint16_t>(239 * 320 * 7 + 1));
        }
    }
}

// A console without a device, or whose mapping fails: the screen says which
// step failed, stays closed and leaves the panel and the timer as they were.
TEST(SoftScreenDevices, AFailedStepLeavesTheScreenClosed) {
    const std::pair<SimDeviceStep, const char*> cases[] = {
        {SimDeviceStep::RegisterOpen, "opening /dev/mem failed: No such device"},
        {SimDeviceStep::RegisterMap, "mapping the register block failed: Cannot allocate memory"},
        {SimDeviceStep::FramebufferOpen, "opening /dev/fb0 failed: No such device"},
        {SimDeviceStep::FramebufferMap, "mapping /dev/fb0 failed: Cannot allocate memory"},
    };
    for (const auto& [step, message] : cases) {
        SimFailDeviceStep(step);
        ::testing::internal::CaptureStdout();
        EXPECT_FALSE(TheScreen.Open(320, 240, 0));
        // Fetching the output also ends the capture, which must happen before the next round
        // starts a new one. The search accepts other text around the message.
        EXPECT_NE(::testing::internal::GetCapturedStdout().find(message), std::string::npos) << message;
        EXPECT_FALSE(TheScreen.IsOpen());
        EXPECT_EQ(TheScreen.framebuffer, nullptr);
        // These checks hold for every step in the table, so a mapping gained before the failing
        // step has to be given back.
        EXPECT_FALSE(SimRegistersMapped());
        EXPECT_FALSE(SimFramebufferMapped());
        EXPECT_FALSE(MicroTimerStarted());
        EXPECT_EQ(SimPanelDirection(), kPanelLandscape);
        // Whatever runs next finds nothing to draw into.
        TheScreen.FillRect(0, 0, 10, 10, 0xFFFF);
        TheScreen.DrawLine(0, 0, 10, 10, 0xFFFF);
        TheScreen.Clear();
        TheScreen.ClearDepth();
        TheScreen.Present();
        TheScreen.WaitDisplayFlag();
    }
    SimFailDeviceStep(SimDeviceStep::None);
}

// A screen smaller than the panel: the copies take only its own pixels.
TEST(SoftScreenDevices, ASmallScreenCopiesOnlyItsPixels) {
    SimFailDeviceStep(SimDeviceStep::None);
    ASSERT_TRUE(TheScreen.Open(16, 8, 0));
    TheScreen.clearColour = 0x00FF;
    TheScreen.Clear();
    TheScreen.Present();
    const std::uint16_t* portrait = SimFramebufferPixels();
    EXPECT_EQ(portrait[319 * 240], 0x00FF);            // source (0, 0)
    EXPECT_EQ(portrait[(319 - 15) * 240 + 7], 0x00FF);  // source (15, 7)
    // Column 16 is the first one outside the 16 x 8 screen. Its panel row is 319 - 16 = 303, which
    // the copy must leave untouched.
    EXPECT_NE(portrait[(319 - 16) * 240], 0x00FF);      // beyond the screen
    TheScreen.SetLandscapeScan(1);
    TheScreen.Present();
    // The panel keeps its rows of 320 pixels in the straight copy too, so source (15, 7) is at 7 *
    // 320 + 15 = 2255.
    EXPECT_EQ(SimFramebufferPixels()[7 * 320 + 15], 0x00FF);
    // The clear colour outlives Close, and this test has no fixture to reset it.
    TheScreen.clearColour = 0;
    TheScreen.Close();
}

TEST(SoftScreenDevices, ImpossibleSizesAreRefused) {
    SimFailDeviceStep(SimDeviceStep::None);
    EXPECT_FALSE(TheScreen.Open(0, 240, 0));
    // The product 4900000000 does not fit in 32 bits and would wrap to 605032704, a positive
    // number. A check of the wrapped product for zero or less would let it through.
    EXPECT_FALSE(TheScreen.Open(70000, 70000, 0));
    EXPECT_FALSE(TheScreen.IsOpen());
}

}  // namespace
