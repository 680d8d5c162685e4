// A scripted stand-in for the runtime's random generator, linked in place of
// the ISAAC generator by the test program that checks the order of the game's
// draws: every draw takes the next scripted raw value, which RandomInteger(n)
// reduces modulo n + 1 as usual; a draw beyond the script gives 0.
#pragma once

#include <cstdint>
#include <vector>

namespace scriptedrandom {

void Script(std::vector<std::uint32_t> values);
// The scripted values not drawn yet.
std::size_t Remaining();
// The draws made beyond the script since it was set.
std::size_t Overruns();

}  // namespace scriptedrandom
