// The image tests' helpers; libpng and libjpeg are called here as references.
#include "ImageTestSupport.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include <jpeglib.h>

namespace qvxtest {

// The channels follow different formulas whose results wrap at 256, so swapped channels, a shifted
// row or a mirrored picture show up as large differences.
Picture PatternPicture(std::int32_t width, std::int32_t height, bool varyAlpha) {
    Picture picture{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            std::uint8_t* p = picture.At(x, y);
            p[0] = static_cast<std::uint8_t>(x * 37 + y * 11);
            p[1] = static_cast<std::uint8_t>(y * 23 + x * 5);
            p[2] = static_cast<std::uint8_t>(x * y * 3 + 17);
            // Scatters pixels in the key colour 255, 0, 128 over the picture, for example at (0,
            // 0), (7, 0) and (5, 1), so that tests with and without a key differ.
            if ((x + 2 * y) % 7 == 0) {
                p[0] = 255;
                p[1] = 0;
                p[2] = 128;
            }
            // With varyAlpha every third column, starting at 0, alternates between 128 on even
            // rows and 0 on odd ones; all other pixels stay at 255.
            p[3] = !varyAlpha || x % 3 != 0 ? 255 : (y % 2 != 0 ? 0 : 128);
        }
    }
    return picture;
}

// An image without pixels keeps its size but gets an empty rgba, which SamePixels then reports as
// a mismatch.
Picture PictureOf(const RgbaImage& image) {
    Picture picture{image.width, image.height, {}};
    if (image.pixels != nullptr) {
        picture.rgba.assign(image.pixels.get(), image.pixels.get() + std::size_t(image.width) * image.height * 4);
    }
    return picture;
}

Picture WithKeyCleared(Picture picture) {
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
        std::uint8_t* p = &picture.rgba[i];
        // Alpha is not looked at: a pixel of this colour is cleared whatever its alpha was. The
        // picture is passed by value, so the caller's own stays intact.
        if (p[0] == 255 && p[1] == 0 && p[2] == 128) std::memset(p, 0, 4);
    }
    return picture;
}

Picture Opaque(Picture picture) {
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    return picture;
}

std::string ReadBytes(const std::string& path) {
    // Binary mode keeps Windows from translating line ends inside image data. A file that cannot
    // be opened gives an empty string and no error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // another program or reader opens it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Netpbm has no compression, so the file can be built as a string. P7 holds the four channels as
// they lie in memory; P6 has no alpha, so each pixel's fourth byte is left out.
void WriteNetpbm(const std::string& path, const Picture& picture, bool withAlpha) {
    std::string bytes;
    if (withAlpha) {
        bytes = "P7\nWIDTH " + std::to_string(picture.width) + "\nHEIGHT " + std::to_string(picture.height) +
                "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
        bytes.append(picture.rgba.begin(), picture.rgba.end());
    } else {
        bytes = "P6\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n255\n";
        for (std::size_t i = 0; i < picture.rgba.size(); i += 4) bytes.append(&picture.rgba[i], &picture.rgba[i] + 3);
    }
    WriteBytes(path, bytes);
}

::testing::AssertionResult SamePixels(const Picture& expected, const Picture& actual, int tolerance,
                                      const std::string& tag) {
    // The byte counts are compared as well as the sizes, because a picture can have a size and no
    // pixels; the loop below relies on both vectors being equally long.
    if (expected.width != actual.width || expected.height != actual.height ||
        expected.rgba.size() != actual.rgba.size()) {
        return ::testing::AssertionFailure() << tag << ": size " << actual.width << "x" << actual.height
                                             << ", expected " << expected.width << "x" << expected.height;
    }
    Picture difference{expected.width, expected.height, std::vector<std::uint8_t>(expected.rgba.size())};
    int worst = 0;
    std::size_t worstAt = 0;
    for (std::size_t i = 0; i < expected.rgba.size(); ++i) {
        const int delta = std::abs(int(expected.rgba[i]) - int(actual.rgba[i]));
        // Differences are shown eight times as strong and capped: 3 becomes 24, and 32 or more
        // becomes 255. Alpha is forced to 255 to keep the picture visible, so a difference in
        // alpha counts towards worst but cannot be seen there.
        difference.rgba[i] = (i % 4 == 3) ? 255 : static_cast<std::uint8_t>(std::min(255, delta * 8));
        if (delta > worst) {
            worst = delta;
            worstAt = i;
        }
    }
    // Pictures are written only on failure, under names made from the tag; two comparisons with
    // one tag would overwrite each other's.
    if (worst <= tolerance) return ::testing::AssertionSuccess();
    WriteNetpbm(tag + "-expected.pam", expected, true);
    WriteNetpbm(tag + "-actual.pam", actual, true);
    WriteNetpbm(tag + "-difference.pam", difference, true);
    // Turns the byte index back into a place: in a picture 23 wide, byte 94 is channel 2 of pixel
    // 23, which is (0, 1). Of several equal worst differences the first is named.
    const std::size_t pixel = worstAt / 4;
    return ::testing::AssertionFailure() << tag << ": channel " << worstAt % 4 << " of pixel ("
                                         << pixel % expected.width << ", " << pixel / expected.width
                                         << ") differs by " << worst << " (tolerance " << tolerance
                                         << "); pictures left as " << tag << "-*.pam";
}

bool LibpngRead(const std::string& path, Picture& out) {
    png_image image;
    // libpng's simplified interface requires the structure to be zeroed before the version is set.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Asks for 8-bit RGBA whatever the file holds, and libpng converts. It must be set before
    // PNG_IMAGE_SIZE, which computes the buffer's size from the format.
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<std::int32_t>(image.width);
    out.height = static_cast<std::int32_t>(image.height);
    out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    // A row stride of 0 means tightly packed rows, top row first, as Picture holds them.
    const bool read = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return read;
}

namespace {

// libpng's jump targets: frames without objects that have destructors.
bool ReadFacts(png_structp png, png_infop info, std::FILE* file, PngFacts& facts) {
    // An error in a libpng call below jumps back here with a nonzero value. The function then
    // returns normally, which lets LibpngFacts release the structures and close the file.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    facts.width = png_get_image_width(png, info);
    facts.height = png_get_image_height(png, info);
    facts.bitDepth = png_get_bit_depth(png, info);
    facts.colourType = png_get_color_type(png, info);
    facts.interlace = png_get_interlace_type(png, info);
    png_colorp palette = nullptr;
    int entries = 0;
    // A file without a palette leaves paletteEntries at the value the caller gave it.
    if (png_get_PLTE(png, info, &palette, &entries) != 0) facts.paletteEntries = entries;
    return true;
}

bool WriteRows(png_structp png, png_infop info, std::FILE* file, std::uint32_t width, std::uint32_t height,
               int bitDepth, int colourType, png_bytepp rows, const std::vector<std::uint8_t>& palette,
               const std::vector<std::uint8_t>& transparency, bool interlaced) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, bitDepth, colourType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette is three bytes per entry, and the array limits it to 256 entries, 768 bytes.
    if (!palette.empty()) {
        png_color entries[256];
        const int count = static_cast<int>(palette.size() / 3);
        for (int i = 0; i < count; ++i) entries[i] = {palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]};
        png_set_PLTE(png, info, entries, count);
    }
    // The transparency bytes have two meanings: one alpha per palette entry for palette images, or
    // a single colour to be treated as transparent for the others.
    if (!transparency.empty() && colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_tRNS(png, info, transparency.data(), static_cast<int>(transparency.size()), nullptr);
    } else if (!transparency.empty()) {
        png_color_16 colour{};
        // The first byte serves as both grey and red, since libpng uses the fields that fit the
        // colour type. One byte is enough for a grey image, while RGB needs three.
        colour.gray = colour.red = transparency[0];
        if (transparency.size() >= 3) {
            colour.green = transparency[1];
            colour.blue = transparency[2];
        }
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    png_write_info(png, info);
    // libpng runs the seven Adam7 passes itself here, so an interlaced file needs the rows only
    // once.
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

// base must stay the first member: libjpeg hands back a pointer to it, and JumpOnJpegError casts
// that pointer to the whole structure to reach the jump buffer.
struct TestJpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// Replaces libjpeg's default handler, which would end the test program. An error handler must not
// return to libjpeg, hence the jump.
[[noreturn]] void JumpOnJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<TestJpegErrors*>(info->err)->jump, 1);
}

// Lives in the caller of the function that calls setjmp, so it is still valid after a jump and can
// be destroyed there.
struct TestJpegDecode {
    jpeg_decompress_struct info;
    TestJpegErrors errors;
};

// Reads the header, and the samples too unless samples is null.
bool DecodeRows(TestJpegDecode& d, std::FILE* file, bool fancy, std::vector<std::uint8_t>* samples) {
    // The error manager and the jump target are set up before jpeg_create_decompress, because that
    // call can already report an error through them.
    d.info.err = jpeg_std_error(&d.errors.base);
    d.errors.base.error_exit = JumpOnJpegError;
    if (setjmp(d.errors.jump)) return false;
    jpeg_create_decompress(&d.info);
    jpeg_stdio_src(&d.info, file);
    jpeg_read_header(&d.info, TRUE);
    // The header alone fills the fields that LibjpegFacts reads.
    if (samples == nullptr) return true;
    // Belongs between the two calls around it: reading the header resets the decoding options to
    // their defaults, and starting the decompression makes use of them.
    d.info.do_fancy_upsampling = fancy ? TRUE : FALSE;
    jpeg_start_decompress(&d.info);
    const std::size_t rowBytes = std::size_t(d.info.output_width) * d.info.output_components;
    samples->resize(rowBytes * d.info.output_height);
    std::uint8_t* bytes = samples->data();
    while (d.info.output_scanline < d.info.output_height) {
        // output_scanline advances with each row read, so it both places the row in the buffer and
        // ends the loop. The rows have no padding: 23 RGB pixels take 69 bytes.
        JSAMPROW row = bytes + rowBytes * d.info.output_scanline;
        jpeg_read_scanlines(&d.info, &row, 1);
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

struct TestJpegEncode {
    jpeg_compress_struct info;
    TestJpegErrors errors;
};

bool EncodeRows(TestJpegEncode& e, std::FILE* file, const std::uint8_t* samples, std::int32_t width,
                std::int32_t height, int components, int quality) {
    e.info.err = jpeg_std_error(&e.errors.base);
    e.errors.base.error_exit = JumpOnJpegError;
    if (setjmp(e.errors.jump)) return false;
    jpeg_create_compress(&e.info);
    jpeg_stdio_dest(&e.info, file);
    e.info.image_width = static_cast<JDIMENSION>(width);
    e.info.image_height = static_cast<JDIMENSION>(height);
    e.info.input_components = components;
    // The input colour space must be set before jpeg_set_defaults, which chooses the file's own
    // colour space from it.
    e.info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&e.info);
    // Comes after the defaults, which would otherwise replace the quality. TRUE limits the
    // quantization values to 255, as baseline JPEG requires.
    jpeg_set_quality(&e.info, quality, TRUE);
    jpeg_start_compress(&e.info, TRUE);
    while (e.info.next_scanline < e.info.image_height) {
        // libjpeg's row type is not const, but the encoder only reads the samples. The rows must
        // follow each other without padding.
        JSAMPROW row = const_cast<std::uint8_t*>(samples) + std::size_t(e.info.next_scanline) * width * components;
        jpeg_write_scanlines(&e.info, &row, 1);
    }
    jpeg_finish_compress(&e.info);
    return true;
}

}  // namespace

bool LibpngFacts(const std::string& path, PngFacts& facts) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // The calls that can jump are kept in ReadFacts, so success and failure both come back here
    // and pass through the same release of the structures and the file.
    const bool read = ReadFacts(png, info, file, facts);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return read;
}

bool LibpngWrite(const std::string& path, std::uint32_t width, std::uint32_t height, int bitDepth, int colourType,
                 const std::vector<std::uint8_t>& packedRows, const std::vector<std::uint8_t>& palette,
                 const std::vector<std::uint8_t>& transparency, bool interlaced) {
    std::vector<png_bytep> rows(height);
    // The row length is derived from the data, so packedRows must hold height rows of equal
    // length, already packed to the bit depth: 23 pixels of 4 bits make 12 bytes a row. The height
    // must not be 0.
    const std::size_t rowBytes = packedRows.size() / height;
    for (std::uint32_t y = 0; y < height; ++y) rows[y] = const_cast<png_bytep>(packedRows.data()) + y * rowBytes;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const bool written = WriteRows(png, info, file, width, height, bitDepth, colourType, rows.data(), palette,
                                   transparency, interlaced);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return written;
}

// Makes a chunk valid again after a test has changed its type or data. The offset is that of the
// chunk's length field, which is 8 for the first chunk, just after the signature; the chunk must
// lie wholly inside the string.
void FixChunkCrc(std::string& png, std::size_t offset) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(png.data());
    const std::uint32_t length = std::uint32_t(bytes[offset]) << 24 | std::uint32_t(bytes[offset + 1]) << 16 |
                                 std::uint32_t(bytes[offset + 2]) << 8 | bytes[offset + 3];
    // The checksum covers the type and the data but not the length. For IHDR with 13 data bytes
    // that is 17 bytes from offset 12, and the result goes to offset 29.
    const uLong crc = crc32(crc32(0, nullptr, 0), bytes + offset + 4, length + 4);
    // PNG stores numbers with the highest byte first.
    for (int i = 0; i < 4; ++i) png[offset + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
}

bool LibjpegDecode(const std::string& path, bool fancyUpsampling, Picture& out, int& components) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::vector<std::uint8_t> samples;
    // Zeroed so that jpeg_destroy_decompress finds no memory manager, and does nothing, if
    // creating the decoder already failed.
    TestJpegDecode decode{};
    const bool decoded = DecodeRows(decode, file, fancyUpsampling, &samples);
    // The sizes are taken before the decoder is destroyed. After a failed decode they may be 0 or
    // incomplete, so out is meaningful only when the function returns true.
    components = decode.info.output_components;
    out.width = static_cast<std::int32_t>(decode.info.output_width);
    out.height = static_cast<std::int32_t>(decode.info.output_height);
    jpeg_destroy_decompress(&decode.info);
    std::fclose(file);
    if (!decoded || (components != 1 && components != 3)) return false;
    out.rgba.assign(std::size_t(out.width) * out.height * 4, 255);
    for (std::size_t i = 0; i < std::size_t(out.width) * out.height; ++i) {
        // A grey sample is copied into all three colour channels; the alpha keeps the 255 that
        // assign put there.
        for (int c = 0; c < 3; ++c) out.rgba[i * 4 + c] = samples[i * components + (components == 1 ? 0 : c)];
    }
    return true;
}

bool LibjpegFacts(const std::string& path, JpegFacts& facts) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    TestJpegDecode decode{};
    const bool read = DecodeRows(decode, file, false, nullptr);
    if (read) {
        facts.components = decode.info.num_components;
        facts.progressive = decode.info.progressive_mode != FALSE;
        facts.arithmetic = decode.info.arith_code != FALSE;
        // The first step of table 0, which by custom serves luminance, gives a measure of the
        // quality used: the smaller the value, the finer the steps. It is 0 if the file defines no
        // such table.
        facts.firstLuminanceQuant =
            decode.info.quant_tbl_ptrs[0] != nullptr ? decode.info.quant_tbl_ptrs[0]->quantval[0] : 0;
    }
    jpeg_destroy_decompress(&decode.info);
    std::fclose(file);
    return read;
}

bool LibjpegWrite(const std::string& path, const Picture& picture, bool grey, int quality) {
    const int components = grey ? 1 : 3;
    std::vector<std::uint8_t> samples;
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
        // Grey takes the first channel, red, as it is and does not weigh the three colours.
        samples.insert(samples.end(), &picture.rgba[i], &picture.rgba[i] + components);
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    TestJpegEncode encode{};
    const bool written = EncodeRows(encode, file, samples.data(), picture.width, picture.height, components, quality);
    jpeg_destroy_compress(&encode.info);
    // fclose stands first so that the file is closed even after a failed encode. Its result counts
    // because buffered data may fail to reach the disk only at this point.
    return std::fclose(file) == 0 && written;
}

}  // namespace qvxtest
