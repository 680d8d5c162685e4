// A program on the real shell whose game exercises the sound commands.
//
// Command line (after the program path): "<mode> <folder>", the folder holding
// the WAV files and receiving "results.txt", one "name value" line per check.
// Modes: "checks" loads and plays the fixtures (and "packed.wav" from a pack
// in the program's own file) and records what the slots and buffers report;
// "play" plays "sound.wav" once on slot 0 and runs frames until it has ended;
// "silent" loads and plays as a game without sound output would, then runs
// frames.
#include <windows.h>
#include <dsound.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "gfx2d/PresentFrame.h"
#include "gfx2d/ProjectSettings.h"
#include "gfx2d/SoundCommands.h"
#include "runtime/CallableFunctions.h"
#include "runtime/ConsoleCommands.h"
#include "runtime/RuntimeError.h"
#include "win32/EngineGlobals.h"
#include "win32/SoundDevice.h"
#include "tests/win32/support/TestProgram.h"

namespace {

std::vector<std::string> Words() {
    std::istringstream line(CommandLine.buf);
    std::vector<std::string> words;
    for (std::string word; line >> word;) words.push_back(word);
    return words;
}

std::string Folder() {
    const std::vector<std::string> words = Words();
    return words.size() >= 2 ? words.back() : std::string(".");
}

std::string Mode() {
    const std::vector<std::string> words = Words();
    return words.size() >= 2 ? words[words.size() - 2] : std::string();
}

std::string Results;

void Record(const std::string& name, long value) { Results += name + " " + std::to_string(value) + "\n"; }

void WriteResults() {
    if (FILE* file = std::fopen((Folder() + "/results.txt").c_str(), "wb")) {
        std::fputs(Results.c_str(), file);
        std::fclose(file);
    }
}

void Load(const char* name, int slot, int channels) { LoadSoundFile(RtString((Folder() + "/" + name).c_str()), slot, channels); }

SoundSlot& Slot(int slot) { return EngineSoundSlots[slot]; }

// The buffer that a channel id plays on.
IDirectSoundBuffer* BufferOf(int channelId) { return Slot(channelId >> 8).buffers[channelId & 255]; }

void RecordLevels(const std::string& name, int channelId) {
    LONG volume = 1;
    LONG pan = 1;
    IDirectSoundBuffer* buffer = channelId >= 0 ? BufferOf(channelId) : nullptr;
    if (buffer != nullptr) {
        buffer->GetVolume(&volume);
        buffer->GetPan(&pan);
    }
    Record(name + "_volume", volume);
    Record(name + "_pan", pan);
}

void RecordFormat(const std::string& name, int slot) {
    WAVEFORMATEX format{};
    IDirectSoundBuffer* buffer = Slot(slot).buffers[0];
    if (buffer != nullptr) buffer->GetFormat(&format, sizeof format, nullptr);
    Record(name + "_channels", format.nChannels);
    Record(name + "_rate", static_cast<long>(format.nSamplesPerSec));
    Record(name + "_align", format.nBlockAlign);
    Record(name + "_bits", format.wBitsPerSample);
}

void RunChecks() {
    Record("device", EngineSound->directSound != nullptr);
    Record("free_at_start", FindFreeSoundSlot());
    Load("tone.wav", 0, 0);
    Load("tone.wav", 1, 9);
    Record("channels_asked_0", Slot(0).channelCount);
    Record("channels_asked_9", Slot(1).channelCount);
    Record("free_after_two", FindFreeSoundSlot());
    Load("long.wav", 3, 4);
    Load("long.wav", 4, 2);
    Record("channels_asked_4", Slot(3).channelCount);

    for (int play = 0; play < 5; ++play) Record("rotation_" + std::to_string(play), PlaySoundSlot(3, 0, 1));
    Record("rotation_playing_1", IsSoundChannelPlaying(3 * 256 + 1));
    StopSoundChannel(3 * 256 + 2);
    Record("stopped_one_2", IsSoundChannelPlaying(3 * 256 + 2));
    Record("stopped_one_3", IsSoundChannelPlaying(3 * 256 + 3));

    Record("single_first", PlaySoundSlot(0, 0, 1));
    Record("single_busy", PlaySoundSlot(0, 0, 1));
    StopSoundChannel(0);
    Record("single_after_stop", PlaySoundSlot(0, 0, 1));

    RecordLevels("half_quarter", PlaySoundSlot(1, RtNumber(0.25), RtNumber(0.5)));
    RecordLevels("loud_left", PlaySoundSlot(1, -3, 2));
    RecordLevels("quiet_right", PlaySoundSlot(1, 1, RtNumber(-0.5)));
    // NaN levels play silent and centred, also on a buffer last panned aside.
    StopSoundChannel(0);
    PlaySoundSlot(0, 1, 1);
    StopSoundChannel(0);
    const RtNumber nan = std::numeric_limits<RtNumber>::quiet_NaN();
    RecordLevels("nan_levels", PlaySoundSlot(0, nan, nan));

    PlaySoundSlot(4, 0, 1);
    PlaySoundSlot(4, 0, 1);
    Record("two_playing_0", IsSoundChannelPlaying(4 * 256 + 0));
    Record("two_playing_1", IsSoundChannelPlaying(4 * 256 + 1));
    StopSoundChannel(4 * 256 + 7);
    Record("two_stopped_0", IsSoundChannelPlaying(4 * 256 + 0));
    Record("two_stopped_1", IsSoundChannelPlaying(4 * 256 + 1));

    Load("tone.wav", -1, 1);
    Record("negative_slot_play", PlaySoundSlot(-1, 0, 1));
    Record("above_table_playing", IsSoundChannelPlaying(4096 * 256));
    StopSoundChannel(4096 * 256);
    StopSoundChannel(-5);
    Record("negative_id_playing", IsSoundChannelPlaying(-5));
    Load("tone.wav", 4096, 1);
    Record("slot_above_table_play", PlaySoundSlot(4096, 0, 1));
    Record("last_slot_loaded", !Slot(4095).IsFree());

    Load("odd.wav", 6, 1);
    Record("odd_chunks_loaded", !Slot(6).IsFree());
    Load("damaged.wav", 7, 1);
    Record("damaged_loaded", !Slot(7).IsFree());
    Load("missing.wav", 8, 1);
    Record("missing_loaded", !Slot(8).IsFree());
    Record("empty_play", PlaySoundSlot(8, 0, 1));
    Load("mono8.wav", 9, 1);
    RecordFormat("mono8", 9);
    // Two channels with the file's block alignment of six: a format that
    // DirectSound may refuse, which detaches the slot.
    Load("six.wav", 10, 1);
    Record("six_loaded", !Slot(10).IsFree());
    Record("six_detached", Slot(10).soundDevice == nullptr);

    // A packed sound comes from a memory file that the next resolve releases:
    // the refill after a loss loads it again by the name the program gave.
    Load("packed.wav", 11, 2);
    Record("packed_loaded", !Slot(11).IsFree());
    Load("missing.wav", 12, 1);
    Record("packed_refilled", Slot(11).Refill());
    Record("packed_refill_channels", Slot(11).channelCount);
    Record("packed_refill_play", PlaySoundSlot(11, 0, 1));

    StopAllSounds();
    int playing = 0;
    for (int slot : {0, 1, 3, 4}) {
        for (int channel = 0; channel < 4; ++channel) playing += IsSoundChannelPlaying(slot * 256 + channel);
    }
    Record("playing_after_stop_all", playing);
}

// Loads and plays the sound, then runs frames while it plays (at most 5 s).
void PlayOnce() {
    Load("sound.wav", 0, 1);
    const int channel = PlaySoundSlot(0, 0, 1);
    Record("channel", channel);
    int frames = 0;
    while (frames < 300 && (frames < 30 || IsSoundChannelPlaying(channel) != 0)) {
        PresentFrame();
        ++frames;
    }
    Record("ended", IsSoundChannelPlaying(channel) == 0);
    for (int more = 0; more < 30; ++more) PresentFrame();
}

void RunSilently() {
    Record("device", EngineSound->directSound != nullptr);
    Load("tone.wav", 0, 2);
    Record("loaded", !Slot(0).IsFree());
    Record("play", PlaySoundSlot(0, 0, 1));
    Record("playing", IsSoundChannelPlaying(0));
    StopSoundChannel(0);
    StopAllSounds();
    for (int frame = 0; frame < 30; ++frame) PresentFrame();
    Record("frames", 30);
}

}  // namespace

extern const RtCallableFunction ProgramFunctionTable[] = {{nullptr, nullptr}};

void SetProjectSettings() { qvxtest::SetTestScreen("Talvenor sound", 0); }

RtNumber GameMain() {
    const std::string mode = Mode();
    if (mode == "checks") RunChecks();
    if (mode == "play") PlayOnce();
    if (mode == "silent") RunSilently();
    Record("done", 1);
    WriteResults();
    EndProgram();
}
