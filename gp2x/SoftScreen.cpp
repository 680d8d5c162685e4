// The GP2X's software screen over the display hardware: the two 320 x 240
// framebuffers are the front and back buffers and trade places at every
// frame; the depth buffer comes from the upper-memory pool. The global
// screen's destruction at process exit is the hardware's clean-up.
#include "handheld/SoftScreen.h"

#include <algorithm>
#include <cstdio>

#include "gp2x/Gp2xBlitter.h"
#include "gp2x/Gp2xHardwareScreen.h"
#include "handheld/ConsoleHardware.h"
#include "handheld/UpperMemory.h"
#include "softrender/SoftGl.h"

SoftScreen TheScreen;

namespace {

constexpr std::int32_t kFramebufferWidth = 320;
constexpr std::int32_t kFramebufferHeight = 240;

}  // namespace

SoftScreen::~SoftScreen() {
    Close();
    Gp2xHardwareCleanup();
}

bool SoftScreen::Open(std::int32_t width, std::int32_t height, std::uint8_t turned) {
    Close();
    if (width != kFramebufferWidth || height != kFramebufferHeight) {
        std::printf("SoftScreen: the GP2X screen is %d x %d, not %d x %d\n", kFramebufferWidth,
                    kFramebufferHeight, width, height);
        return false;
    }
    TakeSize(width, height, turned);
    Gp2xPages pages;
    if (!Gp2xHardwareStart(pages)) return false;
    framebuffer = pages.front;
    backBuffer = pages.back;
    depth = static_cast<std::int16_t*>(UpperMalloc(std::size_t(pixelCount) * 2));
    if (depth == nullptr) {
        std::printf("Out of memory\n");
        Close();
        return false;
    }
    BindBuffers();
    return true;
}

// The framebuffer mappings stay; only the depth buffer goes back to the pool.
void SoftScreen::Close() {
    if (depth != nullptr) UpperFree(depth);
    depth = nullptr;
    framebuffer = nullptr;
    backBuffer = nullptr;
    SetTarget(nullptr, 0, 0);
}

// The frame just drawn goes on display at the vertical sync; drawing goes on
// in the other page, which still holds the frame before last.
void SoftScreen::Present() {
    if (!IsOpen()) return;
    FlipPages(framebuffer, backBuffer);
    FramebufferWritten();
    SetTarget(nullptr, 0, 0);
    SoftGl::SetBuffers(backBuffer, depth);
    pixelWrite = &SoftScreen::WritePixel;
    blendAmount = 0;
}

void SoftScreen::Clear() {
    SetTarget(nullptr, 0, 0);
    if (backBuffer == nullptr) return;
    if (clearColour == 0) {
        BlitterClearScreen();
        return;
    }
    std::fill_n(backBuffer, std::size_t(backWidth) * backHeight, clearColour);
}

// Unblended fills of the back framebuffer go to the blitter; blended ones
// and fills of another target are the processor's.
void SoftScreen::FillRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                          std::uint16_t colour) {
    if (blendAmount != 0 || target != backBuffer || target == nullptr) {
        FillInSoftware(x, y, width, height, colour);
        return;
    }
    const TargetRect area = FillArea(x, y, width, height);
    if (area.IsEmpty()) return;
    BlitterFillRect(static_cast<int>(area.left), static_cast<int>(area.top),
                    static_cast<int>(area.right - area.left), static_cast<int>(area.bottom - area.top),
                    colour);
}
