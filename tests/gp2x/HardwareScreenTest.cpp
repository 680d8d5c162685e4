// The display hardware's start and clean-up on the stand-in's registers,
// blitter and framebuffers.
#include "gp2x/Gp2xHardwareScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Gp2xTestSupport.h"
#include "consolesim/gp2x/Gp2xSim.h"
#include "gp2x/Gp2xDisplayState.h"
#include "gp2x/Gp2xRegisters.h"
#include "gp2x/UpperMemoryPool.h"
#include "handheld/UpperMemory.h"

namespace {

using qvxtest::Capture;

std::uint16_t* Page(std::uint32_t physical) {
    return reinterpret_cast<std::uint16_t*>(SimGp2xUpperMemory() + (physical - 0x2000000u));
}

class Gp2xHardwareScreen : public testing::Test {
protected:
    void SetUp() override {
        qvxtest::UseScratchConsole();
        std::fill_n(Page(kFirstPagePhysical), 320 * 240, 0x1234);
        std::fill_n(Page(kSecondPagePhysical), 320 * 240, 0x5678);
    }
    void TearDown() override {
        SimGp2xSetBlitterStuck(false);
        SimGp2xFailMapAt(0);
        Gp2xHardwareCleanup();
        ReleaseUpperMemory();
    }
};

TEST_F(Gp2xHardwareScreen, TheStartShowsTheFirstPageAndClearsTheSecond) {
    Gp2xPages pages;
    const auto output = Capture([&] { ASSERT_TRUE(Gp2xHardwareStart(pages)); });
    EXPECT_NE(output.out.find("Got blitter at: "), std::string::npos);
    EXPECT_EQ(pages.front, Page(kFirstPagePhysical));
    EXPECT_EQ(pages.back, Page(kSecondPagePhysical));
    // Both register pairs must show the first page, 0x0310 and 0x1000 making 0x03101000.
    const struct {
        std::uint32_t offset;
        std::uint16_t value;
    } registers[] = {{kDisplayLow1, 0x1000}, {kDisplayLow2, 0x1000}, {kDisplayHigh1, 0x0310},
                     {kDisplayHigh2, 0x0310}, {kCpuPll, 0x5904},      {kEnableB, 0xFFFF}};
    for (const auto& r : registers) EXPECT_EQ(SimGp2xSocRegister(r.offset), r.value) << std::hex << r.offset;
    EXPECT_NE(SimGp2xSocRegister(kEnableA) & 0x0400, 0);
    EXPECT_TRUE(std::all_of(pages.back, pages.back + 320 * 240, [](std::uint16_t p) { return p == 0; }));
    // The page on show keeps its old picture; only the hidden one is cleared.
    EXPECT_TRUE(std::all_of(pages.front, pages.front + 320 * 240, [](std::uint16_t p) { return p == 0x1234; }));
    EXPECT_EQ(g_gp2xDisplay.frontPagePhysical, kFirstPagePhysical);
    EXPECT_EQ(g_gp2xDisplay.backPagePhysical, kSecondPagePhysical);

    const auto cleanup = Capture([] { Gp2xHardwareCleanup(); });
    EXPECT_EQ(cleanup.out, "Cleaning up...");
    EXPECT_EQ(cleanup.err, "");
    // The clean-up goes back to the 200 MHz value of the clock table below; the start had set the
    // one for 240 MHz.
    EXPECT_EQ(SimGp2xSocRegister(kCpuPll), 0x4904);
    EXPECT_EQ(SimGp2xSocRegister(kEnableB), 0);
    EXPECT_EQ(SimGp2xSocRegister(kEnableA) & 0x0400, 0);
    EXPECT_FALSE(UpperMemoryStarted());
    EXPECT_EQ(Capture([] { Gp2xHardwareCleanup(); }).out, "") << "a second clean-up does nothing";
}

TEST_F(Gp2xHardwareScreen, AFailedMappingFailsTheStartAndLeavesTheHardware) {
    // Each of the three mappings fails in turn. Silence from the clean-up shows that the start had
    // changed no register it would need to put back.
    for (const std::uint32_t address : {kGp2xSocRegisterAddress, kGp2xBlitterRegisterAddress, kFirstPagePhysical}) {
        SimGp2xFailMapAt(address);
        Gp2xPages pages;
        EXPECT_FALSE(Gp2xHardwareStart(pages)) << std::hex << address;
        EXPECT_EQ(pages.back, nullptr);
        EXPECT_EQ(Capture([] { Gp2xHardwareCleanup(); }).out, "") << "nothing to clean up";
        EXPECT_EQ(Page(kSecondPagePhysical)[0], 0x5678) << "nothing drawn";
    }
}

TEST_F(Gp2xHardwareScreen, AStuckBlitterFailsTheStartInsteadOfHanging) {
    // Here the mappings succeed and registers are changed before the start gives up, so unlike
    // after a failed mapping, the clean-up has work to do.
    SimGp2xSetBlitterStuck(true);
    Gp2xPages pages;
    EXPECT_FALSE(Gp2xHardwareStart(pages));
    SimGp2xSetBlitterStuck(false);
    const auto cleanup = Capture([] { Gp2xHardwareCleanup(); });
    EXPECT_EQ(cleanup.out, "Cleaning up...") << "the changed registers are put back";
    EXPECT_EQ(SimGp2xSocRegister(kCpuPll), 0x4904);
}

TEST(Gp2xCpuClock, TheDividerIsTruncated) {
    const struct {
        unsigned mhz;
        // The frequency shows in the high byte alone, 0x59, 0x49 or 0x64, while the low byte stays
        // 0x04.
        std::uint16_t value;
    } cases[] = {{240, 0x5904}, {200, 0x4904}, {266, 0x6404}};
    Gp2xPages pages;
    qvxtest::UseScratchConsole();
    ASSERT_TRUE(Gp2xHardwareStart(pages));
    for (const auto& c : cases) {
        SetCpuClock(c.mhz);
        EXPECT_EQ(SimGp2xSocRegister(kCpuPll), c.value) << c.mhz;
    }
    Gp2xHardwareCleanup();
}

}  // namespace
