// Where a drawn anim frame lies in its image: columns, rows from the top, the ends of the frame range.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "gfx2d/AnimFrameLayout.h"

namespace {

// Checks a frame's left and bottom texel against a hand-computed table. A case passes only if
// image width / frame width gives the frames per row, truncating as C++ does, and bottom is
// counted upward from the image's lower edge.
constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();

TEST(AnimFrameLayoutTest, FramesRunAlongRowsFromTheTop) {
    // Frame 4 in 96 x 64 with 32 x 32 frames: 3 per row, so row 1 and column 1 give left 32 and
    // bottom 64 - 32 - 32 = 0. The expected values are 64-bit because the lowest frame over -1
    // frames per row is row 2^31, which overflows 32 bits.
    const struct {
        const char* what;
        std::int32_t imageWidth, imageHeight, frameWidth, frameHeight, frame;
        std::int64_t left, bottom;
    } cases[] = {
        {"first frame: top-left", 96, 64, 32, 32, 0, 0, 32},
        {"frame 4: column 1 of row 1", 96, 64, 32, 32, 4, 32, 0},
        {"frame 6: below the image", 96, 64, 32, 32, 6, 0, -32},
        {"narrower than one frame: a column of row 0", 20, 16, 32, 16, 5, 160, 0},
        {"negative frame: row and column truncated toward zero", 96, 64, 32, 32, -4, -32, 64},
        {"negative frame width: frames per row below 0", 96, 64, -32, 32, 4, -32, 64},
        {"lowest frame over -1 frames per row", 32, 32, -32, 32, kLowest, 0,
         32 - 32 * (std::int64_t{1} << 31) - 32},
        {"lowest frame, image narrower than a frame", 8, 8, 16, 8, kLowest, std::int64_t{kLowest} * 16, 0},
        {"highest frame over one frame per row", 16, 16, 16, 16, kHighest, 0,
         16 - 16 * (std::int64_t{kHighest} + 1)},
    };
    for (const auto& c : cases) {
        const FrameTexels texels =
            AnimFrameTexels(c.imageWidth, c.imageHeight, c.frameWidth, c.frameHeight, c.frame);
        EXPECT_EQ(texels.left, c.left) << c.what;
        EXPECT_EQ(texels.bottom, c.bottom) << c.what;
    }
}

}  // namespace
