// Writes RGB565 pixels, rows from the top, as an 8-bit RGB PNG through libpng.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The vector must hold at least width * height pixels. Returns false when the file can't be
// opened, libpng reports an error or closing fails.
inline bool WriteRgb565Png(const std::string& path, const std::vector<std::uint16_t>& pixels, int width,
                           int height) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this point, where setjmp then returns nonzero; the
    // structures and the file are released here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(std::size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint16_t p = pixels[std::size_t(y) * width + x];
            // Scales each channel so that its maximum becomes 255, rounding down: a red of 16
            // gives 16 * 255 / 31 = 131. Green has six bits and so divides by 63.
            row[3 * x] = static_cast<png_byte>((p >> 11) * 255 / 31);
            row[3 * x + 1] = static_cast<png_byte>(((p >> 5) & 0x3F) * 255 / 63);
            row[3 * x + 2] = static_cast<png_byte>((p & 0x1F) * 255 / 31);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may be written only on closing, so a failure there also counts as a failed
    // write.
    return std::fclose(file) == 0;
}
