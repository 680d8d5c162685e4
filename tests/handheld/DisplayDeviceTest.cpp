// The handheld display device: opening, the 2D viewport, flat drawing and
// read-back, fonts, the blend mode and numbers from outside its tables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "DeviceFixture.h"
#include "gfx2d/DrawCommands.h"
#include "gfx2d/TextCommands.h"
#include "softrender/SoftGl.h"

namespace {

using qvxtest::OpenDevice;

TEST_F(OpenDevice, OpeningPrintsTheVideoLinesAndOpensTheScreen) {
    const std::string lines[] = {"Set Vidmode\n",
                                 "SDL_GL_RED_SIZE: requested 5, got ",
                                 "SDL_GL_GREEN_SIZE: requested 6, got ",
                                 "SDL_GL_BLUE_SIZE: requested 5, got ",
                                 "SDL_GL_DEPTH_SIZE: requested 16, got ",
                                 "SDL_GL_DOUBLEBUFFER: requested 1, got "};
    // The search resumes after each hit, so the six texts must come in this order. The number
    // after "got " is left out of the comparison, and other output may stand between them.
    std::size_t at = 0;
    for (const std::string& line : lines) {
        const std::size_t found = openOutput.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " in\n" << openOutput;
        at = found + line.size();
    }
    EXPECT_EQ(device->displayOpen, 1);
    EXPECT_EQ(device->colourDepth, 16);
    EXPECT_EQ(device->fullscreen, 0);
    // The period is in milliseconds: 60 frames a second give about 16.67.
    EXPECT_FLOAT_EQ(device->framePeriod, 1000.0f / 60.0f);
    EXPECT_TRUE(TheScreen.IsOpen());
    EXPECT_EQ(TheScreen.backWidth, 320);
    EXPECT_EQ(device->EnterFullscreen(), 1);
    EXPECT_EQ(IsFullscreen(), 1);
    EXPECT_EQ(device->LeaveFullscreen(), 1);
    EXPECT_EQ(IsFullscreen(), 0);
}

// A plain TEST without the fixture: no display is opened, so these values come from the
// constructor alone.
TEST(DisplayDevice, ANewDeviceHoldsEmptySlotsAndTheDefaultKeys) {
    OpenGLCorvane fresh;
    EXPECT_EQ(fresh.globalAlpha, 0.0f);
    EXPECT_EQ(fresh.currentSurface, -1);
    EXPECT_EQ(fresh.spriteKeyColour, 0x8000FFu);
    EXPECT_EQ(fresh.displayOpen, 0);
    // The first and the last slot of the sprite table, to show that the whole range is set up. A
    // texture width of -1 marks a slot that holds no picture.
    for (int slot : {0, 65535}) {
        EXPECT_EQ(fresh.sprites[slot].textureWidth, -1);
        EXPECT_EQ(fresh.sprites[slot].imageWidth, 0);
        EXPECT_EQ(fresh.sprites[slot].uExtent, 1.0f);
    }
    struct RateCase {
        int fps;
        float period;
    };
    // A rate of zero or below gives the fixed period 2.0 and never reaches the division 1000 /
    // fps.
    for (const RateCase& c : {RateCase{60, 1000.0f / 60.0f}, RateCase{0, 2.0f}, RateCase{-5, 2.0f}}) {
        fresh.SetFrameRateLimit(c.fps);
        EXPECT_FLOAT_EQ(fresh.framePeriod, c.period) << c.fps;
    }
}

// SDL without a video driver it can start: the process ends with status 1.
TEST(DisplayDeviceDeathTest, AVideoStartThatFailsEndsTheProgram) {
    // EXPECT_EXIT runs the block in a child process, so the changed environment variable does not
    // reach the other tests. The empty pattern accepts whatever the child prints.
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
            OpenGLCorvane device;
            device.OpenDisplay(nullptr, 320, 240, 16, 60, 0, 1);
        },
        ::testing::ExitedWithCode(1), "");
}

// A screen that cannot open ends the program as a video start that fails
// does, with the failed step on the standard output: the frame clock runs on
// the screen's timer, so nothing could go on without it.
TEST(DisplayDeviceDeathTest, AScreenThatCannotOpenEndsTheProgram) {
    // Each step that can fail, with the start of its message. Only the /dev/fb0 opening is
    // compared with its reason and line end; the others stop before the system's error text.
    const struct {
        SimDeviceStep step;
        const char* line;
    } cases[] = {
        {SimDeviceStep::RegisterOpen, "SoftScreen: opening /dev/mem failed: "},
        {SimDeviceStep::RegisterMap, "SoftScreen: mapping the register block failed: "},
        {SimDeviceStep::FramebufferOpen, "SoftScreen: opening /dev/fb0 failed: No such device\n"},
        {SimDeviceStep::FramebufferMap, "SoftScreen: mapping /dev/fb0 failed: "},
    };
    for (const auto& c : cases) {
        // EXPECT_EXIT matches only the standard error, while the message goes to the standard
        // output, so the child first points descriptor 1 at descriptor 2. The failing step is also
        // set inside the child, which leaves the simulator of the parent process unchanged.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                SimFailDeviceStep(c.step);
                OpenGLCorvane device;
                device.OpenDisplay(nullptr, 320, 240, 16, 60, 0, 1);
            },
            ::testing::ExitedWithCode(1), c.line)
            << c.line;
    }
}

struct ViewportCase {
    int x, y, w, h;
    int screenX, screenY, screenW, screenH;
};

TEST_F(OpenDevice, ViewportsAreCutToTheTarget) {
    // A negative corner moves to 0 but the size is kept: -10 with width 100 gives 0 to 99, not 0
    // to 89. The far edge is cut, so 300 with width 100 leaves 320 - 300 = 20. A width of 0 or
    // below selects the whole screen, even beside a usable height of 50.
    const ViewportCase cases[] = {
        {0, 0, 0, 0, 0, 0, 320, 240},
        {-10, -10, 100, 100, 0, 0, 100, 100},
        {300, 0, 100, 100, 300, 0, 20, 100},
        {0, 0, -4, 50, 0, 0, 320, 240},
    };
    for (const ViewportCase& c : cases) {
        device->SetViewport2D(c.x, c.y, c.w, c.h);
        EXPECT_EQ(TheScreen.viewportX, c.screenX) << c.x;
        EXPECT_EQ(TheScreen.viewportY, c.screenY) << c.x;
        EXPECT_EQ(TheScreen.viewportWidth, c.screenW) << c.x;
        EXPECT_EQ(TheScreen.viewportHeight, c.screenH) << c.x;
    }
    // The device keeps the viewport as it was asked for; only the screen's copy is cut.
    device->SetViewport2D(-10, -10, 100, 100);
    EXPECT_EQ(device->viewportX, -10);
    EXPECT_EQ(device->viewportWidth, 100);
}

// Viewports beyond the screen, huge ones and ones at the end of the number
// range: fills and lines stay inside the back buffer (the sanitizer build
// sees any write outside it).
TEST_F(OpenDevice, NoViewportDrawsOutsideTheScreen) {
    const int cases[][4] = {{1000, 1000, 50, 50},
                            {319, 239, 100000, 100000},
                            {INT32_MAX, INT32_MAX, 5, 5},
                            {INT32_MIN, 0, INT32_MAX, 10},
                            {-50, -50, 40, 40}};
    for (const auto& c : cases) {
        TheScreen.Clear();
        device->SetViewport2D(c[0], c[1], c[2], c[3]);
        FillRectangle(0, 0, 400, 400, 0xFFFFFF);
        // The largest corner with the most negative sides: INT32_MIN has no positive counterpart
        // in 32 bits, so neither the sides nor the far edge can be worked out in plain int.
        FillRectangle(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN, 0xFFFFFF);
        PlotPixel(0, 0, 0xFFFFFF);
        DrawLineSegment(-5, -5, 500, 500, 0xFFFFFF);
        device->BlitSpriteStretched(0, 0, 0, INT32_MAX, INT32_MAX);
        EXPECT_LE(LitPixels(), 320 * 240);
    }
    // The viewport starts at the last pixel and is cut to 1 x 1, so a fill of 400 x 400 lights
    // exactly that pixel.
    device->SetViewport2D(319, 239, 100000, 100000);
    TheScreen.Clear();
    FillRectangle(0, 0, 400, 400, 0xFFFFFF);
    EXPECT_EQ(LitPixels(), 1);
    EXPECT_EQ(Pixel(319, 239), 0xFFFF);
}

TEST_F(OpenDevice, TheViewportReturnsToPlainStore) {
    // Starts from an active blend, so that the checks below show SetViewport2D itself switching it
    // off. Code that sets a viewport while blending must set the blend mode again.
    SetBlendMode(-0.5f);
    device->SetViewport2D(0, 0, 0, 0);
    EXPECT_EQ(TheScreen.blendAmount, 0);
    EXPECT_EQ(TheScreen.pixelWrite, &SoftScreen::WritePixel);
}

TEST_F(OpenDevice, NegativeSidesEndTheRectangleAtTheCorner) {
    // The corner pixel belongs to the rectangle: a side of -5 from 10 covers 6 to 10, which makes
    // 5 x 5 = 25 pixels and leaves 5 black.
    FillRectangle(10, 10, -5, -5, 0xFFFFFF);
    EXPECT_EQ(LitPixels(), 25);
    EXPECT_EQ(Pixel(6, 6), 0xFFFF);
    EXPECT_EQ(Pixel(10, 10), 0xFFFF);
    EXPECT_EQ(Pixel(5, 5), 0);
}

TEST_F(OpenDevice, ReadBackAndTheKeyProbe) {
    PlotPixel(3, 3, 0xFFFFFF);
    // White is stored as 31, 63, 31 and read back by shifting without filling the low bits: 31 <<
    // 3 is 0xF8 and 63 << 2 is 0xFC.
    EXPECT_EQ(ReadPixelColour(3, 3), 0xF8FCF8);
    EXPECT_EQ(ReadPixelColour(-1, 3), 0);
    EXPECT_EQ(ReadPixelColour(320, 0), 0);
    device->SetViewport2D(10, 20, 50, 50);
    // Colours carry red in the low byte, so 0x0000FF is stored as 0xF800. Plotting and reading
    // both count from the viewport's corner, here (10, 20).
    PlotPixel(0, 0, 0x0000FF);
    EXPECT_EQ(Pixel(10, 20), 0xF800);
    EXPECT_EQ(ReadPixelColour(0, 0), 0xF8);

    device->SetViewport2D(0, 0, 0, 0);
    Pixel(4, 4) = 0x1234;
    // The key 0x8000FF is red 255, green 0, blue 128. The 16-bit screen cuts red to 0xF8 and keeps
    // blue 0x80; the probe returns them with red in the top byte and the low byte 0. The pixel set
    // above must survive the probe.
    EXPECT_EQ(device->ProbeKeyColour(), 0xF8008000u);
    EXPECT_EQ(Pixel(4, 4), 0x1234);
    device->SetKeyColours(0);
    EXPECT_EQ(device->ProbeKeyColour(), 0u);
    EXPECT_EQ(device->fontKeyColour, 0u);
}

TEST_F(OpenDevice, TextsDrawWithTheBuiltinFontAtTruncatedPositions) {
    LoadFontImage(RtString("no-such-font.png"), 2);
    EXPECT_EQ(RtErrorState.errorCode, kErrorNoSuchFile);
    // The error state is global, so it is cleared before it can reach other checks. The failed
    // load still leaves font 2 with glyphs 8 wide.
    RtErrorState.errorCode = 0;
    EXPECT_EQ(device->FontCharSize(2).width, 8);
    device->PrintText(2, "A", 10.7f, 0.0f, 0.0f);
    // The glyph cell drawn at x = 10.7 is read from column 10, and kept to compare with the next
    // drawing.
    std::uint16_t reference[64];
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) reference[y * 8 + x] = Pixel(10 + x, y);
    }
    TheScreen.Clear();
    // Truncation goes toward zero: -0.5 becomes column 0, where rounding down would give -1 and
    // lose a column.
    device->PrintText(2, "A", -0.5f, 20.0f, 0.0f);
    int same = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) same += Pixel(x, 20 + y) == reference[y * 8 + x];
    }
    EXPECT_EQ(same, 64);
    // Without this, two blank cells would also count as 64 equal pixels.
    EXPECT_GT(LitPixels(), 10);
    // Fonts outside the table and positions beyond the number range draw nothing.
    TheScreen.Clear();
    for (int font : {-1, 32, 1000000}) device->PrintText(font, "A", 0, 0, 0);
    device->PrintText(2, "AAAA", 3e9f, NAN, 0);
    EXPECT_EQ(device->FontCharSize(40).width, 0);
    device->InstallBuiltinFont(-3);
    EXPECT_FALSE(device->LoadFontImage(99, "x.png"));
    EXPECT_EQ(LitPixels(), 0);
}

struct BlendCase {
    float alpha;
    int amount;
    float stored;
};

TEST_F(OpenDevice, BlendModeAmountsAndTheRendererFollows) {
    // The amount is alpha times 255, truncated, with its sign kept: 0.5 gives 127.5 and so 127. A
    // tiny alpha such as 0.001 would give 0, which means no blending, so it becomes 1. Sizes above
    // 1 are held at 255, and the device stores the size without the sign.
    const BlendCase cases[] = {{-0.5f, -127, 0.5f},   {0.5f, 127, 0.5f}, {0.001f, 1, 0.001f},
                               {-0.001f, -1, 0.001f}, {2.0f, 255, 1.0f}, {1000.0f, 255, 1.0f},
                               {-3.0f, -255, 1.0f}};
    for (const BlendCase& c : cases) {
        SetBlendMode(c.alpha);
        EXPECT_EQ(TheScreen.blendAmount, c.amount) << c.alpha;
        EXPECT_FLOAT_EQ(device->globalAlpha, c.stored) << c.alpha;
        EXPECT_EQ(SoftGlState.pixelWrite, TheScreen.pixelWrite) << c.alpha;
        EXPECT_NE(SoftGlState.pixelWrite, nullptr);
    }
    // Zero means blending off, not invisible: the stored alpha is 1 and the renderer's write
    // function is null.
    SetBlendMode(0);
    EXPECT_EQ(TheScreen.blendAmount, 0);
    EXPECT_EQ(SoftGlState.pixelWrite, nullptr);
    EXPECT_EQ(device->globalAlpha, 1.0f);
}

TEST_F(OpenDevice, TranslucentFillMixesWithTheScreen) {
    FillRectangle(0, 0, 4, 4, 0xFFFFFF);
    // The amount is -127 and black adds nothing, so the fields 31, 63, 31 become 15, 31, 15.
    SetBlendMode(-0.5f);
    FillRectangle(0, 0, 4, 4, 0x000000);
    // Each field keeps (256 - 127) / 256 of white.
    EXPECT_EQ(Pixel(1, 1), ((31 * 129 >> 8) << 11) | ((63 * 129 >> 8) << 5) | (31 * 129 >> 8));
}

}  // namespace
