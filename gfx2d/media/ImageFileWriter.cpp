// WriteImageFile: picks the format from the file name and turns read-back
// pixels (blue, green, red) into what the BMP, PNG and JPEG writers take.
#include <cctype>
#include <cstring>

#include "gfx2d/media/ImageFiles.h"
#include "gfx2d/media/ImageFormats.h"
#include "gfx2d/media/RgbaImage.h"

namespace {

enum class ImageFormat { Bmp, Png, Jpeg };

bool EndsWithLetters(const char* name, std::size_t length, const char* letters) {
    for (std::size_t i = 0; i < 3; ++i) {
        if (std::tolower(static_cast<unsigned char>(name[length - 3 + i])) != letters[i]) return false;
    }
    return true;
}

// "x.png" (a dot and the letters p, n, g in any case, at least 5 characters)
// is PNG; any name ending in the letters j, p, g is JPEG; all else is BMP.
ImageFormat FormatForName(const char* name) {
    const std::size_t length = std::strlen(name);
    if (length >= 5 && name[length - 4] == '.' && EndsWithLetters(name, length, "png")) return ImageFormat::Png;
    if (length >= 3 && EndsWithLetters(name, length, "jpg")) return ImageFormat::Jpeg;
    return ImageFormat::Bmp;
}

}  // namespace

bool WriteImageFile(const char* name, const std::uint8_t* source, std::int32_t width, std::int32_t height,
                    std::int32_t rowLength, std::int32_t rows, bool topDown, std::uint32_t keyShown) {
    if (name == nullptr || source == nullptr || width <= 0 || height <= 0 || rowLength < width || rows < height) {
        return false;
    }
    const ImageFormat format = FormatForName(name);
    if (format == ImageFormat::Bmp) return WriteBmpFile(name, source, width, height, rowLength, topDown, keyShown);

    ByteBuffer rgba = AllocateBytes(std::int64_t{width} * height * 4);
    if (rgba == nullptr) return false;
    std::uint8_t* out = rgba.get();
    for (std::int32_t row = 0; row < height; ++row) {
        const std::int64_t sourceRow = topDown ? row : height - 1 - row;
        const std::uint8_t* in = source + sourceRow * rowLength * 3;
        for (std::int32_t x = 0; x < width; ++x, in += 3, out += 4) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            out[3] = ShowsKeyColour(in, keyShown) ? 0 : 255;
        }
    }
    return format == ImageFormat::Png ? WritePngFile(name, rgba.get(), width, height)
                                      : WriteJpegFile(name, rgba.get(), width, height);
}
