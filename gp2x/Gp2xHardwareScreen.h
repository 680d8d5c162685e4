// The GP2X display hardware: the register maps, the CPU clock, the display
// address and the blitter's run protocol.
#pragma once

#include <cstdint>

struct Gp2xPages {
    std::uint16_t* front = nullptr;
    std::uint16_t* back = nullptr;
};

// Starts the pool, maps the registers and framebuffers, raises the CPU clock,
// shows the first framebuffer and clears the second. False (nothing written)
// when a mapping fails or the blitter does not finish.
bool Gp2xHardwareStart(Gp2xPages& pages);
// Puts back the enable registers and the 200 MHz clock and releases the
// pool; nothing unless a start completed. Prints "Cleaning up..." after one.
void Gp2xHardwareCleanup();

void SetCpuClock(unsigned megahertz);
// False when the blitter stays busy past the poll limit.
bool WaitBlitterIdle();
bool BlitterFlush();
// Runs the operation whose registers are written: wait, run, wait, flush.
bool RunBlitterOperation();
