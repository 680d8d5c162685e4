// Fixed-seed random numbers and tileable gradient noise.
#include "tools/assets/Random.h"

#include <algorithm>
#include <cmath>

namespace assets {

// Turns a seed into repeatable numbers and layers wrapping noise on top. A gradient lookup hashes
// the wrapped lattice point into a generator used once, TileNoise blends the four gradients around
// a sample, and FractalNoise sums such samples at doubling frequency and halving amplitude. The
// noise objects never change after construction, so samples may be taken in any order, whereas
// each draw from Random advances its state.
std::uint64_t Random::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps 24 bits, which a float holds exactly, so the largest result is just under 1 and never
// rounds up to it.
float Random::Unit() { return float(Next() >> 40) / float(1ull << 24); }

TileNoise::TileNoise(std::uint64_t seed, int periodX, int periodY)
    : seed_(seed), periodX_(periodX), periodY_(periodY) {}

// A unit gradient at a lattice point, from a hash of its wrapped coordinates.
Point TileNoise::Gradient(int x, int y) const {
    // % keeps the sign of its left operand, so the period is added and reduced again: -1 with
    // period 8 gives 7.
    x = ((x % periodX_) + periodX_) % periodX_;
    y = ((y % periodY_) + periodY_) % periodY_;
    Random r(seed_ ^ (std::uint64_t(x) * 0x632BE59BD9B4E019ull) ^ (std::uint64_t(y) * 0x85157AF5ull));
    const float a = r.Unit() * 6.2831853f;
    return {std::cos(a), std::sin(a)};
}

float TileNoise::At(float x, float y) const {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const float ux = x - fx, uy = y - fy;
    auto dot = [&](int cx, int cy) {
        const Point g = Gradient(ix + cx, iy + cy);
        return g.x * (ux - float(cx)) + g.y * (uy - float(cy));
    };
    // This fade curve has zero slope and curvature at 0 and 1, which hides the cell borders.
    const float tx = ux * ux * ux * (ux * (ux * 6 - 15) + 10);
    const float ty = uy * uy * uy * (uy * (uy * 6 - 15) + 10);
    const float top = dot(0, 0) + (dot(1, 0) - dot(0, 0)) * tx;
    const float bottom = dot(0, 1) + (dot(1, 1) - dot(0, 1)) * tx;
    return std::clamp(0.5f + 0.75f * (top + (bottom - top) * ty), 0.0f, 1.0f);
}

FractalNoise::FractalNoise(std::uint64_t seed, int cellsX, int cellsY, int octaves, float width, float height)
    : seed_(seed), cellsX_(cellsX), cellsY_(cellsY), octaves_(octaves), width_(width), height_(height) {}

float FractalNoise::At(float px, float py) const {
    float sum = 0, weight = 0, amplitude = 1;
    int cx = cellsX_, cy = cellsY_;
    for (int o = 0; o < octaves_; ++o) {
        // The period equals this octave's cell count, so px = width_ lands on a multiple of it and
        // every octave wraps at the same edge.
        const TileNoise noise(seed_ + std::uint64_t(o) * 7919, cx, cy);
        sum += amplitude * noise.At(px * float(cx) / width_, py * float(cy) / height_);
        weight += amplitude;
        amplitude *= 0.5f;
        cx *= 2;
        cy *= 2;
    }
    return sum / weight;
}

}  // namespace assets
