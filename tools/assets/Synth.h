// Sound synthesis building blocks.
// Band-limited oscillators, filters, envelopes, fixed-seed noise, and the conversion to 16-bit
// samples.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assets/Random.h"

namespace assets {

enum class Wave { Sine, Triangle, Saw, Square, Pulse25 };

// A phase-accumulating oscillator; saw and pulse edges are smoothed (PolyBLEP) against aliasing.
class Oscillator {
public:
    explicit Oscillator(Wave wave, double phase = 0) : wave_(wave), phase_(phase) {}
    // One sample at frequency hz for a rate of `rate` samples per second.
    double Next(double hz, double rate);

private:
    Wave wave_;
    double phase_;
};

// White noise in -1..1 from a fixed seed.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : random_(seed) {}
    double Next() { return double(random_.Unit()) * 2 - 1; }

private:
    Random random_;
};

// Resonant state-variable filter (trapezoidal); cutoff may change every sample.
class Filter {
public:
    struct Out {
        double low, band, high;
    };
    Out Next(double in, double cutoffHz, double resonance, double rate);

private:
    double ic1_ = 0, ic2_ = 0;
};

// First-order low-pass smoothing.
class OnePole {
public:
    double Next(double in, double cutoffHz, double rate);

private:
    double state_ = 0;
};

// Attack, decay to sustain, release after the note's length; all in seconds.
struct Adsr {
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;
    double At(double t, double length) const;
};

double MidiToHz(double note);

// Scales the samples so the largest magnitude is `peak` (of full scale 1.0).
void Normalise(std::vector<float>& samples, float peak);
std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples);

}  // namespace assets
