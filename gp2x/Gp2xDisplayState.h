// The GP2X screen's hardware state: the register maps, the framebuffers and
// what the start changed, for the clean-up to put back.
#pragma once

#include <cstdint>

#include "gp2x/Gp2xRegisters.h"

struct Gp2xDisplayState {
    volatile std::uint16_t* socRegisters = nullptr;  // null while not mapped
    volatile std::uint32_t* blitterRegisters = nullptr;
    std::uint32_t frontPagePhysical = kFirstPagePhysical;
    std::uint32_t backPagePhysical = kSecondPagePhysical;
    std::uint16_t savedEnables[2] = {};
    std::uint16_t* secondPageMapping = nullptr;
    bool started = false;  // the clean-up touches registers only after a start
};

extern Gp2xDisplayState g_gp2xDisplay;
