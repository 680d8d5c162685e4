// A test fixture with the software screen open on the console stand-in,
// its back buffer black.
#pragma once

#include <gtest/gtest.h>

#include "consolesim/ConsoleSim.h"
#include "handheld/SoftScreen.h"

namespace qvxtest {

class OpenScreen : public ::testing::Test {
protected:
    void SetUp() override {
        SimFailDeviceStep(SimDeviceStep::None);
        ASSERT_TRUE(TheScreen.Open(320, 240, 0));
        TheScreen.Clear();  // the back buffer comes uncleared
    }
    void TearDown() override {
        TheScreen.SetBlendMode(0);
        TheScreen.clearColour = 0;
        TheScreen.Close();
    }
    static std::uint16_t& Pixel(std::int32_t x, std::int32_t y) { return TheScreen.backBuffer[y * TheScreen.backWidth + x]; }
};

}  // namespace qvxtest
