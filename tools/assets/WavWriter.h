// Writes 16-bit PCM WAV files holding only a "fmt " and a "data" chunk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int channels, int rate);

}  // namespace assets
