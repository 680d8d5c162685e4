// The Wiz's panel on a desktop: each frame written to the framebuffer is
// turned back upright and shown (PanelWindowSim.cpp).
#include "consolesim/ConsoleSim.h"
#include "consolesim/PanelPicture.h"
#include "handheld/ConsoleHardware.h"
#include "handheld/wiz/WizRegisters.h"

namespace {

std::uint16_t g_upright[kPanelPixels];

// The panel in portrait scan holds the picture turned: picture column x is
// framebuffer row 319 - x.
void TurnUpright(const std::uint16_t* framebuffer) {
    if (SimPanelDirection() != kPanelPortrait) {
        std::copy(framebuffer, framebuffer + kPanelPixels, g_upright);
        return;
    }
    for (std::int32_t y = 0; y < kPanelHeight; ++y) {
        for (std::int32_t x = 0; x < kPanelWidth; ++x) {
            g_upright[y * kPanelWidth + x] = framebuffer[(kPanelWidth - 1 - x) * kPanelHeight + y];
        }
    }
}

}  // namespace

void FramebufferWritten() {
    if (!SimFramebufferMapped()) return;
    TurnUpright(SimFramebufferPixels());
    SimShowPanelPicture(g_upright);
}
