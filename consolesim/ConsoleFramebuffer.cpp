// The framebuffer on a desktop: a 153,600-byte block that records the panel
// direction the program asked for.
#include "consolesim/ConsoleSim.h"
#include "consolesim/SimFaults.h"
#include "handheld/ConsoleHardware.h"
#include "handheld/wiz/WizRegisters.h"

namespace {

// The calls build on one another: opening must succeed before a direction is accepted or the block
// is mapped, and closing undoes both states. Pixels are written straight into the one static
// array, which a test reads through SimFramebufferPixels.
std::uint16_t g_pixels[kPanelPixels];
bool g_open = false;
bool g_mapped = false;
std::uint32_t g_direction = kPanelLandscape;

}  // namespace

bool OpenFramebufferDevice() {
    if (SimStepFails(SimDeviceStep::FramebufferOpen)) return false;
    g_open = true;
    return true;
}

bool SetPanelDirection(std::uint32_t direction) {
    if (!g_open) return false;
    g_direction = direction;
    return true;
}

std::uint16_t* MapFramebuffer() {
    if (!g_open || SimStepFails(SimDeviceStep::FramebufferMap)) return nullptr;
    g_mapped = true;
    return g_pixels;
}

void CloseFramebufferDevice() {
    // The pixels and the direction are left alone, so both can still be inspected after the
    // program has closed the device.
    g_mapped = false;
    g_open = false;
}

const std::uint16_t* SimFramebufferPixels() { return g_pixels; }

bool SimFramebufferMapped() { return g_mapped; }

std::uint32_t SimPanelDirection() { return g_direction; }
