/*
 * Draws into the back page by programming the SoC's blitter, and swaps the two display pages.
 * Fills and copies are clipped to the 320 x 240 screen, then their registers are written, and
 * RunBlitterOperation comes last. WriteDestination takes the back page's address from
 * g_gp2xDisplay each time, so drawing after FlipPages goes to the other page. The physical
 * addresses there and the caller's two buffer pointers must be swapped together.
 */
#include "gp2x/Gp2xBlitter.h"

#include <utility>

#include "gp2x/Gp2xDisplayState.h"
#include "gp2x/Gp2xHardware.h"
#include "gp2x/Gp2xHardwareScreen.h"

namespace {

constexpr long kSyncPollLimit = 10000000;
constexpr std::int64_t kScreenWidth = 320;
constexpr std::int64_t kScreenHeight = 240;

std::uint16_t Status() { return ReadHardware16(g_gp2xDisplay.socRegisters, kStatus); }
void Soc(std::uint32_t offset, std::uint16_t value) { WriteHardware16(g_gp2xDisplay.socRegisters, offset, value); }
void Blit(std::uint32_t offset, std::uint32_t value) {
    WriteHardware32(g_gp2xDisplay.blitterRegisters, offset, value);
}

// Polls until the sync bit has the wanted state; the limit keeps a bit that never changes from
// hanging the program.
bool WaitStatus(bool raised) {
    for (long i = 0; i < kSyncPollLimit; ++i)
        if (((Status() & kVerticalSync) != 0) == raised) return true;
    return false;
}

// 64-bit fields, so that sums of the callers' int values cannot overflow while clipping.
struct Rect {
    std::int64_t x, y, width, height;
};

// Clipped to the screen; the shift of its corner is added to (dx, dy).
bool ClipToScreen(Rect& r, std::int64_t& dx, std::int64_t& dy) {
    // With x = -5 and width 20, the width becomes 15, dx grows by 5 and x becomes 0. x is cleared
    // last because the other two steps use it.
    if (r.x < 0) r.width += r.x, dx -= r.x, r.x = 0;
    if (r.y < 0) r.height += r.y, dy -= r.y, r.y = 0;
    if (r.x + r.width > kScreenWidth) r.width = kScreenWidth - r.x;
    if (r.y + r.height > kScreenHeight) r.height = kScreenHeight - r.y;
    return r.width > 0 && r.height > 0;
}

void WriteDestination(const Rect& r) {
    const std::uint32_t address =
        g_gp2xDisplay.backPagePhysical + static_cast<std::uint32_t>(r.y * kPagePitch + r.x * 2);
    // The address is cut to a whole 32-bit word, and bit 0x10 selects the word's second pixel: x =
    // 3 is byte 6, so word 4 with the bit set.
    Blit(kBlitDestAddress, address & ~3u);
    Blit(kBlitDestControl, 0x20u | ((r.x & 1) != 0 ? 0x10u : 0u));
    Blit(kBlitDestPitch, kPagePitch);
    Blit(kBlitSize, static_cast<std::uint32_t>(r.width) | static_cast<std::uint32_t>(r.height) << 16);
}

void Copy(const BlitterSource& source, int sourceX, int sourceY, int x, int y, int width, int height,
          std::uint32_t control) {
    Rect r{x, y, width, height};
    std::int64_t sx = sourceX, sy = sourceY;
    if (!ClipToScreen(r, sx, sy) || sx < 0 || sy < 0) return;
    // Byte range of the source, end being just past the last pixel. With pitch 64, an 8 x 3 copy
    // from (4, 2) runs from 136 to 280. If that passes the source's size, nothing is drawn.
    const std::int64_t first = sy * source.pitch + sx * 2;
    const std::int64_t end = (sy + r.height - 1) * source.pitch + (sx + r.width) * 2;
    if (end > source.bytes) return;
    WriteDestination(r);
    // The second-pixel bit follows the first pixel's address: in a sprite of
    // odd width every other row starts in the middle of a word.
    const std::uint32_t firstAddress = static_cast<std::uint32_t>(source.physical + first);
    Blit(kBlitSourceAddress, firstAddress & ~3u);
    Blit(kBlitSourcePitch, source.pitch);
    Blit(kBlitSourceControl, 0x1A0u | ((firstAddress & 2u) != 0 ? 0x10u : 0u));
    Blit(kBlitPatternControl, 0);
    Blit(kBlitControl, control);
    RunBlitterOperation();
}

}  // namespace

// Waits for the bit to drop and then to rise, so a call made during a sync waits for the start of
// the next one. False if either wait runs out.
bool WaitVerticalSync() { return WaitStatus(false) && WaitStatus(true); }

void FlipPages(std::uint16_t*& frontBuffer, std::uint16_t*& backBuffer) {
    std::swap(g_gp2xDisplay.frontPagePhysical, g_gp2xDisplay.backPagePhysical);
    std::swap(frontBuffer, backBuffer);
    // Drawing into the page about to be shown must finish first. The display address is then
    // changed at the start of a sync, or after the wait has run out, as its result is not used.
    WaitBlitterIdle();
    WaitVerticalSync();
    const std::uint32_t front = g_gp2xDisplay.frontPagePhysical;
    // The registers take 16 bits each, so 0x03101000 is written as 0x1000 and 0x0310.
    Soc(kDisplayLow1, static_cast<std::uint16_t>(front));
    Soc(kDisplayHigh1, static_cast<std::uint16_t>(front >> 16));
    Soc(kDisplayLow2, static_cast<std::uint16_t>(front));
    Soc(kDisplayHigh2, static_cast<std::uint16_t>(front >> 16));
}

void ShowFirstPage(std::uint16_t*& frontBuffer, std::uint16_t*& backBuffer) {
    // Flips only when the other page is in front, so a repeated call does nothing.
    if (g_gp2xDisplay.frontPagePhysical != kFirstPagePhysical) FlipPages(frontBuffer, backBuffer);
}

void BlitterClearScreen() {
    WriteDestination({0, 0, kScreenWidth, kScreenHeight});
    Blit(kBlitPatternControl, 0x30);
    Blit(kBlitForeground, 0);
    Blit(kBlitBackground, 0);
    Blit(kBlitControl, 0x3F0);
    RunBlitterOperation();
}

void BlitterFillRect(int x, int y, int width, int height, std::uint32_t colour) {
    Rect r{x, y, width, height};
    // ClipToScreen needs somewhere to add the corner's shift; a plain fill has no source and
    // ignores it.
    std::int64_t dx = 0, dy = 0;
    if (!ClipToScreen(r, dx, dy)) return;
    WriteDestination(r);
    Blit(kBlitSourceControl, 0);
    Blit(kBlitPatternControl, 0x30);
    Blit(kBlitForeground, colour & 0xFFFF);
    Blit(kBlitBackground, colour & 0xFFFF);
    Blit(kBlitControl, 0x7F0);
    RunBlitterOperation();
}

void BlitterCopy(const BlitterSource& source, int sourceX, int sourceY, int x, int y, int width, int height) {
    Copy(source, sourceX, sourceY, x, y, width, height, 0x7CC);
}

void BlitterCopyKeyed(const BlitterSource& source, int sourceX, int sourceY, int x, int y, int width, int height,
                      std::uint16_t key) {
    // The key colour goes in the upper 16 bits of the control word: 0xF81F gives 0xF81F0FCC.
    Copy(source, sourceX, sourceY, x, y, width, height, 0xFCCu + std::uint32_t{key} * 65536u);
}
