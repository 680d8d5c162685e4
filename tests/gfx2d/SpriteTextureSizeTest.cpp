// The texture side rule: doubled from 8 at least once, so never below 16, and within a slot's 16 bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "gfx2d/SpriteTextureSize.h"

namespace {

TEST(SpriteTextureSizeTest, SmallestPowerOfTwoFromSixteen) {
    const struct {
        std::int32_t side, texture;
    } cases[] = {{1, 16}, {15, 16}, {16, 16}, {17, 32}, {33, 64}, {255, 256}, {8193, 16384}, {16384, 16384}};
    for (const auto& c : cases) EXPECT_EQ(TextureSide(c.side), c.texture) << c.side;
}

TEST(SpriteTextureSizeTest, LargestSpriteSideFitsTheSlotFields) {
    EXPECT_LE(TextureSide(kMaxSpriteSide), std::numeric_limits<std::int16_t>::max());
    EXPECT_GT(TextureSide(kMaxSpriteSide + 1), std::numeric_limits<std::int16_t>::max());
}

}  // namespace
