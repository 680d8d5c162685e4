// Writes an Image as an 8-bit RGBA PNG through libpng.
#include "tools/assets/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace assets {

namespace {

// libpng reports errors by longjmp; nothing with a destructor may live between the
// setjmp and the calls that can fail.
bool WriteRows(std::FILE* file, const Image& image, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(image.Width()), png_uint_32(image.Height()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(const std::string& path, const Image& image) {
    std::vector<png_bytep> rows(std::size_t(image.Height()));
    for (int y = 0; y < image.Height(); ++y) rows[std::size_t(y)] = const_cast<png_bytep>(image.Pixel(0, y));
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = WriteRows(file, image, rows.data());
    return std::fclose(file) == 0 && ok;
}

}  // namespace assets
