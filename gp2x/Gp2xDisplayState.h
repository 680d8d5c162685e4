// The GP2X screen's hardware state, set by the screen start.
#pragma once

#include <cstdint>

struct Gp2xDisplayState {
    volatile std::uint16_t* socRegisters = nullptr;  // null while not mapped
    volatile std::uint32_t* blitterRegisters = nullptr;
};

extern Gp2xDisplayState g_gp2xDisplay;
