// The RIFF/WAVE header reader.
#include "gfx2d/media/WavFile.h"

#include <cstring>

#include "runtime/RtFile.h"

namespace {

std::uint32_t Le32(const unsigned char* p) {
    // The top byte is widened to unsigned first, because 0x80 or more shifted by 24 would not fit
    // a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
}

// Low byte first: 0x44, 0xAC gives 0xAC44, which is 44100.
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::int64_t Remaining(const RtFile& file) { return std::int64_t{file.size} - file.position; }

// Skips chunks until one with the id; true with its size read and the file
// at its contents.
bool FindChunk(RtFile& file, const char* id, std::uint32_t& size) {
    // Each turn consumes at least the 8 header bytes, so the loop ends at the latest with the
    // file.
    for (;;) {
        unsigned char header[8];
        if (Remaining(file) < 8 || !file.Read(header, 8)) return false;
        size = Le32(header + 4);
        if (std::memcmp(header, id, 4) == 0) return true;
        // A size of 5 skips 6 bytes. In 64 bits, 0xFFFFFFFF plus its pad byte cannot wrap to 0.
        const std::int64_t skip = std::int64_t{size} + (size & 1);
        if (skip > Remaining(file)) return false;
        file.Seek(skip, SeekOrigin::Current);
    }
}

}  // namespace

bool ReadWavHeader(RtFile& file, WavFormat& format) {
    unsigned char riff[12];
    if (Remaining(file) < 12 || !file.Read(riff, 12)) return false;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return false;

    std::uint32_t size = 0;
    if (!FindChunk(file, "fmt ", size) || size < 16 || size > Remaining(file)) return false;
    unsigned char fmt[16];
    if (!file.Read(fmt, 16)) return false;
    // What is left of the chunk after the 16 bytes read, with its pad byte: 2 for a size of 18, 0
    // for 16.
    const std::int64_t rest = std::int64_t{size} - 16 + (size & 1);
    if (rest > Remaining(file)) return false;
    file.Seek(rest, SeekOrigin::Current);
    // These fields are already set when the search for the data chunk fails, so the caller must go
    // by the return value.
    format.channels = Le16(fmt + 2);
    format.sampleRate = Le32(fmt + 4);
    format.blockAlign = Le16(fmt + 12);
    format.bitsPerSample = Le16(fmt + 14);

    if (!FindChunk(file, "data", size) || size > Remaining(file)) return false;
    format.dataBytes = size;
    return true;
}
