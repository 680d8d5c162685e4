// A small sequencer rendered to stereo PCM and encoded with lame.
#include "tools/assets/MusicTrack.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "tools/assets/WavWriter.h"

namespace assets {

namespace {

// Turns a list of notes and drum hits, timed in beats, into interleaved stereo samples and then
// into an MP3. Melody, Beat and Chord reduce to Note and Hit, which append events; nothing sounds
// until Render walks that list. Each event carries its own beat, so the order of adding does not
// affect timing. RenderNote and RenderDrum add into a shared dry buffer through Mix, and notes
// also feed a send buffer that Echo turns into the wet signal. An instrument must be added before
// a Render that uses its index. WriteMp3 is separate and takes finished samples.
constexpr double kPi = 3.14159265358979323846;

// Adds one stereo sample at frame `index`, wrapping onto the start for a loop.
void Mix(std::vector<float>& out, std::size_t frames, std::size_t index, bool loop, double left, double right) {
    // The modulo lets a note longer than the loop wrap more than once; without looping, frames
    // past the buffer are dropped by the check below.
    if (loop) index %= frames;
    if (2 * index + 1 >= out.size()) return;
    out[2 * index] += float(left);
    out[2 * index + 1] += float(right);
}

// Ping-pong echo; over a loop the buffer is run twice so the echoes of the end reach the start.
std::vector<float> Echo(const std::vector<float>& send, std::size_t delay, double feedback, bool loop) {
    const std::size_t n = send.size() / 2;
    std::vector<float> wet(send.size(), 0.0f);
    // A delay of zero or of the whole buffer gives silence. The check also keeps i + n - delay
    // from going below zero.
    if (delay == 0 || delay >= n) return wet;
    // The second pass overwrites rather than adds, so nothing doubles; it differs only in that wet
    // already holds the echoes of the end when the first frames read them.
    for (int pass = 0; pass < (loop ? 2 : 1); ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            if (i < delay && !loop) continue;
            const std::size_t j = (i + n - delay) % n;
            const double in = 0.5 * (send[2 * j] + send[2 * j + 1]);
            // The mono input enters on the left and each repeat swaps sides. With feedback 0.4, an
            // impulse of 1 on both channels gives left 1 after one delay, right 0.4 after two,
            // left 0.16 after three.
            wet[2 * i] = float(in + feedback * wet[2 * j + 1]);
            wet[2 * i + 1] = float(feedback * wet[2 * j]);
        }
    return wet;
}

// Wraps a string in single quotes for a POSIX shell. A quote inside closes the string, adds an
// escaped quote and reopens it: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace

int NoteNumber(const std::string& name) {
    static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
    // Semitones above C, so the octave changes at C and not at A. "Bb2" gives 11 - 1 + 12 * 3 =
    // 46.
    int note = kSteps[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') ++note, ++i;
    else if (name[i] == 'b') --note, ++i;
    // Exactly one octave digit must remain. The length test comes first, so "C#" is rejected
    // before name[i] is compared.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return -1;
    return note + 12 * (name[i] - '0' + 1);
}

int MusicTrack::AddInstrument(const Instrument& instrument) {
    instruments_.push_back(instrument);
    return int(instruments_.size()) - 1;
}

void MusicTrack::Note(int instrument, double beat, double lengthBeats, double midi, double velocity) {
    // Drum::Kick is only a filler here; an instrument index of 0 or more marks the event as a
    // note.
    events_.push_back({instrument, Drum::Kick, beat, lengthBeats, midi, velocity});
}

void MusicTrack::Hit(Drum drum, double beat, double velocity) { events_.push_back({-1, drum, beat, 0, 0, velocity}); }

void MusicTrack::Melody(int instrument, double startBeat, double stepBeats, const std::string& steps, double velocity) {
    std::istringstream in(steps);
    std::string token;
    double beat = startBeat;
    // Points into events_, which may move when it grows, so it is taken again after every Note
    // call. From beat 0 with steps of 0.5, "C4 - . E4" gives C4 a length of 1 and starts E4 at
    // 1.5.
    Event* last = nullptr;
    while (in >> token) {
        if (token == "-") {
            if (last) last->length += stepBeats;
        } else if (token == ".") {
            last = nullptr;
        } else {
            const int midi = NoteNumber(token);
            if (midi >= 0) {
                Note(instrument, beat, stepBeats, midi, velocity);
                last = &events_.back();
            }
        }
        beat += stepBeats;
    }
}

void MusicTrack::Beat(Drum drum, double startBeat, double stepBeats, const std::string& steps, double velocity) {
    // Every character takes a step, so a space counts as a rest here, unlike in Melody.
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i] == 'x' || steps[i] == 'o')
            Hit(drum, startBeat + double(i) * stepBeats, velocity * (steps[i] == 'x' ? 1.0 : 0.55));
}

void MusicTrack::Chord(int instrument, double beat, double lengthBeats, const std::vector<std::string>& notes,
                       double velocity) {
    for (const std::string& n : notes) Note(instrument, beat, lengthBeats, NoteNumber(n), velocity);
}

void MusicTrack::RenderNote(const Event& e, std::size_t index, int rate, std::vector<float>& out,
                            std::vector<float>& send, bool loop) const {
    const Instrument& in = instruments_[std::size_t(e.instrument)];
    const double length = e.length * 60 / bpm_;
    // The release sounds after the held length, so a note outlasts its beats.
    const std::size_t count = std::size_t((length + in.amp.release) * rate);
    const std::size_t frames = std::size_t(std::llround(Seconds() * rate));
    Oscillator a(in.wave), b(in.wave2, 0.37);
    Filter filter;
    // Equal-power panning: the squares of both gains sum to 1. Pan -1 is left only, and 0 gives
    // about 0.707 on each side.
    const double left = std::cos((in.pan + 1) * kPi / 4), right = std::sin((in.pan + 1) * kPi / 4);
    const double detune = std::pow(2.0, in.detuneCents / 1200);
    for (std::size_t k = 0; k < count; ++k) {
        const double t = double(k) / rate;
        // The vibrato fades in over the first 0.3 s, so short notes stay nearly steady.
        const double vibrato = in.vibrato * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.3);
        const double hz = MidiToHz(e.midi + vibrato);
        double v = a.Next(hz, rate);
        if (in.mix2 > 0) v += in.mix2 * b.Next(hz * detune, rate);
        // Velocity scales the filter sweep as well as the loudness, so it changes the tone of a
        // note too.
        const double cutoff = in.cutoff + in.cutoffEnv * e.velocity * std::exp(-t / in.filterDecay);
        v = filter.Next(v, cutoff, in.resonance, rate).low * in.amp.At(t, length) * e.velocity * in.volume;
        Mix(out, frames, index + k, loop, v * left, v * right);
        // The send takes the signal before panning, so the echo ignores the instrument's pan.
        if (in.echo > 0) Mix(send, frames, index + k, loop, v * in.echo, v * in.echo);
    }
}

void MusicTrack::RenderDrum(const Event& e, std::size_t index, int rate, std::vector<float>& out, bool loop) const {
    const std::size_t frames = std::size_t(std::llround(Seconds() * rate));
    // Seeding from the start frame and drum kind makes every render repeat exactly, while hits at
    // different frames get different seeds.
    Noise noise(std::uint64_t(index) * 2654435761u + std::uint64_t(e.drum));
    Filter filter;
    double phase = 0;
    double seconds = 0.3, pan = 0;
    switch (e.drum) {
        case Drum::Kick: seconds = 0.45; break;
        case Drum::Snare: seconds = 0.3; pan = 0.05; break;
        case Drum::ClosedHat: seconds = 0.08; pan = 0.3; break;
        case Drum::OpenHat: seconds = 0.35; pan = 0.3; break;
        case Drum::Clap: seconds = 0.3; pan = -0.1; break;
        case Drum::Tom: seconds = 0.5; pan = -0.25; break;
        case Drum::Crash: seconds = 1.6; pan = -0.3; break;
    }
    const double left = std::cos((pan + 1) * kPi / 4), right = std::sin((pan + 1) * kPi / 4);
    const std::size_t count = std::size_t(seconds * rate);
    for (std::size_t k = 0; k < count; ++k) {
        const double t = double(k) / rate;
        const double n = noise.Next();
        double v = 0;
        switch (e.drum) {
            case Drum::Kick: {
                // Phase is summed in cycles because the pitch falls, from 155 Hz towards 45 Hz;
                // computing it from t alone would bend the sweep.
                phase += (45 + 110 * std::exp(-t / 0.03)) / rate;
                v = std::sin(2 * kPi * phase) * std::exp(-t / 0.16) + n * 0.3 * std::exp(-t / 0.002);
                break;
            }
            case Drum::Tom: {
                phase += (85 + 60 * std::exp(-t / 0.08)) / rate;
                v = std::sin(2 * kPi * phase) * std::exp(-t / 0.18);
                break;
            }
            case Drum::Snare: {
                phase += 190.0 / rate;
                const double body = std::sin(2 * kPi * phase) * std::exp(-t / 0.03);
                v = 0.6 * body + filter.Next(n, 3500, 0.1, rate).high * std::exp(-t / 0.07);
                break;
            }
            case Drum::Clap: {
                // The envelope restarts at 0, 8, 16 and 24 ms like several hands, then from 25 ms
                // decays once, more slowly.
                const double bursts = t < 0.025 ? std::exp(-std::fmod(t, 0.008) / 0.002) : std::exp(-(t - 0.025) / 0.08);
                v = filter.Next(n, 1400, 0.4, rate).band * bursts * 1.6;
                break;
            }
            case Drum::ClosedHat: v = filter.Next(n, 7500, 0.2, rate).high * std::exp(-t / 0.018) * 0.6; break;
            case Drum::OpenHat: v = filter.Next(n, 7000, 0.2, rate).high * std::exp(-t / 0.12) * 0.5; break;
            case Drum::Crash: v = filter.Next(n, 5000, 0.1, rate).high * std::exp(-t / 0.5) * 0.45; break;
        }
        v *= e.velocity * 0.5;
        Mix(out, frames, index + k, loop, v * left, v * right);
    }
}

std::vector<float> MusicTrack::Render(int rate, bool loop) const {
    const std::size_t frames = std::size_t(std::llround(Seconds() * rate));
    // A loop must keep its exact length to meet its own start; a single play gets two more seconds
    // for releases and echoes.
    const std::size_t size = loop ? frames : frames + std::size_t(rate) * 2;
    std::vector<float> dry(size * 2, 0.0f), send(size * 2, 0.0f);
    for (const Event& e : events_) {
        // At 120 bpm and 44100 Hz, beat 3 starts at frame 66150.
        const std::size_t index = std::size_t(std::llround(e.beat * 60 / bpm_ * rate));
        if (e.instrument < 0) {
            RenderDrum(e, index, rate, dry, loop);
            continue;
        }
        RenderNote(e, index, rate, dry, send, loop);
    }
    // The echo delay is three quarters of a beat, 0.375 s at 120 bpm.
    const std::vector<float> wet = Echo(send, std::size_t(std::llround(0.75 * 60 / bpm_ * rate)), 0.4, loop);
    std::vector<float> mix(dry.size());
    // Headroom, then a gentle saturation that rounds off only the rare peaks.
    for (std::size_t i = 0; i < mix.size(); ++i) mix[i] = float(std::tanh(0.75 * double(dry[i] + 0.6f * wet[i])));
    // Whole frames are removed, and only while both channels are quiet; at least one frame stays.
    if (!loop) {
        // Trim the silent end of the tail.
        std::size_t last = mix.size();
        while (last > 2 && std::fabs(mix[last - 1]) < 1e-4f && std::fabs(mix[last - 2]) < 1e-4f) last -= 2;
        mix.resize(last);
    }
    return mix;
}

void WriteMp3(AssetOutput& out, const std::string& relative, const std::vector<float>& stereo, int rate,
              const std::string& lame) {
    const std::filesystem::path mp3 = out.Prepare(relative);
    std::filesystem::path wav = mp3;
    // Appended to the full name, so a.mp3 gives a.mp3.tmp.wav.
    wav += ".tmp.wav";
    // Below full scale after decoding, and low enough to leave the sound effects room (see
    // their levels in Sounds.cpp).
    std::vector<float> samples = stereo;
    Normalise(samples, 0.7f);
    if (!WriteWav(wav.string(), ToPcm16(samples), 2, rate)) {
        out.Fail("cannot write " + wav.string());
        return;
    }
    // Fixed settings, no tags that carry a date: the same samples give the same file.
    const std::string command = Quote(lame) + " --quiet --noreplaygain --cbr -b 128 -q 2 " + Quote(wav.string()) + " " +
                                Quote(mp3.string());
    // A failure does not return early, so the temporary WAV is still removed.
    if (std::system(command.c_str()) != 0) out.Fail("lame failed on " + relative);
    // With an error code, a failed removal is ignored instead of throwing.
    std::error_code error;
    std::filesystem::remove(wav, error);
}

}  // namespace assets
