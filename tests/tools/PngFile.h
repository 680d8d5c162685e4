// Reads a PNG through libpng exactly as stored (no transforms), for checking generated pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qvxtest {

struct PngFile {
    bool ok = false;
    int width = 0, height = 0;
    int bitDepth = 0, colourType = -1;
    std::vector<std::uint8_t> rgba;  // filled only for 8-bit RGBA files

    const std::uint8_t* Pixel(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
};

PngFile ReadPngFile(const std::string& path);

}  // namespace qvxtest
