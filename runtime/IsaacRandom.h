// The ISAAC random generator behind the random commands, with its own seeding.
#pragma once

#include <cstdint>

// The complete generator state; zero until the first seeding.
struct IsaacState {
    std::uint32_t count;         // results left; set to 256 by seeding, not used by the draw
    std::uint32_t results[256];  // the output of the last generation pass
    std::uint32_t memory[256];   // the internal state words
    std::uint32_t accumulator;
    std::uint32_t previous;      // the last result of the last pass
    std::uint32_t counter;       // the number of passes run
};

// The one generator state of the program; used by the main thread only.
extern IsaacState RandomState;

// Resets RandomState and seeds it from the 32-bit seed; the same seed always
// gives the same sequence.
void SeedIsaac(std::uint32_t seed);

// Runs one whole generation pass and returns the first word of its results.
std::uint32_t NextIsaacValue();
