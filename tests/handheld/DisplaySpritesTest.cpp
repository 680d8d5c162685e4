// The sprite, anim-frame, layer and collision commands drawing into the
// software screen, with sprites loaded from files that ImageMagick wrote.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "DeviceFixture.h"
#include "ImageMagick.h"
#include "SpritePictures.h"
#include "gfx2d/DrawCommands.h"
#include "gfx2d/SpriteCommands.h"
#include "handheld/Rgb565.h"

namespace {

using qvxtest::OpenDevice;
using qvxtest::Picture;
using qvxtest::Rgba;

// Puts a w x h picture into the slot as the loader leaves it.
void PutSprite(OpenGLCorvane& device, int slot, int w, int h,
               const std::function<Rgba(int, int)>& colour = qvxtest::CoordinateColour) {
    // The pixels and the sides are kept apart, and both must be set. Image and texture sides are
    // equal here, so nothing is scaled.
    qvxtest::MakeSprite(device.images[slot], w, h, colour);
    device.sprites[slot].SetSides(w, h, w, h);
}

TEST_F(OpenDevice, SpritesLoadFromImageMagickFiles) {
    // Sides of 13 and 7 show swapped sides and wrong row lengths: a 24-bit BMP row of 39 bytes is
    // padded to 40.
    Picture source = qvxtest::PatternPicture(13, 7, true);
    qvxtest::WriteNetpbm("source.pam", source, true);
    // The PPM carries no alpha, so the BMP and JPEG made from it can have holes only through the
    // key colour.
    qvxtest::WriteNetpbm("source.ppm", source, false);
    ASSERT_EQ(qvxtest::RunImageMagick("convert", "source.pam source.png").status, 0);
    ASSERT_EQ(qvxtest::RunImageMagick("convert", "source.ppm -type TrueColor BMP3:source.bmp").status, 0);
    ASSERT_EQ(qvxtest::RunImageMagick("convert", "source.ppm -quality 100 source.jpg").status, 0);
    struct FileCase {
        const char* name;
        bool keyed;
        bool withAlpha;
    };
    for (const FileCase& c : {FileCase{"source.png", true, true}, FileCase{"source.bmp", true, false},
                              FileCase{"source.jpg", false, false}}) {
        // The files all go into slot 7, so each load must replace what the one before it left.
        LoadSpriteImage(RtString(c.name), 7);
        EXPECT_EQ(RtErrorState.errorCode, 0) << c.name;
        const SpriteSlot& slot = device->sprites[7];
        EXPECT_EQ(slot.imageWidth, 13) << c.name;
        EXPECT_EQ(slot.textureHeight, 7) << c.name;
        EXPECT_EQ(device->images[7].hasTransparency, c.keyed ? 1 : 0) << c.name;
        // 0xF810 is the key colour in 5-6-5 bits: red 31, green 0, blue 16. An image loaded
        // without a key holds 0xFFFF and has its transparency flag at 0.
        EXPECT_EQ(device->images[7].key, c.keyed ? 0xF810 : 0xFFFF) << c.name;
        TheScreen.Clear();
        DrawSpriteAt(7, 100, 50);
        // Opaque pixels land where they are; key pixels of the PNG and BMP stay black.
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 13; ++x) {
                const std::uint8_t* p = source.At(x, y);
                const bool isKey = p[0] == 255 && p[1] == 0 && p[2] == 128;
                // An opaque pixel of the key colour is drawn only in a row
                // without transparent pixels.
                if (c.keyed && isKey && p[3] > 4) continue;
                // An alpha of 4 or less counts as transparent, but only for the PNG, the one file
                // here that carries alpha.
                const bool hole = c.keyed && (isKey || (c.withAlpha && p[3] <= 4));
                // JPEG pixels reach neither branch, since lossy coding changes their colours; for
                // that file only the slot's values are checked.
                if (hole) {
                    EXPECT_EQ(Pixel(100 + x, 50 + y), 0) << c.name << " " << x << "," << y;
                } else if (c.keyed) {
                    EXPECT_EQ(Pixel(100 + x, 50 + y), RgbToRgb565(p[0], p[1], p[2]))
                        << c.name << " " << x << "," << y;
                }
            }
        }
    }
    LoadSpriteImage(RtString("missing.png"), 7);
    EXPECT_EQ(RtErrorState.errorCode, kErrorNoSuchFile);
    RtErrorState.errorCode = 0;
    // A failed load empties the slot instead of keeping the former picture, unlike a failed layer
    // load.
    EXPECT_EQ(device->sprites[7].imageWidth, 0);
    EXPECT_EQ(device->sprites[7].textureWidth, -1);
    EXPECT_TRUE(device->images[7].IsEmpty());
}

TEST_F(OpenDevice, AnimFramesComeFromTheirCell) {
    PutSprite(*device, 3, 64, 32);
    SetAnimFrameSize(3, 16, 16);
    // Frames count along the rows: 64 / 16 gives four in a row, so frame 5 is column 1 of row 1
    // and starts at (16, 16).
    DrawAnimFrame(3, 5, 200, 100);
    EXPECT_EQ(LitPixels(), 256);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(Pixel(200 + x, 100 + y), qvxtest::Coordinate565(16 + x, 16 + y));
    }
    // A frame wider than the image counts along the first row.
    SetAnimFrameSize(3, 80, 8);
    TheScreen.Clear();
    DrawAnimFrame(3, 0, 0, 0);
    EXPECT_EQ(Pixel(63, 7), qvxtest::Coordinate565(63, 7));
    // The image ends at column 63, so the rest of the 80-wide frame draws nothing.
    EXPECT_EQ(Pixel(64, 0), 0);
}

// Frame numbers and sizes that name no frame of the image, and sprite
// numbers outside the table: nothing drawn, nothing read outside an image.
TEST_F(OpenDevice, NoFrameOrSpriteNumberReachesOutsideItsImage) {
    PutSprite(*device, 3, 64, 32);
    const int sizes[][2] = {{16, 16}, {-16, 16}, {16, -16}, {0, 16}, {32767, 32767}, {-32768, -1}, {-64, 32}};
    // With 16 x 16 cells the image holds frames 0 to 7, so 8 is the first number past the end.
    const int frames[] = {-1, -100, 8, 1000, INT_MAX, INT_MIN};
    for (const auto& size : sizes) {
        device->SetAnimFrameSize(3, size[0], size[1]);
        for (int frame : frames) {
            TheScreen.Clear();
            DrawAnimFrame(3, frame, 10, 10);
            EXPECT_EQ(LitPixels(), 0) << size[0] << "x" << size[1] << " frame " << frame;
            // These three calls only have to return without reading outside the image; their
            // results are not compared.
            AnimFramesCollide(3, frame, 0, 0, 3, frame, 5, 5);
            DrawAnimFrameStretched(3, frame, 0, 0, 40, 40);
            DrawAnimFrameRotatedZoomed(3, frame, 0, 0, 30, 2);
        }
    }
    // 65536 is one past the last slot.
    for (int sprite : {-1, 65536, INT_MAX, INT_MIN}) {
        DrawSpriteAt(sprite, 0, 0);
        DrawSpriteStretched(sprite, 0, 0, 10, 10);
        DrawSpriteRotatedZoomed(sprite, 0, 0, 45, 2);
        SetAnimFrameSize(sprite, 8, 8);
        DrawAnimFrame(sprite, 0, 0, 0);
        DrawAnimFrameStretched(sprite, 0, 0, 0, 8, 8);
        DrawAnimFrameRotatedZoomed(sprite, 0, 0, 0, 0, 1);
        EXPECT_EQ(SpritesCollide(sprite, 0, 0, 3, 0, 0), 0);
        EXPECT_EQ(AnimFramesCollide(3, 0, 0, 0, sprite, 0, 0, 0), 0);
        GrabScreenToSprite(sprite, 0, 0, 10, 10);
        LoadSpriteImage(RtString("missing.png"), sprite);
        // Starting at -1 shows that the query writes 0 for an unknown sprite rather than leaving
        // the variable alone.
        int w = -1, h = -1;
        QuerySpriteSize(sprite, w, h);
        EXPECT_EQ(w, 0);
        device->BeginPolygon(sprite, 0);
        device->AddPolygonVertex(0, 0, 5, 5, 0xFFFFFF);
    }
    // The loads of the missing file may have set the global error code, which would outlast this
    // test.
    RtErrorState.errorCode = 0;
}

TEST_F(OpenDevice, ZoomedAndTurnedSpritesStayCentred) {
    PutSprite(*device, 1, 20, 10);
    DrawSpriteRotatedZoomed(1, 100, 100, 0, 1);
    // The turned scratch image is centred on the sprite's centre.
    EXPECT_EQ(Pixel(100, 100), qvxtest::Coordinate565(0, 0));
    // At zoom 1 without a turn the sprite covers columns 100 to 119 and rows 100 to 109, and
    // column 99 stays black.
    EXPECT_EQ(Pixel(119, 109), qvxtest::Coordinate565(19, 9));
    EXPECT_EQ(Pixel(99, 100), 0);
    TheScreen.Clear();
    DrawSpriteRotatedZoomed(1, 100, 100, 0, 2);
    const int zoomed = LitPixels();
    TheScreen.Clear();
    // A negative zoom must light as many pixels as the positive one: 20 x 10 doubled is 40 x 20 =
    // 800.
    DrawSpriteRotatedZoomed(1, 100, 100, 0, -2);
    EXPECT_EQ(LitPixels(), zoomed);
    EXPECT_EQ(zoomed, 40 * 20);
    // Zooms far beyond the number range clip to the screen.
    for (float zoom : {1e30f, -1e30f, 0.0f, NAN}) DrawSpriteRotatedZoomed(1, 0, 0, 33, zoom);
}

TEST_F(OpenDevice, LayersGrabDrawAndKeepTheirPictureOnAFailedLoad) {
    FillRectangle(0, 0, 320, 240, 0x00FF00);
    FillRectangle(10, 10, 5, 5, 0xFF0000);
    device->GrabScreenToLayer(0);
    // Clearing after the grab makes sure that the colours checked below come from the layer and
    // not from the old screen.
    TheScreen.Clear();
    device->DrawBackgroundLayer(0);
    EXPECT_EQ(Pixel(12, 12), ColourToRgb565(0xFF0000));
    EXPECT_EQ(Pixel(200, 200), ColourToRgb565(0x00FF00));
    EXPECT_FALSE(device->LoadBackgroundLayer(0, "missing.png"));
    // A failed load leaves the layer's grabbed picture and its sides in place.
    EXPECT_EQ(device->layers[0].width, 320);
    // The picture has the screen's size, so a pixel of the file lands at the same position on the
    // screen.
    Picture picture = qvxtest::PatternPicture(320, 240, false);
    qvxtest::WriteNetpbm("back.ppm", picture, false);
    ASSERT_EQ(qvxtest::RunImageMagick("convert", "back.ppm -type TrueColor BMP3:back.bmp").status, 0);
    ASSERT_TRUE(device->LoadBackgroundLayer(0, "back.bmp"));
    device->DrawBackgroundLayer(0);
    EXPECT_EQ(device->layers[0].key, 0xFFFF);
    // A point off both centre lines, so a mirrored picture would show another pixel here.
    const std::uint8_t* p = picture.At(77, 33);
    EXPECT_EQ(Pixel(77, 33), RgbToRgb565(p[0], p[1], p[2]));
    for (int layer : {-1, 8, INT_MAX}) {
        device->DrawBackgroundLayer(layer);
        device->DeleteBackgroundLayer(layer);
        device->GrabScreenToLayer(layer);
        EXPECT_FALSE(device->LoadBackgroundLayer(layer, "back.bmp"));
    }
}

TEST_F(OpenDevice, CollisionsOfSpritesAndFrames) {
    PutSprite(*device, 1, 10, 10);
    // A keyed strip of two 8 x 8 frames: only frame 1 holds a solid pixel.
    PutSprite(*device, 2, 16, 8, [](int x, int y) {
        // The solid pixel (12, 3) lies at (4, 3) within frame 1, as that frame starts at column 8.
        return Rgba{255, 255, 0, std::uint8_t(x == 12 && y == 3 ? 255 : 0)};
    });
    SetAnimFrameSize(2, 8, 8);
    // The two 10 x 10 squares share only pixel (9, 9). At x = 11 they lie apart, with column 10
    // between them.
    EXPECT_EQ(SpritesCollide(1, 0, 0, 1, 9, 9), 1);
    EXPECT_EQ(SpritesCollide(1, 0, 0, 1, 11, 0), 0);
    // At (-12, -3) the solid pixel falls on (0, 0) and hits. One column further left it falls on
    // -1 and misses, although the rectangles still overlap in columns 0 to 2: solid pixels decide,
    // not the bounds.
    EXPECT_EQ(SpritesCollide(1, 0, 0, 2, -12, -3), 1);
    EXPECT_EQ(SpritesCollide(1, 0, 0, 2, -13, -3), 0);
    // The second sprite's corner sits exactly on the solid pixel of frame 1. Frame 0 has none, so
    // the last check finds no hit in spite of the overlap.
    EXPECT_EQ(AnimFramesCollide(2, 1, 0, 0, 1, 0, 4, 3), 1);
    EXPECT_EQ(AnimFramesCollide(2, 0, 0, 0, 1, 0, 0, 0), 0);
}

}  // namespace
