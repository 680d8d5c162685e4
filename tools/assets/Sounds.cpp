// The ten sound effects: 16-bit mono PCM at 22050 Hz, each normalised to its own level.
// The levels leave headroom for the loudest moment of play at the default volumes (sounds at
// 1, music at 0.4): the music (peaks of 0.7 x 0.4), the rotor, a hit on the helicopter (the
// hit sound and two explosions started together) and the four shots that can sound at once
// stay below full scale, which the mixers of both platforms would clip.
#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/assets/AssetGroups.h"
#include "tools/assets/MusicTrack.h"
#include "tools/assets/Synth.h"

namespace assets {

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// `seconds` of samples from f(t); the last 2 ms fade to silence so nothing clicks at the end.
std::vector<float> Synthesise(double seconds, const std::function<double(double t)>& f) {
    const std::size_t n = std::size_t(seconds * kRate);
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double fade = std::min(1.0, (seconds - t) / 0.002);
        out[i] = float(f(t) * fade);
    }
    return out;
}

std::vector<float> Click() {
    Oscillator tone(Wave::Sine);
    Noise noise(1);
    Filter filter;
    return Synthesise(0.03, [&](double t) {
        const double n = filter.Next(noise.Next(), 4000, 0.2, kRate).high;
        return tone.Next(1900, kRate) * std::exp(-t / 0.005) + n * std::exp(-t / 0.0015);
    });
}

std::vector<float> ClickLoud() {
    Oscillator low(Wave::Sine), high(Wave::Square);
    Noise noise(2);
    Filter filter;
    return Synthesise(0.06, [&](double t) {
        const double tone = low.Next(1000 - 2500 * t, kRate) + 0.35 * filter.Next(high.Next(1500, kRate), 3000, 0.1, kRate).low;
        return tone * std::exp(-t / 0.014) + noise.Next() * std::exp(-t / 0.002);
    });
}

// A rising fanfare that lands on a held major chord: C E G C, then C major with a sparkle.
std::vector<float> LevelDone() {
    MusicTrack jingle(150, 6);
    Instrument lead;
    lead.wave = Wave::Square;
    lead.wave2 = Wave::Saw;
    lead.mix2 = 0.5;
    lead.detuneCents = 8;
    lead.amp = {0.005, 0.25, 0.6, 0.35};
    lead.cutoff = 2200;
    lead.cutoffEnv = 3500;
    lead.filterDecay = 0.25;
    lead.vibrato = 0.12;
    lead.echo = 0.3;
    const int l = jingle.AddInstrument(lead);
    Instrument bass = lead;
    bass.wave = Wave::Triangle;
    bass.mix2 = 0;
    bass.cutoff = 900;
    bass.cutoffEnv = 0;
    bass.volume = 0.45;
    bass.vibrato = 0;
    const int b = jingle.AddInstrument(bass);
    jingle.Melody(l, 0, 0.5, "G4 C5 E5 G5 C6 - - -");
    jingle.Melody(l, 0, 0.5, ". . . . E5 - - -", 0.7);
    jingle.Melody(l, 0, 0.5, ". . . . G5 - - -", 0.6);
    jingle.Note(b, 0, 1, NoteNumber("C3"));
    jingle.Note(b, 1, 1, NoteNumber("G2"));
    jingle.Note(b, 2, 2, NoteNumber("C2"));
    jingle.Hit(Drum::Kick, 2);
    jingle.Hit(Drum::Crash, 2);
    jingle.Hit(Drum::Snare, 1.5, 0.6);
    jingle.Hit(Drum::Snare, 1.75, 0.8);
    jingle.Melody(l, 3.5, 0.25, "C7 G6 E6 C6", 0.25);
    const std::vector<float> stereo = jingle.Render(kRate, false);
    // 2.8 s, the echoes fading out over the last 0.4 s.
    const std::size_t n = std::min(stereo.size() / 2, std::size_t(2.8 * kRate));
    const std::size_t fade = std::size_t(0.4 * kRate);
    std::vector<float> mono(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float gain = i + fade > n ? float(n - i) / float(fade) : 1.0f;
        mono[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]) * gain;
    }
    return mono;
}

// A laser-like shot: a falling square sweep over a short noise burst and a thump.
std::vector<float> Fire() {
    Oscillator sweep(Wave::Square), thump(Wave::Sine);
    Noise noise(4);
    Filter tone, crack;
    return Synthesise(0.15, [&](double t) {
        const double hz = 300 + 1500 * std::exp(-t / 0.03);
        const double s = tone.Next(sweep.Next(hz, kRate), 2600, 0.3, kRate).low * std::exp(-t / 0.05);
        const double n = crack.Next(noise.Next(), 1800, 0.1, kRate).low * std::exp(-t / 0.015);
        return 0.6 * s + 0.7 * n + 0.8 * thump.Next(60 + 80 * std::exp(-t / 0.02), kRate) * std::exp(-t / 0.03);
    });
}

// A missile launch: noise swept up through a band-pass, swelling then fading.
std::vector<float> Missile() {
    Noise noise(5);
    Filter band;
    return Synthesise(0.8, [&](double t) {
        const double centre = 300 + 2200 * t / 0.8;
        const double env = std::min(1.0, t / 0.08) * std::exp(-t / 0.35);
        return band.Next(noise.Next(), centre, 0.7, kRate).band * env;
    });
}

// An alarm: two rising whoops of half a second.
std::vector<float> Siren() {
    Oscillator tone(Wave::Square), body(Wave::Sine);
    Filter soft;
    return Synthesise(1.0, [&](double t) {
        const double u = std::fmod(t, 0.5) / 0.5;
        const double hz = 620 + 560 * std::sin(u * kPi / 2);
        const double v = soft.Next(tone.Next(hz, kRate), 2400, 0.2, kRate).low + 0.6 * body.Next(hz, kRate);
        return v * std::min(1.0, t / 0.01);
    });
}

// The rotor loop: 1.2 s holding exactly twelve blade passes. The turbine tone completes a whole
// number of cycles, and the rumble's noise is filtered round the loop twice so that its
// filter state at the end equals the start: the loop restarts without a seam.
std::vector<float> Rotor() {
    constexpr std::size_t kLength = 26460, kPasses = 12, kPass = kLength / kPasses;
    Noise source(7);
    std::vector<double> noise(kLength);
    for (double& n : noise) n = source.Next();
    Filter rumbleFilter, slapFilter;
    std::vector<double> rumble(kLength), slap(kLength);
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < kLength; ++i) {
            rumble[i] = rumbleFilter.Next(noise[i], 180, 0.3, kRate).low;
            slap[i] = slapFilter.Next(noise[(i * 7 + 11) % kLength], 700, 0.5, kRate).band;
        }
    std::vector<float> out(kLength);
    for (std::size_t i = 0; i < kLength; ++i) {
        const double inPass = double(i % kPass) / kRate;
        const double whop = std::exp(-inPass / 0.022) * std::min(1.0, inPass / 0.003);
        const double t = double(i) / kRate;
        const double turbine = std::sin(2 * kPi * 1500.0 * t) * 0.05 + std::sin(2 * kPi * 3000.0 * t) * 0.02;
        const double beat = std::sin(2 * kPi * 50.0 * t) * whop;
        out[i] = float(rumble[i] * (0.35 + 1.2 * whop) + slap[i] * whop * 1.5 + beat * 0.6 + turbine);
    }
    return out;
}

// A new life: a quick rising arpeggio with a shimmer.
std::vector<float> NewLife() {
    Oscillator tone(Wave::Pulse25), shimmer(Wave::Sine);
    return Synthesise(0.5, [&](double t) {
        static const int kNotes[] = {72, 76, 79, 84, 88};
        const int step = std::min(4, int(t / 0.06));
        const double hz = MidiToHz(kNotes[step]);
        const double env = std::exp(-std::fmod(t, 0.06) / 0.05) * (step == 4 ? std::exp(-(t - 0.24) / 0.1) : 1.0);
        return 0.5 * tone.Next(hz, kRate) * env + 0.4 * shimmer.Next(hz * 2, kRate) * env;
    });
}

// A boom: low-passed noise whose cutoff falls, a sinking sub thump and early crackle.
std::vector<float> Explosion() {
    Noise noise(9), crackle(10);
    Filter body;
    Oscillator sub(Wave::Sine);
    return Synthesise(0.9, [&](double t) {
        const double cutoff = 150 + 3200 * std::exp(-t / 0.12);
        const double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.25);
        const double rumble = body.Next(noise.Next(), cutoff, 0.2, kRate).low * env * 1.8;
        const double thump = sub.Next(32 + 70 * std::exp(-t / 0.08), kRate) * std::exp(-t / 0.18);
        const double c = crackle.Next();
        const double pops = t < 0.45 && std::fabs(c) > 0.985 ? c * std::exp(-t / 0.2) : 0;
        return rumble + thump + pops;
    });
}

}  // namespace

void MakeSounds(AssetOutput& out) {
    struct Effect {
        const char* file;
        std::vector<float> (*make)();
        float peak;  // of full scale
    };
    const Effect effects[] = {{"Sound/Click.wav", Click, 0.4f},
                              {"Sound/ClickLoud.wav", ClickLoud, 0.5f},
                              {"Sound/Music_Level_Done.wav", LevelDone, 0.5f},
                              {"Sound/Fire1.wav", Fire, 0.07f},
                              {"Sound/Missle.wav", Missile, 0.15f},
                              {"Sound/Siren.wav", Siren, 0.14f},
                              {"Sound/Vornex.wav", Rotor, 0.09f},
                              {"Sound/NewLife.wav", NewLife, 0.2f},
                              {"Sound/Explosion.wav", Explosion, 0.14f}};
    for (const Effect& e : effects) {
        std::vector<float> samples = e.make();
        Normalise(samples, e.peak);
        out.Wave(e.file, ToPcm16(samples), kRate);
    }
}

}  // namespace assets
