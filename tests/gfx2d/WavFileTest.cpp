// The WAV header reader against files built byte by byte and files that
// Python's wave module writes, read from disk and from memory files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gfx2d/media/WavFile.h"
#include "runtime/MemoryFiles.h"
#include "runtime/RtFile.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Builds WAV files in memory from small byte helpers and checks what ReadWavHeader makes of them.
// Fmt and Samples give chunk contents, Chunk adds the id and size, and Riff joins chunks into a
// file. ReadDisk and ReadMemory send the same bytes through a disk file and a memory file into
// ReadFrom, whose Outcome the tests compare. The last test takes its files from Python instead, as
// a check independent of these helpers.
void Put32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void Put16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

// id, size, contents and the pad byte after an odd size.
Bytes Chunk(const char* id, const Bytes& contents) {
    Bytes out(id, id + 4);
    // The size leaves out the pad byte, as RIFF requires.
    Put32(out, static_cast<std::uint32_t>(contents.size()));
    out.insert(out.end(), contents.begin(), contents.end());
    // Not zero, so a reader that forgets to skip the pad would take 0xEE as the first letter of
    // the next chunk id.
    if (contents.size() % 2 != 0) out.push_back(0xEE);
    return out;
}

Bytes Fmt(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, std::size_t extra) {
    Bytes out;
    // Bytes per frame: six channels of 16 bits give 6 x 16 / 8 = 12.
    const std::uint16_t align = static_cast<std::uint16_t>(channels * bits / 8);
    // Format tag 1 is plain PCM.
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, rate);
    // Bytes per second, for example 22050 x 4 = 88200 for 16-bit stereo.
    Put32(out, rate * align);
    Put16(out, align);
    Put16(out, bits);
    // Extra bytes make fmt longer than its 16 required ones; the reader has to skip them to find
    // the next chunk.
    out.insert(out.end(), extra, 0x55);
    return out;
}

Bytes Samples(std::size_t count) {
    Bytes out;
    // Yields 3, 10, 17 and so on modulo 256. The values do not repeat within 256 bytes, so samples
    // read from a wrong offset show up.
    for (std::size_t i = 0; i < count; ++i) out.push_back(static_cast<unsigned char>(i * 7 + 3));
    return out;
}

Bytes Riff(const std::vector<Bytes>& chunks, const char* form = "WAVE") {
    Bytes body(form, form + 4);
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes out{'R', 'I', 'F', 'F'};
    // Counts the form type and the chunks, but not the eight bytes of id and size in front.
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes Cut(Bytes bytes, std::size_t drop) {
    // Works on its own copy, so the caller's bytes stay whole. The drop must not exceed the size,
    // or the subtraction wraps.
    bytes.resize(bytes.size() - drop);
    return bytes;
}

void WriteBytes(const std::string& name, const Bytes& bytes) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before anyone opens it.
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Outcome {
    bool ok = false;
    WavFormat format;
    Bytes samples;
};

// Reads the header, then the samples it announces, as the sound loader does.
Outcome ReadFrom(RtFile& file) {
    Outcome out;
    out.ok = ReadWavHeader(file, out.format);
    if (out.ok) {
        out.samples.resize(out.format.dataBytes);
        // Reads on from where the header step stopped, which must be the first sample. A header
        // that promises more than the file holds turns the outcome into a failure here.
        out.ok = file.Read(out.samples.data(), static_cast<std::int32_t>(out.samples.size()));
    }
    return out;
}

Outcome ReadDisk(const Bytes& bytes) {
    WriteBytes("sound.wav", bytes);
    RtFile file;
    // The empty Outcome has ok false, so a file that does not open counts as refused.
    if (!file.OpenRead("sound.wav")) return {};
    return ReadFrom(file);
}

Outcome ReadMemory(const Bytes& bytes) {
    char name[24];
    const auto block = std::make_shared<const MemoryBlock>(bytes.begin(), bytes.end());  // the registry does not own it
    const std::uint32_t key = RegisterMemoryFile(block, name);
    RtFile file;
    Outcome out;
    if (file.OpenRead(name)) out = ReadFrom(file);
    // Comes after the read and while the block is still alive, since the name must not outlast the
    // bytes behind it.
    UnregisterMemoryFile(key);
    return out;
}

// A file together with the format fields and samples that must come back from it.
struct ValidCase {
    const char* name;
    Bytes file;
    std::uint16_t channels, blockAlign, bits;
    std::uint32_t rate;
    Bytes samples;
};

std::vector<ValidCase> ValidCases() {
    // The 33 samples have an odd length, so their data chunk ends in a pad byte; the 100 samples
    // need none.
    const Bytes s100 = Samples(100), s33 = Samples(33);
    const Bytes list4 = Chunk("LIST", Bytes{'I', 'N', 'F', 'O'});
    const Bytes odd3 = Chunk("junk", Bytes{1, 2, 3});
    const Bytes odd1 = Chunk("fact", Bytes{9});
    return {
        {"plain stereo 16 bit", Riff({Chunk("fmt ", Fmt(2, 22050, 16, 0)), Chunk("data", s100)}), 2, 4, 16, 22050, s100},
        {"mono 8 bit 11025 Hz", Riff({Chunk("fmt ", Fmt(1, 11025, 8, 0)), Chunk("data", s33)}), 1, 1, 8, 11025, s33},
        {"six channels", Riff({Chunk("fmt ", Fmt(6, 44100, 16, 0)), Chunk("data", s100)}), 6, 12, 16, 44100, s100},
        {"fmt of 18 bytes", Riff({Chunk("fmt ", Fmt(2, 22050, 16, 2)), Chunk("data", s100)}), 2, 4, 16, 22050, s100},
        {"fmt of odd size", Riff({Chunk("fmt ", Fmt(1, 8000, 16, 1)), Chunk("data", s100)}), 1, 2, 16, 8000, s100},
        {"LIST before fmt and data",
         Riff({list4, Chunk("fmt ", Fmt(2, 22050, 16, 0)), list4, Chunk("data", s100)}), 2, 4, 16, 22050, s100},
        {"odd chunks with pad bytes before fmt and data",
         Riff({odd3, Chunk("fmt ", Fmt(2, 22050, 16, 0)), odd1, odd3, Chunk("data", s100)}), 2, 4, 16, 22050, s100},
        {"data before fmt is passed over",
         Riff({Chunk("data", Samples(8)), Chunk("fmt ", Fmt(1, 11025, 8, 0)), Chunk("data", s33)}), 1, 1, 8, 11025,
         s33},
        {"odd data without its pad byte at the end",
         Cut(Riff({Chunk("fmt ", Fmt(1, 11025, 8, 0)), Chunk("data", s33)}), 1), 1, 1, 8, 11025, s33},
        {"empty data", Riff({Chunk("fmt ", Fmt(2, 22050, 16, 0)), Chunk("data", Bytes{})}), 2, 4, 16, 22050, Bytes{}},
    };
}

void ExpectLoaded(const ValidCase& c, const Outcome& got, const char* source) {
    SCOPED_TRACE(std::string(c.name) + " from " + source);
    // Leaves this helper alone on failure, so the caller's loop still tries the remaining cases.
    ASSERT_TRUE(got.ok);
    EXPECT_EQ(c.channels, got.format.channels);
    EXPECT_EQ(c.rate, got.format.sampleRate);
    EXPECT_EQ(c.blockAlign, got.format.blockAlign);
    EXPECT_EQ(c.bits, got.format.bitsPerSample);
    EXPECT_EQ(c.samples.size(), got.format.dataBytes);
    EXPECT_EQ(c.samples, got.samples);
}

TEST(WavFile, ReadsFormatAndSamplesPastOtherChunks) {
    for (const ValidCase& c : ValidCases()) {
        ExpectLoaded(c, ReadDisk(c.file), "disk");
        ExpectLoaded(c, ReadMemory(c.file), "memory");
    }
}

TEST(WavFile, RefusesDamagedAndTruncatedFiles) {
    const Bytes fmt = Chunk("fmt ", Fmt(2, 22050, 16, 0));
    const Bytes data = Chunk("data", Samples(100));
    // 144 bytes: 12 of RIFF header, 24 of fmt chunk, then 8 + 100 of data. The cuts below at 10,
    // 28 and 41 therefore land in the RIFF header, in the fmt contents and in the header of the
    // data chunk.
    const Bytes good = Riff({fmt, data});
    Bytes hugeChunk = Riff({fmt});
    // The size 0xFFFFFFFF is odd, and adding its pad byte in 32 bits would wrap to 0, making the
    // chunk look empty.
    hugeChunk.insert(hugeChunk.end(), {'j', 'u', 'n', 'k', 0xFF, 0xFF, 0xFF, 0xFF});
    // The chunk states its true size of 12, so the file is consistent and the short fmt is the one
    // thing wrong.
    Bytes shortFmt = Riff({Chunk("fmt ", Cut(Fmt(2, 22050, 16, 0), 4)), data});
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"empty file", Bytes{}},
        {"not RIFF", [&] { Bytes b = good; b[0] = 'X'; return b; }()},
        {"not WAVE", Riff({fmt, data}, "AVI ")},
        {"no fmt", Riff({data})},
        {"no data", Riff({fmt})},
        {"fmt shorter than 16 bytes", shortFmt},
        {"cut inside the RIFF header", Bytes(good.begin(), good.begin() + 10)},
        {"cut inside fmt", Bytes(good.begin(), good.begin() + 20 + 8)},
        {"cut inside a chunk header", Bytes(good.begin(), good.begin() + 12 + fmt.size() + 5)},
        {"samples cut short", Cut(good, 1)},
        {"chunk larger than the file", hugeChunk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ReadDisk(c.file).ok);
        EXPECT_FALSE(ReadMemory(c.file).ok);
    }
}

TEST(WavFile, ReadsWhatPythonsWaveModuleWrites) {
    const struct {
        // The width is in bytes per sample, as the wave module takes it.
        int channels, width, rate, frames;
    } cases[] = {{1, 1, 11025, 301}, {2, 2, 22050, 1000}, {6, 2, 44100, 17}};
    for (const auto& c : cases) {
        const std::string args = std::to_string(c.channels) + " " + std::to_string(c.width) + " " +
                                 std::to_string(c.rate) + " " + std::to_string(c.frames);
        SCOPED_TRACE(args);
        const std::string command =
            "python3 -c \"import sys, wave\n"
            "ch, w, rate, n = map(int, sys.argv[1:])\n"
            "f = wave.open('python.wav', 'wb')\n"
            "f.setnchannels(ch); f.setsampwidth(w); f.setframerate(rate)\n"
            "f.writeframes(bytes((i * 13 + 1) % 256 for i in range(n * ch * w)))\n"
            "f.close()\" " + args;
        // Needs python3 on the path; a missing interpreter or a failing script gives a nonzero
        // status and ends the test.
        ASSERT_EQ(0, std::system(command.c_str()));
        const Bytes file = ReadBytes("python.wav");
        const Outcome got = ReadDisk(file);
        ASSERT_TRUE(got.ok);
        EXPECT_EQ(c.channels, got.format.channels);
        EXPECT_EQ(std::uint32_t(c.rate), got.format.sampleRate);
        EXPECT_EQ(c.channels * c.width, got.format.blockAlign);
        EXPECT_EQ(c.width * 8, got.format.bitsPerSample);
        ASSERT_EQ(std::size_t(c.frames) * c.channels * c.width, got.samples.size());
        // The script's own formula, so each sample is checked by value: 1, 14, 27 and so on.
        for (std::size_t i = 0; i < got.samples.size(); ++i) ASSERT_EQ((i * 13 + 1) % 256, got.samples[i]) << i;
    }
}

}  // namespace
