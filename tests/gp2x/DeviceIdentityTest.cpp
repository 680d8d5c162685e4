// The identity read from the stand-in's EEPROM over the I2C controller.
#include "gp2x/DeviceIdentity.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "consolesim/gp2x/Gp2xSim.h"
#include "gp2x/Gp2xDisplayState.h"
#include "gp2x/Gp2xHardware.h"
#include "gp2x/Gp2xRegisters.h"

namespace {

constexpr std::uint8_t kIdentity[24] = {'G', 'P', '2', 'X', '-', 'F', '2', '0', '0', '-', '0', '1',
                                        '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D'};

class Gp2xIdentity : public testing::Test {
protected:
    void SetUp() override {
        handle_ = OpenPhysicalMemory();
        g_gp2xDisplay.socRegisters = static_cast<volatile std::uint16_t*>(
            MapPhysicalMemory(handle_, kGp2xSocRegisterAddress, kGp2xSocRegisterBytes));
        ASSERT_NE(g_gp2xDisplay.socRegisters, nullptr);
        // Filled with a non-zero byte so that a missing end mark would show as extra characters in
        // the string comparisons.
        std::memset(buffer_, 0x55, sizeof buffer_);
    }
    void TearDown() override {
        g_gp2xDisplay.socRegisters = nullptr;
        ClosePhysicalMemory(handle_);
        SimGp2xSetEeprom(kIdentity, 24);
    }
    // The controller is left switched off.
    static void ExpectControllerOff() {
        // Checked after the failed read as well as the complete one: stopping early must not skip
        // the switch-off.
        EXPECT_EQ(SimGp2xSocRegister(kI2cMode), 0);
        EXPECT_EQ(SimGp2xSocRegister(kI2cControl), 0x40);
    }

    int handle_ = -1;
    std::uint8_t buffer_[32];
};

TEST_F(Gp2xIdentity, AllBytesAnsweredGiveTheTwentyFourCharacters) {
    SimGp2xSetEeprom(kIdentity, 24);
    EXPECT_TRUE(ReadDeviceId(buffer_));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer_)), "GP2X-F200-0123456789ABCD");
    EXPECT_EQ(buffer_[25], 0x55) << "nothing is written past the end mark";
    ExpectControllerOff();
}

TEST_F(Gp2xIdentity, AnEepromThatStopsEarlyLeavesTheBytesItGave) {
    SimGp2xSetEeprom(kIdentity, 10);
    EXPECT_FALSE(ReadDeviceId(buffer_));
    // The end mark follows the tenth byte, so even a failed read leaves a proper string.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer_)), "GP2X-F200-");
    ExpectControllerOff();
}

TEST_F(Gp2xIdentity, UnmappedRegistersGiveNoIdentity) {
    g_gp2xDisplay.socRegisters = nullptr;
    EXPECT_FALSE(ReadDeviceId(buffer_));
    EXPECT_EQ(buffer_[0], 0);
}

}  // namespace
