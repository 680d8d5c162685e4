// Writes 16-bit PCM WAV files: "RIFF", "WAVE", a 16-byte "fmt " chunk and the "data" chunk.
#include "tools/assets/WavWriter.h"

#include <cstdio>

namespace assets {

namespace {

void Put16(std::vector<unsigned char>& out, unsigned v) {
    out.push_back((unsigned char)(v & 255));
    out.push_back((unsigned char)((v >> 8) & 255));
}

void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutId(std::vector<unsigned char>& out, const char* id) { out.insert(out.end(), id, id + 4); }

}  // namespace

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int channels, int rate) {
    // Two bytes per sample: the data size is always even, so no pad byte is ever needed.
    const std::uint32_t dataSize = std::uint32_t(samples.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataSize);
    PutId(out, "RIFF");
    Put32(out, 36 + dataSize);
    PutId(out, "WAVE");
    PutId(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, unsigned(channels));
    Put32(out, std::uint32_t(rate));
    Put32(out, std::uint32_t(rate * channels * 2));
    Put16(out, unsigned(channels * 2));
    Put16(out, 16);
    PutId(out, "data");
    Put32(out, dataSize);
    for (std::int16_t s : samples) Put16(out, std::uint16_t(s));
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace assets
