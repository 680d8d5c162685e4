// The media window's volume level for a music volume: value x 1000 truncated toward zero, bounded.
#include <gtest/gtest.h>

#include <limits>

#include "gfx2d/MusicCommands.h"

namespace {

TEST(MusicVolumeTest, LevelIsTheVolumeTimesAThousandTruncated) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double volume;
        int level;
    } cases[] = {
        {1.0, 1000},   {0.5, 500},     {0.25, 250},  {0.0, 0},         {0.4, 400},
        {0.1 + 0.2, 300},  // the options menu's steps of 0.1 do not land on 0.3 exactly
        {0.0009, 0},   {0.9999, 999},  {-0.5, -500}, {-0.0009, 0},     {1e12, std::numeric_limits<int>::max()},
        {inf, std::numeric_limits<int>::max()},      {-inf, std::numeric_limits<int>::min()}, {nan, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MediaVolumeLevel(static_cast<RtNumber>(c.volume)), c.level) << c.volume;
    }
}

}  // namespace
