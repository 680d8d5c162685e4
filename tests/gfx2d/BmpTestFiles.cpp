// Builds BMP test files from the format's layout.
#include "BmpTestFiles.h"

namespace qvxtest {

// Assembles a BMP as a string and, in the same pass over the pixels, the top-down RGBA picture a
// correct reader must return. Headers come first, then the palette, any gap up to the data offset,
// and the padded rows in file order. Direct depths copy from source, which must cover the whole
// width and height; indexed depths use PixelIndex and leave source unread. Any previous content of
// expected is replaced.
std::string BuildBmp(const BmpLayoutSpec& spec, const Picture& source, int indices, Picture& expected) {
    const std::int32_t width = spec.width;
    const std::int32_t rows = spec.height < 0 ? -spec.height : spec.height;
    const bool indexed = spec.bitsPerPixel <= 8;
    const int entryBytes = spec.headerBytes == 12 ? 3 : 4;
    const std::int64_t offset =
        spec.dataOffset >= 0 ? spec.dataOffset : 14 + spec.headerBytes + spec.paletteEntries * entryBytes;
    // Rows are padded to 4 bytes: 9 pixels of 1 bit give (9 + 31) / 32 * 4 = 4.
    const std::size_t rowBytes = (std::size_t(width) * spec.bitsPerPixel + 31) / 32 * 4;

    std::string bytes(std::size_t(14 + spec.headerBytes), '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 10, static_cast<std::uint32_t>(offset));
    Put32(bytes, 14, static_cast<std::uint32_t>(spec.headerBytes));
    if (spec.headerBytes == 12) {
        Put16(bytes, 18, static_cast<std::uint32_t>(width));
        Put16(bytes, 20, static_cast<std::uint32_t>(spec.height));
        Put16(bytes, 22, 1);
        Put16(bytes, 24, static_cast<std::uint32_t>(spec.bitsPerPixel));
    } else {
        Put32(bytes, 18, static_cast<std::uint32_t>(width));
        Put32(bytes, 22, static_cast<std::uint32_t>(spec.height));
        Put16(bytes, 26, 1);
        Put16(bytes, 28, static_cast<std::uint32_t>(spec.bitsPerPixel));
    }
    for (int i = 0; i < spec.paletteEntries; ++i) {
        const auto rgb = PaletteColour(i);
        // Palette entries are stored blue, green, red.
        bytes.push_back(static_cast<char>(rgb[2]));
        bytes.push_back(static_cast<char>(rgb[1]));
        bytes.push_back(static_cast<char>(rgb[0]));
        if (entryBytes == 4) bytes.push_back('\0');
    }
    if (std::int64_t(bytes.size()) < offset) bytes.resize(std::size_t(offset), '\0');

    expected = Picture{width, rows, std::vector<std::uint8_t>(std::size_t(width) * rows * 4)};
    for (std::int32_t fileRow = 0; fileRow < rows; ++fileRow) {
        // With a positive height the first row in the file is the picture's bottom row.
        const std::int32_t y = spec.height < 0 ? fileRow : rows - 1 - fileRow;
        std::string row(rowBytes, '\0');
        for (std::int32_t x = 0; x < width; ++x) {
            std::uint8_t* out = expected.At(x, y);
            // Set before the branch, so an index beyond the palette stays opaque black.
            out[3] = 255;
            if (indexed) {
                const int index = PixelIndex(x, y, indices);
                const std::size_t bit = std::size_t(x) * spec.bitsPerPixel;
                // The leftmost pixel takes the high bits: at 4 bits, x = 0 shifts by 4 and x = 1
                // by 0.
                const int shift = 8 - spec.bitsPerPixel - int(bit % 8);
                row[bit / 8] = static_cast<char>(static_cast<unsigned char>(row[bit / 8]) | index << shift);
                if (index < spec.paletteEntries) {
                    const auto rgb = PaletteColour(index);
                    out[0] = rgb[0];
                    out[1] = rgb[1];
                    out[2] = rgb[2];
                }
            } else {
                const std::uint8_t* in = &source.rgba[(std::size_t(y) * source.width + x) * 4];
                const std::size_t at = std::size_t(x) * (spec.bitsPerPixel / 8);
                row[at] = static_cast<char>(in[2]);
                row[at + 1] = static_cast<char>(in[1]);
                row[at + 2] = static_cast<char>(in[0]);
                // A nonzero filler that differs from 255 exposes a reader that takes it for alpha.
                if (spec.bitsPerPixel == 32) row[at + 3] = static_cast<char>(0x5A);
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
            }
        }
        bytes += row;
    }
    // The total size is known only after the rows are appended.
    Put32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    return bytes;
}

}  // namespace qvxtest
