// Test pictures written through libpng and the back buffer read through OpenGL.
#include "tests/win32/support/ProgramImages.h"

#include <windows.h>

#include <GL/gl.h>
#include <png.h>

#include <cstdio>
#include <vector>

#include "tests/win32/support/TestProgram.h"

namespace qvxtest {

// Writes generated pictures to PNG files row by row and copies the OpenGL back buffer into a
// string or a temporary file. The two halves share no state; the reading half needs a current
// OpenGL context on the calling thread and must run before the buffers are swapped, since a swap
// leaves the back buffer undefined.
bool WriteRgbPng(const std::string& path, int width, int height, const std::function<Rgb(int, int)>& pixel) {
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, where both structures and the file are
    // released. The row buffer is created before this point, so the jump does not skip its
    // destructor.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = pixel(x, y);
            row[x * 3 + 0] = static_cast<png_byte>(c.r);
            row[x * 3 + 1] = static_cast<png_byte>(c.g);
            row[x * 3 + 2] = static_cast<png_byte>(c.b);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the last buffered bytes, so a write that fails only now still gives false.
    return std::fclose(file) == 0;
}

std::string ReadBackBuffer() {
    std::string pixels(static_cast<std::size_t>(kTestScreenWidth) * kTestScreenHeight * 3, '\0');
    glReadBuffer(GL_BACK);
    // With these two settings the rows follow each other without padding, 320 * 3 = 960 bytes
    // each, which the string's size relies on. They stay set after the call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, kTestScreenWidth, kTestScreenHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void DumpBackBuffer(const char* name) { WriteTempFile(name, ReadBackBuffer()); }

}  // namespace qvxtest
