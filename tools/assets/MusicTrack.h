// A small sequencer: instruments, notes and drum hits placed in beats.
// Rendered to stereo PCM as a seamless loop (what sounds past the end is folded back onto the
// start) and encoded to MP3 with lame.
#pragma once

#include <string>
#include <vector>

#include "tools/assets/AssetOutput.h"
#include "tools/assets/Synth.h"

namespace assets {

struct Instrument {
    Wave wave = Wave::Saw;
    Wave wave2 = Wave::Saw;  // a second oscillator, detuned
    double detuneCents = 0;
    double mix2 = 0;         // 0: the second oscillator is silent
    Adsr amp;
    double cutoff = 4000, cutoffEnv = 0, filterDecay = 0.2, resonance = 0.2;
    double volume = 0.3, pan = 0;
    double vibrato = 0;      // semitones
    double echo = 0;         // share sent to the tempo-synced echo
};

enum class Drum { Kick, Snare, ClosedHat, OpenHat, Clap, Tom, Crash };

class MusicTrack {
public:
    MusicTrack(double bpm, double beats) : bpm_(bpm), beats_(beats) {}

    int AddInstrument(const Instrument& instrument);
    void Note(int instrument, double beat, double lengthBeats, double midi, double velocity = 1);
    void Hit(Drum drum, double beat, double velocity = 1);

    // Space-separated steps from startBeat, each stepBeats long: a note name ("C4", "F#3",
    // "Bb2"), "." for a rest or "-" to hold the previous note one step longer.
    void Melody(int instrument, double startBeat, double stepBeats, const std::string& steps, double velocity = 1);
    // One character a step: 'x' a hit, 'o' a soft hit, anything else a rest.
    void Beat(Drum drum, double startBeat, double stepBeats, const std::string& steps, double velocity = 1);
    // The notes of a chord, all held together.
    void Chord(int instrument, double beat, double lengthBeats, const std::vector<std::string>& notes,
               double velocity = 1);

    double Seconds() const { return beats_ * 60 / bpm_; }
    // Interleaved stereo at `rate`; loop: the last sounds fold onto the start.
    std::vector<float> Render(int rate, bool loop) const;

private:
    struct Event {
        int instrument;  // -1: a drum
        Drum drum;
        double beat, length, midi, velocity;
    };
    // Into out, and into send as much as the instrument's echo share.
    void RenderNote(const Event& e, std::size_t index, int rate, std::vector<float>& out, std::vector<float>& send,
                    bool loop) const;
    void RenderDrum(const Event& e, std::size_t index, int rate, std::vector<float>& out, bool loop) const;

    double bpm_, beats_;
    std::vector<Instrument> instruments_;
    std::vector<Event> events_;
};

// MIDI number of a note name such as "C4" (60), "F#3" or "Bb2"; -1 when it is not one.
int NoteNumber(const std::string& name);

// Writes the stereo samples to a temporary WAV beside `relative` and encodes it with lame at
// 128 kbit/s CBR; the temporary file is removed.
void WriteMp3(AssetOutput& out, const std::string& relative, const std::vector<float>& stereo, int rate,
              const std::string& lame);

}  // namespace assets
