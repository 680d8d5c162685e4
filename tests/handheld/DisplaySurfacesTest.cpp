// Off-screen surfaces, screen grabs and written images: the command layer on
// the software screen, the files read back by ImageMagick.
#include <gtest/gtest.h>

#include <climits>

#include "DeviceFixture.h"
#include "DrawingScript.h"
#include "ImageMagick.h"
#include "SpritePictures.h"
#include "gfx2d/DrawCommands.h"
#include "gfx2d/SpriteCommands.h"
#include "gfx2d/SurfaceCommands.h"
#include "handheld/Rgb565.h"

namespace {

using qvxtest::OpenDevice;
using qvxtest::Picture;

struct SideCase {
    int side;
    int texture;
};

TEST_F(OpenDevice, SurfaceSidesArePowersOfTwo) {
    for (const SideCase& c :
         {SideCase{1, 2}, SideCase{2, 2}, SideCase{3, 4}, SideCase{320, 512}, SideCase{256, 256}}) {
        CreateOffscreenSurface(1, 9, c.side, 5);
        EXPECT_EQ(device->sprites[9].textureWidth, c.texture) << c.side;
        EXPECT_EQ(device->sprites[9].imageWidth, c.side) << c.side;
        EXPECT_EQ(device->images[9].width, c.texture) << c.side;
    }
    CreateOffscreenSurface(0, 9, 320, 240);
    const SpriteSlot& slot = device->sprites[9];
    EXPECT_EQ(device->images[9].width, 512);
    EXPECT_EQ(device->images[9].height, 256);
    EXPECT_FLOAT_EQ(slot.uExtent, 0.625f);
    EXPECT_FLOAT_EQ(slot.vExtent, 0.9375f);
    DrawSpriteAt(9, 0, 0);  // every pixel is the key colour
    EXPECT_EQ(LitPixels(), 0);
}

TEST_F(OpenDevice, DrawingGoesIntoTheCurrentSurface) {
    CreateOffscreenSurface(0, 9, 40, 30);
    UseOffscreenSurface(0);
    FillRectangle(0, 0, 4, 4, 0xFFFFFF);
    EXPECT_EQ(ReadPixelColour(1, 1), 0xF8FCF8);
    EXPECT_EQ(LitPixels(), 0);
    UseOffscreenSurface(-1);
    EXPECT_EQ(device->currentSurface, -1);
    EXPECT_EQ(ReadPixelColour(1, 1), 0);
    DrawSpriteAt(9, 100, 100);
    EXPECT_EQ(LitPixels(), 16);
    EXPECT_EQ(Pixel(103, 103), 0xFFFF);
    // A number outside the surfaces is recorded and leaves drawing on the screen.
    UseOffscreenSurface(40);
    EXPECT_EQ(device->currentSurface, 40);
    FillRectangle(0, 0, 1, 1, 0xFFFFFF);
    EXPECT_EQ(Pixel(0, 0), 0xFFFF);
    device->EndOffscreenDrawing();
    EXPECT_EQ(device->currentSurface, -1);
}

// A surface larger than the screen, and every kind of drawing into it: the
// pixel block holds it all; the renderer's drawing stays on the back buffer.
TEST_F(OpenDevice, ASurfaceLargerThanTheScreenHoldsItsDrawing) {
    qvxtest::MakeSprite(device->images[2], 30, 30);
    device->sprites[2].SetSides(30, 30, 30, 30);
    CreateOffscreenSurface(3, 9, 1000, 700);
    ASSERT_EQ(device->images[9].width, 1024);
    UseOffscreenSurface(3);
    SetViewport(0, 0, 0, 0);
    FillRectangle(0, 0, 2000, 2000, 0x00FF00);
    DrawLineSegment(-10, -10, 3000, 3000, 0xFFFFFF);
    DrawSpriteAt(2, 990, 690);
    DrawSpriteStretched(2, -100, -100, 3000, 3000);
    DrawSpriteRotatedZoomed(2, 900, 650, 30, 5);
    GrabScreenToSprite(4, 900, 600, 300, 300);
    device->BeginPolygon(2, 0);
    for (const auto& v : {std::pair{0.0f, 0.0f}, std::pair{0.0f, 900.0f}, std::pair{900.0f, 900.0f}})
        device->AddPolygonVertex(v.first, v.second, 0, 0, 0xFFFFFF);
    device->FlushPolygon();
    SetAnimFrameSize(2, 10, 10);
    DrawAnimFrameRotatedZoomed(2, 1, 800, 600, 45, 20);
    PlotPixel(999, 699, 0xFFFFFF);
    EXPECT_EQ(ReadPixelColour(999, 699), 0xF8FCF8);
    EXPECT_EQ(device->images[9].pixels[699 * 1024 + 999], 0xFFFF);
    UseOffscreenSurface(-1);
    EXPECT_EQ(TheScreen.target, TheScreen.backBuffer);
    EXPECT_EQ(TheScreen.viewportWidth, 320);
}

TEST_F(OpenDevice, SurfacesThatCannotBeMadeAreIgnored) {
    const int cases[][4] = {{0, 70000, 10, 10}, {0, -1, 10, 10},     {-1, 9, 10, 10}, {32, 9, 10, 10},
                            {0, 9, 100000, 10}, {0, 9, 10, INT_MAX}, {0, 9, 32767, 2}};
    for (const auto& c : cases) {
        device->CreateOffscreenSurface(c[0], c[1], c[2], c[3]);
        EXPECT_TRUE(device->images[9].IsEmpty()) << c[0] << " " << c[1] << " " << c[2] << " " << c[3];
    }
    // Its slot cleared after creation, a surface draws on the back buffer.
    CreateOffscreenSurface(0, 9, 8, 8);
    device->ClearSpriteSlot(9);
    UseOffscreenSurface(0);
    FillRectangle(0, 0, 1, 1, 0xFFFFFF);
    EXPECT_EQ(Pixel(0, 0), 0xFFFF);
}

TEST(DisplayDeviceTeardown, DeletingTheDeviceReturnsDrawingToTheScreen) {
    SimFailDeviceStep(SimDeviceStep::None);
    auto device = std::make_unique<OpenGLCorvane>();
    ::testing::internal::CaptureStdout();
    device->OpenDisplay(nullptr, 320, 240, 16, 60, 0, 0);
    ::testing::internal::GetCapturedStdout();
    device->CreateOffscreenSurface(0, 9, 64, 64);
    device->UseOffscreenSurface(0);
    ASSERT_NE(TheScreen.target, TheScreen.backBuffer);
    device.reset();
    EXPECT_EQ(TheScreen.target, TheScreen.backBuffer);
    TheScreen.Close();
}

// The written file against ImageMagick's own decode.
void ExpectFileShows(const std::string& name, const std::uint16_t* pixels, int width, int height,
                     int stride) {
    Picture expected{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint16_t p = pixels[y * stride + x];
            std::uint8_t* out = expected.At(x, y);
            out[0] = static_cast<std::uint8_t>((p >> 11) << 3);
            out[1] = static_cast<std::uint8_t>((p >> 3) & 0xFC);
            out[2] = static_cast<std::uint8_t>((p << 3) & 0xF8);
            out[3] = 255;
        }
    }
    Picture read;
    ASSERT_TRUE(qvxtest::ImageMagickDecode(name, read)) << name;
    const bool lossy = name.ends_with(".jpg");
    EXPECT_TRUE(qvxtest::SamePixels(expected, qvxtest::Opaque(read), lossy ? 24 : 0, name));
}

TEST_F(OpenDevice, SpritesAndTheScreenAreWrittenAsImageMagickReadsThem) {
    qvxtest::MakeSprite(device->images[5], 21, 13);
    device->sprites[5].SetSides(21, 13, 21, 13);
    for (const char* name : {"sprite.png", "sprite.bmp", "sprite.jpg"}) {
        SaveSpriteImage(RtString(name), 5);
        EXPECT_EQ(RtErrorState.errorCode, 0) << name;
        ExpectFileShows(name, device->images[5].pixels, 21, 13, 21);
    }
    FillRectangle(0, 0, 320, 240, 0x204060);
    FillRectangle(10, 20, 30, 40, 0xFFFFFF);
    DrawSpriteAt(5, 200, 100);
    SaveScreenImage(RtString("screen.png"));
    EXPECT_EQ(RtErrorState.errorCode, 0);
    ExpectFileShows("screen.png", TheScreen.backBuffer, 320, 240, 320);
    const std::string bmp = qvxtest::ReadBytes("sprite.bmp");
    ASSERT_GT(bmp.size(), 56u);
}

// An empty slot, a grab wholly off the screen and a slot whose sizes do not
// match its image: writing fails with the code for a file that cannot be
// written, and nothing is read outside an image.
TEST_F(OpenDevice, WritingASpriteWithoutAPictureFails) {
    GrabScreenToSprite(6, 1000, 1000, 50, 50);
    qvxtest::MakeSprite(device->images[7], 4, 4);
    device->sprites[7].SetSides(40, 40, 40, 40);
    for (int sprite : {1, 6, 7, -1, 65536}) {
        RtErrorState.errorCode = 0;
        SaveSpriteImage(RtString("empty.png"), sprite);
        EXPECT_EQ(RtErrorState.errorCode, kErrorNoSuchFile) << sprite;
    }
    RtErrorState.errorCode = 0;
    SaveSpriteImage(RtString("no-such-folder/x.bmp"), 7);
    EXPECT_EQ(RtErrorState.errorCode, kErrorNoSuchFile);
    RtErrorState.errorCode = 0;
}

// The scene of the drawing script that the Windows program draws too; its
// PNG stays in the scratch folder for the comparison with the Windows one.
TEST_F(OpenDevice, TheDrawingScriptSceneIsWrittenAsDrawn) {
    qvxtest::DrawScriptScene("handheld-scene.png");
    EXPECT_EQ(RtErrorState.errorCode, 0);
    EXPECT_GT(LitPixels(), 320 * 200);
    ExpectFileShows("handheld-scene.png", TheScreen.backBuffer, 320, 240, 320);
}

}  // namespace
