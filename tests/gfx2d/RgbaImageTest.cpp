// The image buffer's sizing when an image is doubled.
#include <gtest/gtest.h>

#include "gfx2d/media/RgbaImage.h"

namespace {

struct UpscaleCase {
    std::int32_t firstWidth, firstHeight;  // the size that gave the buffer its capacity
    std::int32_t width, height;            // the size upscaled
    bool keepsBuffer;
    std::int32_t capacity, newWidth, newHeight;  // after the upscale
};

TEST(RgbaImage, Upscale2xReallocatesOnlyABufferTooSmall) {
    const UpscaleCase cases[] = {
        {2, 3, 2, 3, false, 96, 4, 6},     // exactly full: a new buffer of the new size
        {4, 6, 2, 3, true, 96, 4, 6},      // just large enough: kept
        {10, 10, 2, 3, true, 400, 4, 6},   // larger: kept with its capacity
        {3, 3, 2, 3, false, 96, 4, 6},     // larger than the image, smaller than the result
        {1, 1, 1, 1, false, 16, 2, 2},
    };
    for (const UpscaleCase& c : cases) {
        RgbaImage image;
        ASSERT_TRUE(image.Resize(c.firstWidth, c.firstHeight));
        ASSERT_TRUE(image.Resize(c.width, c.height));
        for (std::int32_t i = 0; i < c.width * c.height * 4; ++i) image.pixels[i] = static_cast<std::uint8_t>(i);
        const std::uint8_t* before = image.pixels.get();
        image.Upscale2x();
        SCOPED_TRACE(testing::Message() << c.firstWidth << "x" << c.firstHeight << " then " << c.width << "x"
                                        << c.height);
        EXPECT_EQ(image.pixels.get() == before, c.keepsBuffer);
        EXPECT_EQ(image.capacity, c.capacity);
        ASSERT_EQ(image.width, c.newWidth);
        ASSERT_EQ(image.height, c.newHeight);
        for (std::int32_t y = 0; y < image.height; ++y) {
            for (std::int32_t x = 0; x < image.width; ++x) {
                for (int k = 0; k < 4; ++k) {
                    const int source = ((y / 2) * c.width + x / 2) * 4 + k;
                    ASSERT_EQ(image.pixels[(y * image.width + x) * 4 + k], static_cast<std::uint8_t>(source))
                        << x << "," << y;
                }
            }
        }
    }
}

TEST(RgbaImage, Upscale2xLeavesAnEmptyOrTooLargeImageAsItWas) {
    RgbaImage empty;
    empty.Upscale2x();
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, 0);
    EXPECT_EQ(empty.capacity, 0);
    EXPECT_EQ(empty.pixels, nullptr);

    // Doubled, its width would pass what the sprite table can hold.
    RgbaImage wide;
    ASSERT_TRUE(wide.Resize(kMaxImageSide / 2 + 1, 1));
    const std::uint8_t* before = wide.pixels.get();
    wide.Upscale2x();
    EXPECT_EQ(wide.width, kMaxImageSide / 2 + 1);
    EXPECT_EQ(wide.height, 1);
    EXPECT_EQ(wide.pixels.get(), before);
}

}  // namespace
