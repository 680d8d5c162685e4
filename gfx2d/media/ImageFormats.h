// Helpers that the image readers and writers share; private to gfx2d.
#pragma once

#include <cstdint>
#include <cstring>

#include "runtime/RtFile.h"

// Reads count bytes as RtFile::Read does, with the bytes that a memory file
// ending early does not deliver set to 0.
inline bool ReadZeroFilled(RtFile& file, void* destination, std::int32_t count) {
    if (count > 0) std::memset(destination, 0, static_cast<std::size_t>(count));
    return file.Read(destination, count);
}

inline std::uint16_t LittleEndian16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

inline std::uint32_t LittleEndian32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

inline void PutLittleEndian16(std::uint8_t* bytes, std::uint32_t value) {
    bytes[0] = static_cast<std::uint8_t>(value);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void PutLittleEndian32(std::uint8_t* bytes, std::uint32_t value) {
    PutLittleEndian16(bytes, value);
    PutLittleEndian16(bytes + 2, value >> 16);
}

// Whether an RGBA pixel has exactly the key colour (0x00BBGGRR; -1 is none,
// the top byte is ignored); such a pixel becomes 0, 0, 0, 0.
inline void ApplyKeyColour(std::uint8_t* rgba, std::int32_t key) {
    if (key == -1) return;
    const std::uint32_t colour = rgba[0] | static_cast<std::uint32_t>(rgba[1]) << 8 |
                                 static_cast<std::uint32_t>(rgba[2]) << 16;
    if (colour == (static_cast<std::uint32_t>(key) & 0xFFFFFFu)) std::memset(rgba, 0, 4);
}

// Whether a blue, green, red source pixel shows the key colour as the key
// probe packs it (0xRRGGBB00).
inline bool ShowsKeyColour(const std::uint8_t* bgr, std::uint32_t keyShown) {
    return bgr[2] == (keyShown >> 24 & 0xFFu) && bgr[1] == (keyShown >> 16 & 0xFFu) &&
           bgr[0] == (keyShown >> 8 & 0xFFu);
}

// The BMP branch of WriteImageFile (same arguments but the row count, which
// it needs not: it reads rows 0 to height - 1 only).
bool WriteBmpFile(const char* name, const std::uint8_t* source, std::int32_t width, std::int32_t height,
                  std::int32_t rowLength, bool topDown, std::uint32_t keyShown);
