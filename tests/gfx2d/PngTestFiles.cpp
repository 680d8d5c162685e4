// Assembles PNG files chunk by chunk.
#include "PngTestFiles.h"

#include <zlib.h>

namespace qvxtest {

namespace {

// Builds PNG files from parts without judging them, so wrong sizes, types and palettes go into the
// file as given. AssemblePng deflates the rows with zlib and has ChunkOf wrap each part in its
// length, type and checksum. FindChunk gives tests the offset at which to patch the result.
std::string BigEndian32(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

}  // namespace

std::string ChunkOf(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    // The checksum covers type and data but not the length field.
    const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(body.data()),
                            static_cast<uInt>(body.size()));
    return BigEndian32(static_cast<std::uint32_t>(data.size())) + body + BigEndian32(static_cast<std::uint32_t>(crc));
}

std::string AssemblePng(const RawPng& png) {
    std::string header = BigEndian32(png.width) + BigEndian32(png.height);
    header += static_cast<char>(png.bitDepth);
    header += static_cast<char>(png.colourType);
    // Compression, filter and interlace method, all 0.
    header += std::string(3, '\0');
    uLongf packedSize = compressBound(static_cast<uLong>(png.rows.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(png.rows.data()),
              static_cast<uLong>(png.rows.size()), Z_BEST_COMPRESSION);
    // compress2 has replaced the upper bound with the real size.
    packed.resize(packedSize);
    std::string file("\x89PNG\r\n\x1a\n", 8);
    file += ChunkOf("IHDR", header);
    // PNG wants PLTE before tRNS and both before IDAT.
    if (!png.palette.empty()) file += ChunkOf("PLTE", std::string(png.palette.begin(), png.palette.end()));
    if (!png.transparency.empty()) {
        file += ChunkOf("tRNS", std::string(png.transparency.begin(), png.transparency.end()));
    }
    file += ChunkOf("IDAT", packed);
    file += ChunkOf("IEND", "");
    return file;
}

std::size_t FindChunk(const std::string& png, const std::string& type) {
    const std::size_t at = png.find(type, 8);
    // The type follows the four length bytes.
    return at == std::string::npos ? at : at - 4;
}

}  // namespace qvxtest
