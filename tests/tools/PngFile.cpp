// Reads a PNG through libpng exactly as stored.
#include "tools/PngFile.h"

#include <png.h>

#include <cstdio>

namespace qvxtest {

namespace {

// libpng reports errors by longjmp: only plain data lives across the setjmp.
bool Decode(std::FILE* file, PngFile& out, std::vector<png_bytep>& rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 at first; an error in a libpng call below jumps back here with a nonzero
    // value, so this branch cleans up for them all. The vectors belong to the caller, so the jump
    // passes over no destructor.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    out.width = int(png_get_image_width(png, info));
    out.height = int(png_get_image_height(png, info));
    out.bitDepth = png_get_bit_depth(png, info);
    out.colourType = png_get_color_type(png, info);
    // Other formats still return true with an empty rgba, so the caller can tell what kind of file
    // it got.
    if (out.bitDepth == 8 && out.colourType == PNG_COLOR_TYPE_RGB_ALPHA &&
        png_get_interlace_type(png, info) == PNG_INTERLACE_NONE) {
        out.rgba.assign(std::size_t(out.width) * out.height * 4, 0);
        rows.resize(std::size_t(out.height));
        // With a width of 320, row 2 starts at byte 2 * 320 * 4 = 2560. The pointers hold because
        // rgba is not resized again.
        for (int y = 0; y < out.height; ++y) rows[std::size_t(y)] = &out.rgba[std::size_t(y) * out.width * 4];
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

PngFile ReadPngFile(const std::string& path) {
    PngFile out;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return out;
    std::vector<png_bytep> rows;
    // After a failure the fields read so far stay set, so only ok tells whether decoding finished.
    out.ok = Decode(file, out, rows);
    std::fclose(file);
    return out;
}

}  // namespace qvxtest
