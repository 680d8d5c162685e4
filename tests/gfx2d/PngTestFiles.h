// PNG files assembled chunk by chunk (zlib for the image data), so that the
// bad-file corpus can hold what libpng itself would refuse to write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qvxtest {

struct RawPng {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitDepth = 8;
    int colourType = 2;
    std::vector<std::uint8_t> palette;       // rgb triples; PLTE when not empty
    std::vector<std::uint8_t> transparency;  // tRNS when not empty
    std::string rows;                        // filtered rows (filter byte first), deflated into IDAT
};

std::string ChunkOf(const std::string& type, const std::string& data);
std::string AssemblePng(const RawPng& png);
// Where the chunk of that type starts (its length field), or npos.
std::size_t FindChunk(const std::string& png, const std::string& type);

}  // namespace qvxtest
