// Fixed-seed random numbers and tileable gradient noise: every asset is the same on every run.
#pragma once

#include <cstdint>

#include "tools/assets/Mask.h"

namespace assets {

// SplitMix64: small, fast and the same everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    // Uniform in [0, 1).
    float Unit();
    // Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    int Below(int n) { return int(Next() % std::uint64_t(n)); }

private:
    std::uint64_t state_;
};

// Gradient noise on a lattice that wraps after periodX x periodY cells, so noise sampled over
// a picture of periodX * cell by periodY * cell pixels tiles seamlessly.
class TileNoise {
public:
    TileNoise(std::uint64_t seed, int periodX, int periodY);
    // x, y in lattice cells; result in 0..1.
    float At(float x, float y) const;

private:
    Point Gradient(int x, int y) const;
    std::uint64_t seed_;
    int periodX_, periodY_;
};

// Sum of octaves of TileNoise over a width x height picture whose first octave has
// cellsX x cellsY cells; every octave doubles the cell count. Result roughly 0..1.
class FractalNoise {
public:
    FractalNoise(std::uint64_t seed, int cellsX, int cellsY, int octaves, float width, float height);
    float At(float px, float py) const;

private:
    std::uint64_t seed_;
    int cellsX_, cellsY_, octaves_;
    float width_, height_;
};

}  // namespace assets
