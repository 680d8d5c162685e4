// Reading the header of a RIFF/WAVE sound file up to its sample bytes.
#pragma once

#include <cstdint>

class RtFile;

// The fields of the "fmt " chunk that playing needs, and the "data" size.
struct WavFormat {
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint32_t dataBytes = 0;
};

// Reads "RIFF", "WAVE", the first "fmt " chunk and, after it, the first
// "data" chunk; other chunks are skipped with their pad byte after an odd
// size. True with the file positioned at the sample bytes, all of which lie
// within the file; false for a file that is not such a WAV or is cut short.
bool ReadWavHeader(RtFile& file, WavFormat& format);
