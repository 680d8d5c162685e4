// The program's own BMP reader (1, 4, 8, 24 and 32 bits, uncompressed) and
// its 24-bit bottom-up BMP writer.
#include <algorithm>
#include <cstring>
#include <limits>

#include "gfx2d/media/ImageFormats.h"
#include "gfx2d/media/RgbaImage.h"
#include "runtime/FileWriteReport.h"
#include "runtime/RtFile.h"

namespace {

constexpr std::int32_t kFileHeaderBytes = 14;
constexpr std::int32_t kCoreHeaderBytes = 12;  // 16-bit sizes, 3-byte palette entries
constexpr std::int32_t kInfoHeaderBytes = 40;  // 32-bit sizes, 4-byte palette entries
constexpr std::int32_t kWrittenHeaderBytes = kFileHeaderBytes + kInfoHeaderBytes;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kBitFields = 3;
// Blue, green, red of the default sprite key colour, written for key pixels.
constexpr std::uint8_t kDefaultKeyBgr[3] = {128, 0, 255};

struct BmpLayout {
    std::uint32_t dataOffset = 0;
    std::int32_t headerBytes = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative: the first row in the file is the top row
    std::int32_t bitsPerPixel = 0;
};

struct BmpPalette {
    std::uint8_t rgb[256][3] = {};
    std::int32_t count = 0;
};

bool IsIndexed(std::int32_t bitsPerPixel) { return bitsPerPixel <= 8; }

// Moves past count bytes as a read of them would: a disk file that holds
// fewer fails, a memory file stops at its end.
bool SkipBytes(RtFile& file, std::int64_t count) {
    const std::int64_t left = std::int64_t{file.size} - file.position;
    if (left < 0) return false;
    if (count > left) {
        if (file.handle != nullptr) return false;
        count = left;
    }
    if (count > 0) file.Seek(count, SeekOrigin::Current);
    return true;
}

// Fields are read into bytes at their offsets in the file.
bool ReadLayout(RtFile& file, BmpLayout& layout) {
    std::uint8_t bytes[kFileHeaderBytes + kInfoHeaderBytes];
    if (!ReadZeroFilled(file, bytes, 1) || !ReadZeroFilled(file, bytes + 1, 1) || bytes[0] != 'B' ||
        bytes[1] != 'M' || !ReadZeroFilled(file, bytes + 2, kFileHeaderBytes + 4 - 2)) {
        return false;
    }
    layout.dataOffset = LittleEndian32(bytes + 10);
    layout.headerBytes = static_cast<std::int32_t>(LittleEndian32(bytes + 14));
    if (layout.headerBytes != kCoreHeaderBytes && layout.headerBytes != kInfoHeaderBytes) return false;
    if (!ReadZeroFilled(file, bytes + 18, layout.headerBytes - 4)) return false;
    if (layout.headerBytes == kCoreHeaderBytes) {
        layout.width = LittleEndian16(bytes + 18);
        layout.height = LittleEndian16(bytes + 20);
        layout.bitsPerPixel = LittleEndian16(bytes + 24);
    } else {
        layout.width = static_cast<std::int32_t>(LittleEndian32(bytes + 18));
        layout.height = static_cast<std::int32_t>(LittleEndian32(bytes + 22));
        layout.bitsPerPixel = LittleEndian16(bytes + 28);
        // Run-length and other compressed data cannot be read as rows; bit
        // field masks lie in the palette area and are passed over with it.
        const std::uint32_t compression = LittleEndian32(bytes + 30);
        if (compression != kUncompressed && compression != kBitFields) return false;
    }
    switch (layout.bitsPerPixel) {
        case 1: case 4: case 8: case 24: case 32: return true;
        default: return false;
    }
}

// The palette lies between the header and the pixel data offset. Only
// indexed depths keep entries, at most 2^depth of them; the rest of that area
// is passed over, so the pixel data starts at the offset.
bool ReadPalette(RtFile& file, const BmpLayout& layout, BmpPalette& palette) {
    const std::int64_t area = std::int64_t{layout.dataOffset} - kFileHeaderBytes - layout.headerBytes;
    if (area <= 0) return true;
    const std::int32_t entryBytes = layout.headerBytes == kCoreHeaderBytes ? 3 : 4;
    std::int64_t kept = 0;
    if (IsIndexed(layout.bitsPerPixel)) {
        kept = std::min<std::int64_t>(area / entryBytes, std::int64_t{1} << layout.bitsPerPixel);
        std::uint8_t entries[256 * 4];
        if (!ReadZeroFilled(file, entries, static_cast<std::int32_t>(kept * entryBytes))) return false;
        for (std::int32_t i = 0; i < kept; ++i) {
            const std::uint8_t* bgr = entries + i * entryBytes;
            palette.rgb[i][0] = bgr[2];
            palette.rgb[i][1] = bgr[1];
            palette.rgb[i][2] = bgr[0];
        }
        palette.count = static_cast<std::int32_t>(kept);
    }
    return SkipBytes(file, area - kept * entryBytes);
}

// One file row into one image row; an index beyond the palette reads as black.
void DecodeRow(const std::uint8_t* row, const BmpLayout& layout, const BmpPalette& palette, std::int32_t key,
               std::uint8_t* out, std::int32_t width) {
    for (std::int32_t x = 0; x < width; ++x, out += 4) {
        out[3] = 255;
        if (IsIndexed(layout.bitsPerPixel)) {
            std::int32_t index = 0;
            switch (layout.bitsPerPixel) {
                case 1: index = row[x >> 3] >> (7 - (x & 7)) & 1; break;
                case 4: index = row[x >> 1] >> ((x & 1) != 0 ? 0 : 4) & 15; break;
                default: index = row[x]; break;
            }
            if (index < palette.count) std::memcpy(out, palette.rgb[index], 3);
        } else {
            const std::uint8_t* bgr = row + x * (layout.bitsPerPixel / 8);
            out[0] = bgr[2];
            out[1] = bgr[1];
            out[2] = bgr[0];
        }
        ApplyKeyColour(out, key);
    }
}

bool ReadBmpInto(RgbaImage& image, const char* name, std::int32_t key) {
    RtFile file;
    BmpLayout layout;
    BmpPalette palette;
    if (!file.OpenRead(name) || !ReadLayout(file, layout) || !ReadPalette(file, layout, palette)) return false;
    if (IsIndexed(layout.bitsPerPixel) && palette.count == 0) return false;
    const std::int64_t height = layout.height < 0 ? -layout.height : layout.height;
    if (!IsLoadableImageSize(layout.width, height)) return false;
    const std::int32_t width = static_cast<std::int32_t>(layout.width);
    const std::int32_t rowBytes = static_cast<std::int32_t>((layout.width * layout.bitsPerPixel + 31) / 32 * 4);
    // A file too short for the rows it claims, disk or memory file alike, is
    // refused before anything is allocated for them.
    if (height * rowBytes > std::int64_t{file.size} - file.position) return false;
    ByteBuffer row = AllocateBytes(rowBytes);
    if (row == nullptr || !image.Resize(width, static_cast<std::int32_t>(height))) return false;
    for (std::int32_t fileRow = 0; fileRow < height; ++fileRow) {
        if (!ReadZeroFilled(file, row.get(), rowBytes)) return false;
        const std::int64_t imageRow = layout.height < 0 ? fileRow : height - 1 - fileRow;
        DecodeRow(row.get(), layout, palette, key, image.pixels.get() + imageRow * width * 4, width);
    }
    return true;
}

}  // namespace

bool RgbaImage::ReadBmp(const char* name, std::int32_t key) {
    if (ReadBmpInto(*this, name, key)) return true;
    Free();
    return false;
}

bool WriteBmpFile(const char* name, const std::uint8_t* source, std::int32_t width, std::int32_t height,
                  std::int32_t rowLength, bool topDown, std::uint32_t keyShown) {
    const std::int64_t rowBytes = (std::int64_t{width} * 3 + 3) / 4 * 4;
    const std::int64_t dataBytes = rowBytes * height;
    if (width <= 0 || height <= 0 || kWrittenHeaderBytes + dataBytes > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    ByteBuffer data = AllocateBytes(dataBytes);
    if (data == nullptr) return false;
    std::memset(data.get(), 0, static_cast<std::size_t>(dataBytes));
    for (std::int32_t fileRow = 0; fileRow < height; ++fileRow) {
        const std::int64_t sourceRow = topDown ? height - 1 - fileRow : fileRow;
        const std::uint8_t* in = source + sourceRow * rowLength * 3;
        std::uint8_t* out = data.get() + fileRow * rowBytes;
        for (std::int32_t x = 0; x < width; ++x, in += 3, out += 3) {
            std::memcpy(out, ShowsKeyColour(in, keyShown) ? kDefaultKeyBgr : in, 3);
        }
    }

    std::uint8_t header[kWrittenHeaderBytes] = {'B', 'M'};
    PutLittleEndian32(header + 2, static_cast<std::uint32_t>(kWrittenHeaderBytes + dataBytes));
    PutLittleEndian32(header + 10, kWrittenHeaderBytes);
    PutLittleEndian32(header + 14, kInfoHeaderBytes);
    PutLittleEndian32(header + 18, static_cast<std::uint32_t>(width));
    PutLittleEndian32(header + 22, static_cast<std::uint32_t>(height));
    PutLittleEndian16(header + 26, 1);
    PutLittleEndian16(header + 28, 24);
    PutLittleEndian32(header + 38, 10000);
    PutLittleEndian32(header + 42, 10000);

    RtFile file;
    if (!file.OpenWrite(name)) {
        ReportUnwritableFile(name);
        return false;
    }
    return file.Write(header, kWrittenHeaderBytes) && file.Write(data.get(), static_cast<std::int32_t>(dataBytes));
}
