// The six music tracks, written as patterns for the sequencer.
// Short looping tunes of a whole number of bars (so the loop keeps time), rendered at
// 44.1 kHz and encoded to MP3.
#include <cstddef>
#include <vector>

#include "tools/assets/AssetGroups.h"
#include "tools/assets/MusicTrack.h"

namespace assets {

namespace {

// Composes the tunes in code and writes each one as an MP3. A tune function adds its instruments
// to a MusicTrack and keeps their indices, then goes through the bars, picks the bar's chord and
// layers drums, bass and, in some tunes, pads and arpeggios from pattern strings; the melody lines
// are laid over these. Positions are beats from the start of the track, so the order in which
// parts are added does not decide when they sound. MakeMusic runs the tune functions one after
// another and passes the rendered samples on for encoding.
constexpr int kRate = 44100;
constexpr double kBar = 4;    // beats
// Sixteen steps fill a bar, which is why the pattern strings and melody lines are written in
// sixteens.
constexpr double kStep = 0.25;  // a sixteenth

// The harmony of one bar or two: BassBar builds its notes on the root, while pads, stabs and
// arpeggios share the chord.
struct Harmony {
    const char* bass;                // root, low
    std::vector<std::string> chord;  // pad voicing
};

Instrument Bass(double cutoff, double resonance) {
    Instrument i;
    i.wave = Wave::Saw;
    i.wave2 = Wave::Square;
    i.mix2 = 0.5;
    // An octave down, since 1200 cents make an octave.
    i.detuneCents = -1200;
    i.amp = {0.003, 0.15, 0.6, 0.05};
    i.cutoff = cutoff;
    i.cutoffEnv = 1800;
    i.filterDecay = 0.12;
    i.resonance = resonance;
    i.volume = 0.42;
    return i;
}

Instrument Lead(Wave wave, double echo) {
    Instrument i;
    i.wave = wave;
    i.wave2 = Wave::Saw;
    i.mix2 = 0.5;
    // A few cents apart, two waves beat slowly against each other and sound wider than one.
    i.detuneCents = 7;
    i.amp = {0.004, 0.2, 0.7, 0.12};
    i.cutoff = 1800;
    i.cutoffEnv = 2600;
    i.filterDecay = 0.3;
    i.resonance = 0.25;
    i.volume = 0.2;
    i.pan = 0.1;
    i.vibrato = 0.15;
    i.echo = echo;
    return i;
}

// The volume is a parameter because a pad sounds whole chords, so its notes add up.
Instrument Pad(double volume) {
    Instrument i;
    i.wave = Wave::Saw;
    i.wave2 = Wave::Saw;
    i.mix2 = 1;
    i.detuneCents = 12;
    i.amp = {0.35, 0.5, 0.8, 0.6};
    i.cutoff = 1100;
    i.resonance = 0.1;
    i.volume = volume;
    i.pan = -0.15;
    i.echo = 0.2;
    return i;
}

Instrument Pluck(Wave wave, double pan) {
    Instrument i;
    i.wave = wave;
    i.amp = {0.002, 0.12, 0.25, 0.06};
    i.cutoff = 1500;
    i.cutoffEnv = 3000;
    i.filterDecay = 0.07;
    i.resonance = 0.3;
    i.volume = 0.14;
    i.pan = pan;
    i.echo = 0.4;
    return i;
}

Instrument Bell() {
    Instrument i;
    i.wave = Wave::Sine;
    i.wave2 = Wave::Sine;
    i.mix2 = 0.35;
    i.detuneCents = 1902;  // a twelfth above: a bright, bell-like partial
    i.amp = {0.002, 0.9, 0.0, 0.7};
    i.cutoff = 8000;
    i.volume = 0.3;
    i.pan = 0.2;
    i.echo = 0.5;
    return i;
}

Instrument ChipBass() {
    Instrument i;
    i.wave = Wave::Triangle;
    i.amp = {0.002, 0.05, 0.9, 0.03};
    i.cutoff = 6000;
    i.volume = 0.5;
    return i;
}

Instrument ChipLead(Wave wave, double pan) {
    Instrument i;
    i.wave = wave;
    i.amp = {0.002, 0.1, 0.65, 0.05};
    i.cutoff = 5000;
    i.volume = 0.17;
    i.pan = pan;
    i.vibrato = 0.1;
    i.echo = 0.25;
    return i;
}

// One bar of bass from a pattern of sixteen steps: 'r' the root, 'o' its octave, 'f' its fifth,
// '-' hold, anything else a rest.
void BassBar(MusicTrack& t, int instrument, int bar, const char* root, const char* steps, double velocity = 1) {
    // The bar is rewritten as note names, the same text form the tunes use, so that Melody can
    // handle notes, holds and rests alike.
    const int note = NoteNumber(root);
    std::string melody;
    for (const char* c = steps; *c; ++c) {
        // Characters other than r, o, f and - keep this value and become a rest that still takes
        // up its step.
        std::string step = ".";
        if (*c == 'r' || *c == 'o' || *c == 'f') {
            // With the root at number 33 (A1), f gives 40, named E2 below, and o gives 45, named
            // A2.
            const int n = note + (*c == 'o' ? 12 : *c == 'f' ? 7 : 0);
            static const char* kNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
            // The inverse of the note number: the remainder picks the name and n / 12 - 1 is the
            // octave. The octave is a single character, so n has to lie within 12 to 131.
            step = std::string(kNames[n % 12]) + char('0' + n / 12 - 1);
        } else if (*c == '-') {
            step = "-";
        }
        melody += step + " ";
    }
    t.Melody(instrument, bar * kBar, kStep, melody, velocity);
}

// One bar of sixteenths walking the chord's notes in the given order of indices (digits).
void ArpBar(MusicTrack& t, int instrument, int bar, const std::vector<std::string>& chord, int octaveUp,
            const char* order, double velocity = 1) {
    for (int i = 0; order[i]; ++i) {
        // Skipped characters still advance i, so a dot leaves a silent sixteenth and later notes
        // keep their place.
        if (order[i] < '0' || order[i] > '9') continue;
        const std::size_t k = std::size_t(order[i] - '0');
        // Indices past the end of the chord start again an octave higher. In a three-note chord
        // the digit 4 gives 4 % 3 = 1 and 4 / 3 = 1: the second note, one octave up.
        const int n = NoteNumber(chord[k % chord.size()]) + 12 * (octaveUp + int(k / chord.size()));
        t.Note(instrument, bar * kBar + i * kStep, kStep, n, velocity);
    }
}

void DrumBar(MusicTrack& t, int bar, Drum drum, const char* steps, double velocity = 1) {
    t.Beat(drum, bar * kBar, kStep, steps, velocity);
}

// One line of sixteenths a bar, from bar `first` on.
template <std::size_t N>
void LineBars(MusicTrack& t, int instrument, int first, const char* const (&lines)[N]) {
    // The array's length sets the number of bars. Every line starts four beats after the one
    // before, whatever its length, so a line of more than sixteen steps would run into the next.
    for (std::size_t i = 0; i < N; ++i) t.Melody(instrument, (first + int(i)) * kBar, kStep, lines[i]);
}

// Menus: four-on-the-floor in A minor, the hook arrives in the second half.
MusicTrack SomeTechno() {
    // 64 beats at 128 a minute last 30 seconds.
    MusicTrack t(128, 16 * kBar);
    const int bass = t.AddInstrument(Bass(420, 0.45));
    const int pad = t.AddInstrument(Pad(0.075));
    const int arp = t.AddInstrument(Pluck(Wave::Pulse25, -0.35));
    const int lead = t.AddInstrument(Lead(Wave::Square, 0.35));
    const int bell = t.AddInstrument(Bell());
    const Harmony h[] = {{"A1", {"A3", "C4", "E4"}}, {"F1", {"F3", "A3", "C4"}}, {"C2", {"G3", "C4", "E4"}}, {"G1", {"G3", "B3", "D4"}}};
    for (int bar = 0; bar < 16; ++bar) {
        // Each chord lasts two bars, so the four take eight bars and the cycle starts again at bar
        // 8, together with the hook.
        const Harmony& c = h[(bar / 2) % 4];
        DrumBar(t, bar, Drum::Kick, "x...x...x...x...");
        DrumBar(t, bar, Drum::ClosedHat, "..x...x...x...x.", 0.8);
        if (bar >= 2) DrumBar(t, bar, Drum::Clap, "....x.......x...", 0.8);
        if (bar >= 4) DrumBar(t, bar, Drum::ClosedHat, "o.o.o.o.o.o.o.o.", 0.5);
        if (bar % 4 == 3) DrumBar(t, bar, Drum::OpenHat, "..............x.", 0.7);
        BassBar(t, bass, bar, c.bass, "r.ro.rr.r.ro.ro.");
        // The pad is held for two bars, hence struck only on even ones, where the chord changes.
        if (bar % 2 == 0) t.Chord(pad, bar * kBar, 2 * kBar, c.chord);
        if (bar >= 4) ArpBar(t, arp, bar, c.chord, 1, "0120120120120121", bar >= 8 ? 1.0 : 0.7);
    }
    t.Hit(Drum::Crash, 8 * kBar);
    // Ten steps of two beats starting in bar 4. The last note begins in bar 7 and is held to the
    // end of bar 8, under the start of the hook.
    t.Melody(bell, 4 * kBar, 2, "E5 - - - C5 - D5 - - -", 0.8);
    const char* hook[] = {
        "E5 - . E5 . D5 C5 - A4 - . A4 C5 - D5 -", "E5 - - - . . G5 - E5 - D5 - C5 - . .",
        "C5 - . C5 . D5 C5 - A4 - . A4 F4 - A4 -", "C5 - - - . . D5 - C5 - A4 - G4 - . .",
        "G4 - . G4 . A4 C5 - E5 - . E5 D5 - C5 -", "D5 - - - . . E5 - D5 - C5 - G4 - . .",
        "B4 - . B4 . C5 D5 - G5 - . G5 F5 - E5 -", "D5 - - - B4 - - - D5 - E5 - G5 - - -",
    };
    // Eight lines from bar 8 end exactly with the track's sixteenth bar. Changing the number of
    // lines means changing the start or the length too.
    LineBars(t, lead, 8, hook);
    return t;
}

// In play: driving D minor at 140, arpeggios building into the lead.
MusicTrack Raven() {
    MusicTrack t(140, 16 * kBar);
    const int bass = t.AddInstrument(Bass(520, 0.55));
    const int stab = t.AddInstrument(Pluck(Wave::Saw, 0.25));
    const int arp = t.AddInstrument(Pluck(Wave::Pulse25, -0.4));
    const int lead = t.AddInstrument(Lead(Wave::Saw, 0.3));
    const Harmony h[] = {{"D2", {"D4", "F4", "A4"}}, {"A#1", {"D4", "F4", "A#4"}}, {"C2", {"C4", "E4", "G4"}}, {"A1", {"C#4", "E4", "A4"}}};
    for (int bar = 0; bar < 16; ++bar) {
        const Harmony& c = h[(bar / 2) % 4];
        // Odd bars have one more kick, two sixteenths before the bar ends.
        DrumBar(t, bar, Drum::Kick, bar % 2 ? "x.....x.x...x.x." : "x.....x.x...x...");
        DrumBar(t, bar, Drum::Snare, "....x.......x...");
        DrumBar(t, bar, Drum::ClosedHat, "xoxoxoxoxoxoxoxo", 0.6);
        // A fill on the last beat of every fourth bar, added on top of the regular snare rather
        // than replacing it.
        if (bar % 4 == 3) DrumBar(t, bar, Drum::Snare, "............oxxx", 0.7);
        BassBar(t, bass, bar, c.bass, "r.r.r.o.r.r.r.o.");
        // Positions in beats within the bar; apart from the first, the stabs fall between the
        // beats.
        for (double beat : {0.0, 0.75, 1.5, 2.5, 3.25}) t.Chord(stab, bar * kBar + beat, 0.5, c.chord, 0.8);
        // One arpeggio note a beat for the first four bars, then running sixteenths; the velocity
        // drops at bar 8, where the lead enters.
        ArpBar(t, arp, bar, c.chord, 1, bar < 4 ? "0...1...2...1..." : "0121012101210121", bar < 8 ? 0.8 : 0.6);
    }
    t.Hit(Drum::Crash, 0);
    t.Hit(Drum::Crash, 8 * kBar);
    // Two lines to a chord. The last pair uses C#, the third of the A major chord beneath, which
    // leads back to D minor when the track starts again.
    const char* line[] = {
        "D5 - F5 - A5 - - - G5 - F5 - E5 - F5 -",     "D5 - - - - - A4 - D5 - E5 - F5 - G5 -",
        "F5 - D5 - A#4 - - - C5 - D5 - F5 - D5 -",    "C5 - - - - - A#4 - A4 - A#4 - C5 - D5 -",
        "E5 - C5 - G4 - - - A4 - C5 - E5 - G5 -",     "F5 - - - E5 - - - D5 - C5 - D5 - E5 -",
        "C#5 - E5 - A5 - - - G5 - F5 - E5 - C#5 -",   "E5 - - - - - - - A4 - C#5 - E5 - - -",
    };
    LineBars(t, lead, 8, line);
    return t;
}

// After a game: calm F major at 96, bells over pads.
MusicTrack Gaia() {
    MusicTrack t(96, 12 * kBar);
    // A changed copy, so the bass of the other tunes is not affected. The changes must come before
    // AddInstrument.
    Instrument softBass = Bass(300, 0.2);
    softBass.amp = {0.02, 0.4, 0.7, 0.3};
    softBass.cutoffEnv = 500;
    const int bass = t.AddInstrument(softBass);
    const int pad = t.AddInstrument(Pad(0.08));
    const int arp = t.AddInstrument(Pluck(Wave::Triangle, -0.3));
    const int bell = t.AddInstrument(Bell());
    const Harmony h[] = {{"F1", {"F3", "A3", "C4"}}, {"A1", {"E3", "A3", "C4"}}, {"A#1", {"F3", "A#3", "D4"}}, {"C2", {"E3", "G3", "C4"}}};
    for (int bar = 0; bar < 12; ++bar) {
        // One chord a bar here, so the cycle of four runs three times in twelve bars; the bells
        // enter with the second round.
        const Harmony& c = h[bar % 4];
        DrumBar(t, bar, Drum::Kick, "x.......x.......", 0.7);
        DrumBar(t, bar, Drum::ClosedHat, "..o...o...o...o.", 0.6);
        if (bar >= 4) DrumBar(t, bar, Drum::Clap, "........o.......", 0.6);
        // Root and fifth, each held for half the bar.
        BassBar(t, bass, bar, c.bass, "r-------f-------");
        t.Chord(pad, bar * kBar, kBar, c.chord);
        ArpBar(t, arp, bar, c.chord, 1, "0.1.2.3.4.3.2.1.", 0.9);
    }
    const char* tune[] = {
        "A5 - - - C6 - - - A5 - - - G5 - - -", "E5 - - - - - - - C5 - - - E5 - - -",
        "F5 - - - D5 - - - F5 - - - A5 - - -", "G5 - - - - - - - E5 - - - C5 - - -",
        "C6 - - - A5 - - - F5 - - - A5 - - -", "G5 - - - E5 - - - C5 - - - E5 - - -",
        "D5 - - - F5 - - - A#5 - - - A5 - - -", "G5 - - - - - - - E5 - - - G5 - - -",
    };
    LineBars(t, bell, 4, tune);
    return t;
}

// Basic menus and play: a chip tune in E minor at 150.
MusicTrack Loop1() {
    MusicTrack t(150, 16 * kBar);
    const int bass = t.AddInstrument(ChipBass());
    const int lead = t.AddInstrument(ChipLead(Wave::Pulse25, 0.15));
    const int arp = t.AddInstrument(ChipLead(Wave::Square, -0.35));
    // Chord notes are arranged to stay close together: G4 is common to the first three, so the
    // arpeggio moves little between bars.
    const Harmony h[] = {{"E2", {"E4", "G4", "B4"}}, {"C2", {"E4", "G4", "C5"}}, {"G2", {"D4", "G4", "B4"}}, {"D2", {"D4", "F#4", "A4"}}};
    for (int bar = 0; bar < 16; ++bar) {
        const Harmony& c = h[bar % 4];
        DrumBar(t, bar, Drum::Kick, "x.......x.x.....");
        DrumBar(t, bar, Drum::Snare, "....x.......x...", 0.8);
        DrumBar(t, bar, Drum::ClosedHat, "x.x.x.x.x.x.x.x.", 0.6);
        BassBar(t, bass, bar, c.bass, "r.o.r.o.r.o.r.o.");
        if (bar >= 8) ArpBar(t, arp, bar, c.chord, 1, "0120120120120120", 0.5);
    }
    const char* tune[] = {
        "E5 - G5 - B5 - - - A5 - G5 - F#5 - G5 -",  "E5 - - - - - . . C5 - D5 - E5 - G5 -",
        "D5 - B4 - G4 - - - A4 - B4 - D5 - G5 -",   "F#5 - - - E5 - D5 - A4 - - - D5 - F#5 -",
        "B5 - A5 - G5 - E5 - F#5 - G5 - A5 - B5 -", "C6 - - - B5 - A5 - G5 - - - E5 - G5 -",
        "D6 - - - B5 - G5 - A5 - B5 - G5 - D5 -",   "F#5 - - - - - - - D5 - E5 - F#5 - - -",
    };
    // Bars 0 to 11 repeat the first four lines three times; bars 12 to 15 give 4 to 7, the closing
    // lines. Both ranges start on a multiple of four and so stay in step with the chords.
    for (int bar = 0; bar < 16; ++bar) t.Melody(lead, bar * kBar, kStep, tune[bar < 12 ? bar % 4 : bar - 8]);
    return t;
}

// Basic, after a game: dramatic C minor at 120 with toms and a brass line.
MusicTrack Boss() {
    MusicTrack t(120, 16 * kBar);
    const int bass = t.AddInstrument(Bass(380, 0.5));
    const int strings = t.AddInstrument(Pad(0.085));
    // Starts as the ordinary lead and then gets its own envelope and filter settings; the detuned
    // pair of waves and the vibrato stay.
    Instrument brass = Lead(Wave::Saw, 0.25);
    brass.amp = {0.03, 0.3, 0.8, 0.2};
    brass.cutoff = 900;
    brass.filterDecay = 0.5;
    const int lead = t.AddInstrument(brass);
    const Harmony h[] = {{"C2", {"C4", "D#4", "G4"}}, {"G#1", {"C4", "D#4", "G#4"}}, {"A#1", {"D4", "F4", "A#4"}}, {"G1", {"B3", "D4", "G4"}}};
    for (int bar = 0; bar < 16; ++bar) {
        const Harmony& c = h[(bar / 2) % 4];
        DrumBar(t, bar, Drum::Kick, "x..x..x.x..x....");
        DrumBar(t, bar, Drum::Snare, "....x.......x...");
        DrumBar(t, bar, Drum::ClosedHat, "x.x.x.x.x.x.x.x.", 0.5);
        // The toms take the last four sixteenths of odd bars, where the kick pattern is silent.
        if (bar % 2 == 1) DrumBar(t, bar, Drum::Tom, "............xxxx", 0.8);
        BassBar(t, bass, bar, c.bass, "r.rrr.rrr.rrr.ro");
        if (bar % 2 == 0) t.Chord(strings, bar * kBar, 2 * kBar, c.chord);
    }
    t.Hit(Drum::Crash, 0);
    t.Hit(Drum::Crash, 8 * kBar);
    const char* line[] = {
        "G5 - - - - - - - D#5 - - - C5 - - -", "D5 - - - D#5 - - - F5 - - - G5 - - -",
        "G#5 - - - - - - - G5 - - - F5 - - -", "D#5 - - - - - - - C5 - - - - - - -",
        "F5 - - - - - - - D5 - - - A#4 - - -", "C5 - - - D5 - - - D#5 - - - F5 - - -",
        "G5 - - - - - - - F5 - - - D#5 - - -", "D5 - - - - - - - B4 - - - D5 - - -",
    };
    LineBars(t, lead, 8, line);
    return t;
}

// Never played: a relaxed G major chip groove at 112.
MusicTrack Loop2() {
    MusicTrack t(112, 12 * kBar);
    const int bass = t.AddInstrument(ChipBass());
    const int lead = t.AddInstrument(ChipLead(Wave::Pulse25, 0.1));
    const int arp = t.AddInstrument(ChipLead(Wave::Square, -0.3));
    const Harmony h[] = {{"G2", {"D4", "G4", "B4"}}, {"E2", {"E4", "G4", "B4"}}, {"C2", {"E4", "G4", "C5"}}, {"D2", {"D4", "F#4", "A4"}}};
    for (int bar = 0; bar < 12; ++bar) {
        const Harmony& c = h[bar % 4];
        DrumBar(t, bar, Drum::Kick, "x.....x...x.....", 0.9);
        DrumBar(t, bar, Drum::Snare, "....x.......x..o", 0.7);
        DrumBar(t, bar, Drum::ClosedHat, "..x...x...x...x.", 0.6);
        BassBar(t, bass, bar, c.bass, "r...o.r...r.o...");
        // No octave is added here, so the arpeggio stays in the register of the written chord.
        if (bar >= 4) ArpBar(t, arp, bar, c.chord, 0, "0.1.2.1.0.1.2.1.", 0.45);
    }
    const char* tune[] = {
        "B4 - D5 - G5 - - - F#5 - E5 - D5 - - -", "E5 - - - B4 - - - G4 - A4 - B4 - - -",
        "C5 - E5 - G5 - - - A5 - G5 - E5 - - -",  "D5 - - - F#5 - - - A5 - - - F#5 - D5 -",
    };
    // Four lines matched to the four chords, played three times over the twelve bars.
    for (int bar = 0; bar < 12; ++bar) t.Melody(lead, bar * kBar, kStep, tune[bar % 4]);
    return t;
}

}  // namespace

void MakeMusic(AssetOutput& out, const std::string& lame) {
    struct Track {
        const char* file;
        MusicTrack (*compose)();
    };
    const Track tracks[] = {{"Music/aMusic-Some_Techno.mp3", SomeTechno}, {"Music/aMusic-Raven.mp3", Raven},
                            {"Music/aMusic-Gaia.mp3", Gaia},               {"Music/bMusic_Loop1.mp3", Loop1},
                            {"Music/bMusic_Boss.mp3", Boss},               {"Music/bMusic_Loop2.mp3", Loop2}};
    // The rate is passed twice and has to be the same: samples rendered at one rate and labelled
    // with another would play at the wrong speed and pitch.
    for (const Track& track : tracks) WriteMp3(out, track.file, track.compose().Render(kRate, true), kRate, lame);
}

}  // namespace assets
