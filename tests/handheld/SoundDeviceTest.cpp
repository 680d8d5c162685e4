// The handheld sound slots and music on SDL_mixer, with SDL's disk audio
// driver capturing the mix into a scratch file.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gfx2d/EngineObjects.h"
#include "gfx2d/MusicCommands.h"
#include "gfx2d/SoundCommands.h"
#include "gfx2d/SoundDevice.h"
#include "runtime/RtPackResolver.h"

namespace {

namespace fs = std::filesystem;

// Matches the rate the device opens with, so the WAVs are mixed without resampling and their peaks
// stay exact. A length of kRate / 5 is 4410 frames, or 0.2 s.
constexpr int kRate = 22050;
// One tone at full volume stays below the 16-bit limit of 32767, so its peak is not clipped. Two
// overlapping tones could add up to 40000.
constexpr std::int16_t kToneAmplitude = 20000;

// Writes the lowest byte first, whatever the machine's own byte order: 8856 (0x2298) in four bytes
// becomes 98 22 00 00. The count must not exceed 4, as the value has 32 bits.
void PutLittle(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A mono 16-bit WAV at the output's rate: a square wave of the amplitude, or silence.
void WriteWav(const fs::path& path, int frames, std::int16_t amplitude) {
    std::ofstream out(path, std::ios::binary);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames) * 2;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36. For 4410 frames that is 36 + 8820 = 8856.
    PutLittle(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);
    PutLittle(out, 1, 2);
    PutLittle(out, kRate, 4);
    PutLittle(out, kRate * 2, 4);
    PutLittle(out, 2, 2);
    PutLittle(out, 16, 2);
    out.write("data", 4);
    PutLittle(out, dataBytes, 4);
    for (int i = 0; i < frames; ++i) {
        // The sign flips every 25 frames, so one period is 50 frames, or 441 Hz at this rate. An
        // amplitude of 0 gives zero samples throughout.
        const int sample = (i / 25) % 2 == 0 ? amplitude : -amplitude;
        // The cast keeps the two's complement bits of a negative sample: -20000 becomes 0xB1E0,
        // written as E0 B1.
        PutLittle(out, static_cast<std::uint16_t>(sample), 2);
    }
}

// Polls the condition every 2 ms for about 10 seconds and returns false on timeout. The condition
// is tested before the clock, so one that already holds succeeds at once.
bool WaitFor(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Gives each test a scratch folder, two WAV files, fresh resolvers and an open device whose mix
// goes to a file. Tests load and play through the engine's global slots, wait for playback to end,
// and then may read the mix back with CapturedPeak. That call closes the device, so it comes after
// all playback in a test. The globals are shared by the whole program, so TearDown deletes them
// and sets them to null before the next SetUp.
class SoundOutput : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / (std::string("qvx_sound_") + info->name() + "_" + std::to_string(getpid()));
        fs::create_directories(dir);
        capture = dir / "mix.raw";
        // SDL reads these variables when the audio opens, so they must be set before OpenDevice.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
        // The disk driver writes a chunk, then waits this many milliseconds.
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        WriteWav(dir / "tone.wav", kRate / 5, kToneAmplitude);
        WriteWav(dir / "quiet.wav", kRate / 5, 0);
        GeneralResolver = new RtPackResolver;
        MediaResolver = new RtPackResolver;
        OpenDevice();
    }
    void TearDown() override {
        // After CapturedPeak the device is already gone, so this call also has to work with
        // EngineSound null.
        StopMusicPlayback();
        CloseDevice();
        delete GeneralResolver;
        delete MediaResolver;
        GeneralResolver = nullptr;
        MediaResolver = nullptr;
        fs::remove_all(dir);
    }
    void OpenDevice() {
        ::testing::internal::CaptureStdout();
        // The constructor's console output is kept in openOutput: empty after a good start, an
        // error line when the audio does not open.
        EngineSound = new SoundDevice;
        openOutput = ::testing::internal::GetCapturedStdout();
        EngineSoundSlots = new SoundSlot[kSoundSlotCount];
    }
    // As the engine shutdown: the slots, then the device, which closes the capture.
    void CloseDevice() {
        // Deleting null does nothing and both pointers are cleared below, so CapturedPeak or a
        // test may close the device and TearDown can do it again.
        delete[] EngineSoundSlots;
        delete EngineSound;
        EngineSoundSlots = nullptr;
        EngineSound = nullptr;
    }
    RtString File(const char* name) const { return RtString((dir / name).c_str()); }
    // The largest sample in the captured mix once the device has closed.
    int CapturedPeak() {
        // The file is read only after the device has closed it, or the end of the mix could still
        // be missing.
        CloseDevice();
        std::ifstream in(capture, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_GT(bytes.size(), 1000u) << "nothing was captured";
        int peak = 0;
        // Samples are two bytes, low byte first, and both stereo channels count towards one peak.
        // The bound skips an odd last byte.
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                          (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
            // Widening to int first lets the magnitude of -32768 be held.
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        return peak;
    }
    static std::uintmax_t CapturedBytes(const fs::path& file) {
        std::error_code error;
        const auto size = fs::file_size(file, error);
        // A capture file that does not exist yet counts as 0 bytes, so a polling test simply goes
        // on waiting.
        return error ? 0 : size;
    }

    fs::path dir;
    fs::path capture;
    std::string openOutput;
};

TEST_F(SoundOutput, OpensTheOutputAsTheEngineNeedsIt) {
    EXPECT_EQ(openOutput, "");
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    EXPECT_EQ(rate, 22050);
    EXPECT_EQ(format, AUDIO_S16LSB);
    EXPECT_EQ(channels, 2);
    // A volume of -1 only asks for the current value in SDL_mixer and changes nothing.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
}

// The sample's volume and the mix's loudness for a command volume; the mix
// peak is the tone's amplitude scaled by the sample volume.
TEST_F(SoundOutput, VolumeScalesTheMixedTone) {
    struct Case {
        RtNumber volume;
        int sampleVolume;
    };
    const RtNumber nan = std::numeric_limits<RtNumber>::quiet_NaN();
    const RtNumber inf = std::numeric_limits<RtNumber>::infinity();
    for (const Case c : {Case{1.0f, 128}, Case{0.5f, 64}, Case{1.5f, 128}, Case{-0.2f, 0}, Case{nan, 0},
                         Case{inf, 128}, Case{-inf, 0}, Case{-3e38f, 0}}) {
        SCOPED_TRACE(c.volume);
        // Every case needs a capture of its own, and CapturedPeak closed the device in the case
        // before. The framework's own SetUp is undone first, and its TearDown cleans up after the
        // last case.
        TearDown();
        SetUp();
        LoadSoundFile(File("tone.wav"), 3, 1);
        // A NaN pan plays as the centre does.
        const std::int32_t id = PlaySoundSlot(3, std::isnan(c.volume) ? nan : 0.7f, c.volume);
        ASSERT_GE(id, 0);
        // An id holds the slot from bit 8 up and the mixer channel in the low 8 bits.
        EXPECT_EQ(id >> 8, 3);
        EXPECT_EQ(Mix_VolumeChunk(EngineSoundSlots[3].sample, -1), c.sampleVolume);
        ASSERT_TRUE(WaitFor([id] { return IsSoundChannelPlaying(id) == 0; }));
        // For volume 0.5 this is 20000 * 64 / 128 = 10000, with a tolerance of 2 + 200.
        const int expected = kToneAmplitude * c.sampleVolume / MIX_MAX_VOLUME;
        EXPECT_NEAR(CapturedPeak(), expected, 2 + expected / 50);
    }
}

TEST_F(SoundOutput, AnAllZeroSampleStaysSilent) {
    LoadSoundFile(File("quiet.wav"), 0, 1);
    const std::int32_t id = PlaySoundSlot(0, 0, 1);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(WaitFor([id] { return IsSoundChannelPlaying(id) == 0; }));
    EXPECT_EQ(CapturedPeak(), 0);
}

TEST_F(SoundOutput, SlotsOutsideTheTable) {
    // Negative slots are refused; slots past the table are the last one.
    LoadSoundFile(File("tone.wav"), -1, 1);
    LoadSoundFile(File("tone.wav"), -256, 1);
    EXPECT_EQ(FindFreeSoundSlot(), 0);
    for (int slot = 0; slot < kSoundSlotCount; ++slot) ASSERT_TRUE(EngineSoundSlots[slot].IsFree()) << slot;

    // With slot 0 filled, a negative slot wrongly taken as 0 would be heard as a playing channel.
    LoadSoundFile(File("tone.wav"), 0, 1);
    EXPECT_LT(PlaySoundSlot(-1, 0, 1), 0);
    EXPECT_LT(PlaySoundSlot(-256, 0, 1), 0);
    EXPECT_EQ(Mix_Playing(-1), 0);

    LoadSoundFile(File("tone.wav"), 5000, 1);
    EXPECT_FALSE(EngineSoundSlots[kSoundSlotCount - 1].IsFree());
    const std::int32_t id = PlaySoundSlot(5000, 0, 1);
    ASSERT_GE(id, 0);
    EXPECT_EQ(id >> 8, kSoundSlotCount - 1);
}

TEST_F(SoundOutput, ChannelIdsAndStops) {
    LoadSoundFile(File("tone.wav"), 1, 1);
    LoadSoundFile(File("tone.wav"), 2, 1);
    EXPECT_EQ(FindFreeSoundSlot(), 0);
    const std::int32_t first = PlaySoundSlot(1, 0, 1);
    const std::int32_t second = PlaySoundSlot(2, 0, 1);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_EQ(first & 255, 0);
    // Channel 1 playing slot 2 gives 513.
    EXPECT_EQ(second, 1 + 2 * 256);
    EXPECT_EQ(IsSoundChannelPlaying(first), 1);
    EXPECT_EQ(IsSoundChannelPlaying(-1), 0);

    StopSoundChannel(first);
    EXPECT_EQ(IsSoundChannelPlaying(first), 0);
    EXPECT_EQ(IsSoundChannelPlaying(second), 1);
    // The freed mixer channel now plays slot 2's sample: an id naming it reports that.
    ASSERT_EQ(PlaySoundSlot(2, 0, 1), 0 + 2 * 256);
    // The old id is 256 and the new one 512. Both have channel 0 in the low byte, and the query
    // answers by channel, not by slot.
    EXPECT_EQ(IsSoundChannelPlaying(first), 1);

    StopAllSounds();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundOutput, FilesThatDoNotLoadLeaveTheSlotEmpty) {
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // the load.
    std::ofstream(dir / "bad.wav") << "not a sound";
    // A good sample goes in first, to show that a failed load also empties a slot that was in use.
    LoadSoundFile(File("tone.wav"), 4, 1);
    LoadSoundFile(File("bad.wav"), 4, 1);
    EXPECT_TRUE(EngineSoundSlots[4].IsFree());
    LoadSoundFile(File("missing.wav"), 5, 1);
    EXPECT_TRUE(EngineSoundSlots[5].IsFree());
    EXPECT_EQ(PlaySoundSlot(4, 0, 1), -1);
}

TEST_F(SoundOutput, NamesDifferingInCaseLoad) {
    LoadSoundFile(File("TONE.WAV"), 0, 1);
    EXPECT_FALSE(EngineSoundSlots[0].IsFree());
}

// Sounds and music only in the program's pack come out as temporary files.
TEST_F(SoundOutput, PackedFilesPlay) {
    fs::create_directories(dir / "assets");
    fs::copy_file(dir / "tone.wav", dir / "assets" / "packed_tone.wav");
    const fs::path archive = dir / "packed.bin";
    const std::string command = std::string(QVX_PACK_TOOL) + " /proc/self/exe '" + archive.string() + "' '" +
                                (dir / "assets" / "packed_tone.wav").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // Extracted files go to the console's card, below the console root.
    const char* root = std::getenv("QVX_CONSOLE_ROOT");
    const bool hadRoot = root != nullptr;
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string savedRoot = hadRoot ? root : "";
    setenv("QVX_CONSOLE_ROOT", dir.c_str(), 1);
    fs::create_directories(dir / "mnt" / "sd");
    SetPackArchive(RtString(archive.c_str()), RtString(archive.c_str()));

    LoadSoundFile(RtString("packed_tone.wav"), 0, 1);
    ASSERT_FALSE(EngineSoundSlots[0].IsFree());
    const std::int32_t id = PlaySoundSlot(0, 0, 1);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(WaitFor([id] { return IsSoundChannelPlaying(id) == 0; }));
    PlayMusic(RtString("packed_tone.wav"), 1);
    EXPECT_EQ(IsMusicActive(), 1);
    StopMusicPlayback();
    // The sound had ended before the music started, so the two tones never add up and the peak is
    // exactly one tone's.
    EXPECT_EQ(CapturedPeak(), kToneAmplitude);
    // An unset variable and an empty one are different, so hadRoot decides which state comes back.
    if (hadRoot) {
        setenv("QVX_CONSOLE_ROOT", savedRoot.c_str(), 1);
    } else {
        unsetenv("QVX_CONSOLE_ROOT");
    }
}

TEST_F(SoundOutput, LoopingMusicOutlastsItsLength) {
    const std::uintmax_t start = CapturedBytes(capture);
    // 0.2 s of music is 17640 bytes of the 16-bit stereo mix.
    PlayMusic(File("tone.wav"), 1);
    EXPECT_EQ(IsMusicActive(), 1);
    // Five lengths are 88200 bytes, one second of mix beyond what the file held at the start;
    // music played just once would have ended by then.
    ASSERT_TRUE(WaitFor([&] { return CapturedBytes(capture) > start + 5 * 17640; }));
    EXPECT_EQ(IsMusicActive(), 1);
    StopMusicPlayback();
    EXPECT_EQ(IsMusicActive(), 0);

    PlayMusic(File("tone.wav"), 0);
    EXPECT_EQ(IsMusicActive(), 1);
    EXPECT_TRUE(WaitFor([] { return IsMusicActive() == 0; }));
}

TEST_F(SoundOutput, MusicVolume) {
    PlayMusic(File("tone.wav"), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    // 1.0 is the volume already remembered: nothing is sent.
    Mix_VolumeMusic(10);
    SetMusicVolume(1.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 10);
    // The volume is scaled to SDL_mixer's 128: 0.5 gives 64 and 0.25 gives 32.
    SetMusicVolume(0.5f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    SetMusicVolume(0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    // Beyond the range: SDL_mixer holds large values to its maximum and keeps
    // the volume for negative ones; NaN is silence.
    const struct {
        RtNumber volume;
        int mixVolume;
    } cases[] = {{2.0f, 128},
                 {0.25f, 32},
                 {std::numeric_limits<RtNumber>::quiet_NaN(), 0},
                 {1e30f, 128},
                 {std::numeric_limits<RtNumber>::infinity(), 128},
                 {-0.5f, 128},
                 {-std::numeric_limits<RtNumber>::infinity(), 128},
                 {std::numeric_limits<RtNumber>::quiet_NaN(), 0}};
    // The rows depend on their order, as nothing is reset between them: the negative volumes
    // expect 128 only because infinity set it just before. The last NaN shows that silence still
    // takes effect after them.
    for (const auto& c : cases) {
        SetMusicVolume(c.volume);
        EXPECT_EQ(Mix_VolumeMusic(-1), c.mixVolume) << c.volume;
    }
}

TEST_F(SoundOutput, MusicThatDoesNotPlay) {
    PlayMusic(File("tone.wav"), 1);
    ASSERT_EQ(IsMusicActive(), 1);
    // A name that does not resolve stops the music, silently.
    ::testing::internal::CaptureStdout();
    PlayMusic(File("missing.wav"), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(IsMusicActive(), 0);

    std::ofstream(dir / "bad.wav") << "not music";
    ::testing::internal::CaptureStdout();
    PlayMusic(File("bad.wav"), 1);
    const std::string output = ::testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(output.rfind("PLAYMUSIC:\n", 0), 0u) << output;
    // Longer than the heading and a bare line end, 12 characters, means there is error text
    // between them.
    EXPECT_GT(output.size(), std::string("PLAYMUSIC:\n\n").size()) << "no SDL error text";
    EXPECT_EQ(IsMusicActive(), 0);
}

TEST_F(SoundOutput, AnOutputThatDoesNotOpen) {
    // The driver is chosen when the audio opens, so the device from SetUp has to go before the
    // variable changes.
    CloseDevice();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    OpenDevice();
    EXPECT_EQ(openOutput, "Can't init audio\n");
    LoadSoundFile(File("tone.wav"), 0, 1);
    // The slot table exists even without an output, so loading and playing must fail quietly
    // instead of crashing.
    EXPECT_TRUE(EngineSoundSlots[0].IsFree());
    EXPECT_EQ(PlaySoundSlot(0, 0, 1), -1);

    // A device that opens after it has its output.
    CloseDevice();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    OpenDevice();
    EXPECT_EQ(openOutput, "");
    LoadSoundFile(File("tone.wav"), 0, 1);
    EXPECT_GE(PlaySoundSlot(0, 0, 1), 0);
}

}  // namespace
