/*
 * Brings the display hardware up and down through register writes. A start opens the pool, maps
 * the registers and pages, saves the enable registers and then drives the blitter; the clean-up
 * writes the saved values back. ClearBackPage only sets up its operation and leaves the run to
 * RunBlitterOperation. The register helpers go through the maps in g_gp2xDisplay, so the start
 * stores those before its first access.
 */
#include "gp2x/Gp2xHardwareScreen.h"

#include <cstdio>

#include "gp2x/Gp2xDisplayState.h"
#include "gp2x/Gp2xHardware.h"
#include "gp2x/UpperMemoryPool.h"
#include "handheld/UpperMemory.h"

namespace {

constexpr long kBlitterPollLimit = 10000000;
constexpr std::uint16_t kStartClock = 0x5904;  // 240 MHz
constexpr std::uint16_t kEndClock = 0x4904;    // 200 MHz

void Soc(std::uint32_t offset, std::uint16_t value) { WriteHardware16(g_gp2xDisplay.socRegisters, offset, value); }
std::uint16_t Soc(std::uint32_t offset) { return ReadHardware16(g_gp2xDisplay.socRegisters, offset); }
void Blit(std::uint32_t offset, std::uint32_t value) {
    WriteHardware32(g_gp2xDisplay.blitterRegisters, offset, value);
}

void* Map(std::uint32_t address, std::uint32_t bytes) {
    return MapPhysicalMemory(g_upperMemory.memFd, address, bytes);
}

// The operation that keeps the destination, run first after a start.
bool KeepDestinationOperation() {
    Blit(kBlitDestControl, 0x60);
    Blit(kBlitDestAddress, kFirstPagePhysical);
    Blit(kBlitSourceControl, 0x100);
    Blit(kBlitPatternControl, 0);
    Blit(kBlitSize, 0x00010008);
    Blit(kBlitControl, 0x3AA);
    Blit(kBlitRun, 1);
    return WaitBlitterIdle();
}

bool ClearBackPage() {
    Blit(kBlitDestAddress, g_gp2xDisplay.backPagePhysical);
    Blit(kBlitDestControl, 0x20);
    Blit(kBlitDestPitch, kPagePitch);
    Blit(kBlitPatternControl, 0x30);
    Blit(kBlitForeground, 0);
    Blit(kBlitBackground, 0);
    // Rows sit in the high half and pixels per row in the low half: 240 rows of 320.
    Blit(kBlitSize, 240u << 16 | 320u);
    Blit(kBlitControl, 0x3F0);
    return RunBlitterOperation();
}

}  // namespace

// The multiplier less 8 goes in the high byte: 200 MHz gives 600000000 / 7372800 = 81, and 81 - 8
// = 73 = 0x49, so 0x4904 is written, the same value as kEndClock. The product fits 32 bits up to
// 1431 MHz.
void SetCpuClock(unsigned megahertz) {
    const std::uint32_t m = megahertz * 3000000u / 7372800u;
    Soc(kCpuPll, static_cast<std::uint16_t>(((m - 8) % 256) * 256 + 0x04));
}

bool WaitBlitterIdle() {
    for (long i = 0; i < kBlitterPollLimit; ++i)
        if ((ReadHardware32(g_gp2xDisplay.blitterRegisters, kBlitRun) & kBlitBusy) == 0) return true;
    return false;
}

// Runs a small operation of its own and so overwrites the destination, pattern, colour, size and
// control registers; the next operation has to write the ones it needs again.
bool BlitterFlush() {
    if (!WaitBlitterIdle()) return false;
    Blit(kBlitDestControl, 0x60);
    Blit(kBlitDestAddress, kFirstPagePhysical);
    Blit(kBlitDestPitch, 4);
    Blit(kBlitSourceControl, 0x120);
    Blit(kBlitPatternControl, 0x30);
    Blit(kBlitForeground, 0xFFFFFFFFu);
    Blit(kBlitBackground, 0xFFFFFFFFu);
    Blit(kBlitSize, 0x00010020);
    Blit(kBlitControl, 0x7AA);
    Blit(kBlitRun, 1);
    return WaitBlitterIdle();
}

bool RunBlitterOperation() {
    if (!WaitBlitterIdle()) return false;
    Blit(kBlitRun, 1);
    return WaitBlitterIdle() && BlitterFlush();
}

bool Gp2xHardwareStart(Gp2xPages& pages) {
    pages = {};
    g_gp2xDisplay.started = false;
    InitUpperMemory();
    if (!UpperMemoryStarted()) return false;
    auto* soc = static_cast<volatile std::uint16_t*>(Map(kGp2xSocRegisterAddress, kGp2xSocRegisterBytes));
    auto* blitter = static_cast<volatile std::uint32_t*>(Map(kGp2xBlitterRegisterAddress, kGp2xBlitterRegisterBytes));
    auto* front = static_cast<std::uint16_t*>(Map(kFirstPagePhysical, kPageBytes));
    // Mapped once and reused, so a later start does not map the second page again.
    if (g_gp2xDisplay.secondPageMapping == nullptr)
        g_gp2xDisplay.secondPageMapping = static_cast<std::uint16_t*>(Map(kSecondPagePhysical, kPageBytes));
    if (soc == nullptr || blitter == nullptr || front == nullptr || g_gp2xDisplay.secondPageMapping == nullptr) {
        std::puts("Could not map the display hardware");
        return false;
    }
    g_gp2xDisplay.socRegisters = soc;
    g_gp2xDisplay.blitterRegisters = blitter;
    std::printf("Got blitter at: %p\n", static_cast<void*>(const_cast<std::uint32_t*>(blitter)));

    // Read before the writes below change them, since the clean-up restores these values.
    g_gp2xDisplay.savedEnables[0] = Soc(kEnableA);
    g_gp2xDisplay.savedEnables[1] = Soc(kEnableB);
    // Set before the first write, so that the clean-up restores the registers even when the
    // blitter then times out and the start fails.
    g_gp2xDisplay.started = true;
    Soc(kEnableB, 0xFFFF);
    Soc(kEnableA, Soc(kEnableA) | kEnableABit);
    Soc(kCpuPll, kStartClock);
    Soc(kDisplayLow1, kFirstPagePhysical & 0xFFFF);
    Soc(kDisplayLow2, Soc(kDisplayLow1));
    Soc(kDisplayHigh1, kFirstPagePhysical >> 16);
    Soc(kDisplayHigh2, Soc(kDisplayHigh1));
    g_gp2xDisplay.backPagePhysical = kSecondPagePhysical;
    g_gp2xDisplay.frontPagePhysical = kFirstPagePhysical;
    if (!KeepDestinationOperation() || !ClearBackPage()) {
        std::puts("The blitter does not finish");
        return false;
    }
    pages.front = front;
    pages.back = g_gp2xDisplay.secondPageMapping;
    return true;
}

void Gp2xHardwareCleanup() {
    if (!g_gp2xDisplay.started) return;
    g_gp2xDisplay.started = false;
    std::fputs("Cleaning up...", stdout);
    Soc(kEnableA, g_gp2xDisplay.savedEnables[0]);
    Soc(kEnableB, g_gp2xDisplay.savedEnables[1]);
    // The blitter may still be reading sprites from the pool, so it gets its time to finish before
    // the pool is released.
    WaitBlitterIdle();
    Soc(kCpuPll, kEndClock);
    ReleaseUpperMemory();
}
