// Sound synthesis building blocks.
#include "tools/assets/Synth.h"

#include <algorithm>
#include <cmath>

namespace assets {

namespace {

// Provides the pieces from which sounds are computed one sample at a time, plus the final scaling
// and conversion to 16 bits. Oscillators and filters carry state from call to call, so each voice
// needs its own and must call it once per sample, in order. The envelope depends only on the time
// passed in.
constexpr double kPi = 3.14159265358979323846;

// The correction that rounds off a step of the waveform at phase 0 (dt = phase step).
double PolyBlep(double t, double dt) {
    // Just after the step the correction rises from -1 to 0. At phase 0 a saw therefore gives -1 +
    // 1 = 0, the middle of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

double Oscillator::Next(double hz, double rate) {
    // At most half a cycle per sample, so the two correction zones cannot overlap and one
    // subtraction is enough to wrap the phase.
    const double dt = std::min(0.5, hz / rate);
    double v = 0;
    switch (wave_) {
        case Wave::Sine:
            v = std::sin(2 * kPi * phase_);
            break;
        case Wave::Saw:
            v = 2 * phase_ - 1 - PolyBlep(phase_, dt);
            break;
        case Wave::Triangle:
            v = 4 * std::fabs(phase_ - 0.5) - 1;
            break;
        case Wave::Square:
        case Wave::Pulse25: {
            const double duty = wave_ == Wave::Pulse25 ? 0.25 : 0.5;
            // The second correction shifts the phase so that the falling edge lands on 0: with
            // duty 0.25, phase 0.25 becomes 0. It is subtracted because that edge goes down.
            v = (phase_ < duty ? 1.0 : -1.0) + PolyBlep(phase_, dt) - PolyBlep(std::fmod(phase_ + 1 - duty, 1.0), dt);
            break;
        }
    }
    phase_ += dt;
    if (phase_ >= 1) phase_ -= 1;
    return v;
}

Filter::Out Filter::Next(double in, double cutoffHz, double resonance, double rate) {
    // The tangent shoots up near half the sample rate, so the cutoff stops at 0.45 of it.
    const double g = std::tan(kPi * std::clamp(cutoffHz, 10.0, rate * 0.45) / rate);
    // Limiting resonance to 0.98 keeps the damping k at 0.04 or more.
    const double k = 2 - 2 * std::clamp(resonance, 0.0, 0.98);
    const double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
    const double v3 = in - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    // Low, band and high come from the same step, and low + k * band + high adds up to the input.
    return {v2, v1, in - k * v1 - v2};
}

double OnePole::Next(double in, double cutoffHz, double rate) {
    const double a = 1 - std::exp(-2 * kPi * cutoffHz / rate);
    state_ += a * (in - state_);
    return state_;
}

double Adsr::At(double t, double length) const {
    auto held = [&](double u) {
        // With a zero attack or decay its test fails for u >= 0, so the division by zero is never
        // reached.
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1 - (1 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < 0) return 0;
    if (t < length) return held(t);
    const double r = t - length;
    // Release starts from the level reached at length, so a note cut off halfway through its
    // attack fades from 0.5 without a jump.
    return r < release ? held(length) * (1 - r / release) : 0;
}

double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

void Normalise(std::vector<float>& samples, float peak) {
    float most = 0;
    for (float s : samples) most = std::max(most, std::fabs(s));
    // Silence has no peak to scale by and is left unchanged.
    if (most <= 0) return;
    for (float& s : samples) s *= peak / most;
}

std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> out(samples.size());
    // Clamping first keeps the scaled value within ±32767, which fits 16 bits; louder samples are
    // clipped instead of wrapping round.
    for (std::size_t i = 0; i < samples.size(); ++i)
        out[i] = std::int16_t(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return out;
}

}  // namespace assets
