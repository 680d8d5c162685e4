// PNG through libpng: the three-step reader, RgbaImage::ReadPng and the 8-bit
// RGBA writer, all over RtFile through the program's own read and write
// functions.
//
// libpng reports an error by calling a handler that must not return; it jumps
// back to the setjmp of png_jmpbuf. Every libpng call that can fail runs in a
// function whose frame holds no object with a destructor, so that jump skips
// nothing that needed one; files and buffers live in the callers' frames.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "gfx2d/media/ImageFiles.h"
#include "gfx2d/media/ImageFormats.h"
#include "gfx2d/media/RgbaImage.h"
#include "runtime/RtFile.h"
#include "runtime/RuntimeError.h"

namespace {

// 256 entries is the most a PLTE chunk can hold.
constexpr int kWrittenPaletteEntries = 256;

// The read state that ReadPngHeader opens and EndPngRead closes.
png_structp PngRead = nullptr;
// Non-null only while a read is open. ReadPngHeader and ReadPngRows test this pointer alone, which
// works because EndPngRead nulls it together with PngRead.
png_infop PngInfo = nullptr;
RtFile PngSource;
std::string PngSourceName;
// Raised by OnReadError and lowered only at the start of ReadPngHeader, so an error anywhere in a
// read still counts when ReadPngRows gives its result.
bool PngErrorFlag = false;

// The jump lands in whichever of ReadInfoAndTransforms and ReadImageAndEnd called setjmp last. The
// message is logged first, because nothing after png_longjmp runs.
[[noreturn]] void OnReadError(png_structp png, png_const_charp message) {
    PngErrorFlag = true;
    LogImageMessage(PngSourceName.c_str(), message);
    png_longjmp(png, 1);
}

// The writer's error pointer is the file's name.
[[noreturn]] void OnWriteError(png_structp png, png_const_charp message) {
    LogImageMessage(static_cast<const char*>(png_get_error_ptr(png)), message);
    png_longjmp(png, 1);
}

// With a null warning handler libpng would print its warnings to stderr; this one drops them.
void IgnoreWarning(png_structp, png_const_charp) {}

// libpng needs every byte it asks for: a memory file that ends early is an
// error here as a short disk read is, not a source of made-up bytes.
void ReadFromSource(png_structp png, png_bytep data, png_size_t count) {
    RtFile* file = static_cast<RtFile*>(png_get_io_ptr(png));
    const std::int64_t left = std::int64_t{file->size} - file->position;
    // A negative remainder has to be ruled out first: cast to unsigned it would become huge and
    // let every count through. png_error then jumps across this frame, which holds only plain
    // values.
    if (left < 0 || count > static_cast<std::uint64_t>(left) || !file->Read(data, static_cast<std::int32_t>(count))) {
        png_error(png, "read error");
    }
}

void WriteToFile(png_structp png, png_bytep data, png_size_t count) {
    RtFile* file = static_cast<RtFile*>(png_get_io_ptr(png));
    // A count above the signed 32-bit maximum would turn negative in the cast for Write.
    if (count > static_cast<png_size_t>(std::numeric_limits<std::int32_t>::max()) ||
        !file->Write(data, static_cast<std::int32_t>(count))) {
        png_error(png, "write error");
    }
}

// Given a null flush function, libpng would use its default one, which treats the I/O pointer as a
// FILE*; here that pointer is an RtFile.
void FlushNothing(png_structp) {}

// The picture as it comes out of the transforms, not as stored: a palette file without
// transparency has 3 channels here. rowBytes equals width times channels.
struct PngHeader {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t rowBytes = 0;
    std::int32_t channels = 0;
};

// Why a file was refused, in two lines of the engine log.
void LogRefusal(const std::string& what, const char* supported) {
    AppendErrorLog(what.c_str());
    AppendErrorLog(supported);
}

// Reads the header and sets up the transforms; the jump target for errors.
bool ReadInfoAndTransforms(const char* name, PngHeader& header) {
    if (setjmp(png_jmpbuf(PngRead))) return false;
    png_set_read_fn(PngRead, &PngSource, ReadFromSource);
    png_read_info(PngRead, PngInfo);
    const png_uint_32 width = png_get_image_width(PngRead, PngInfo);
    const png_uint_32 height = png_get_image_height(PngRead, PngInfo);
    // Tested while the sizes are still unsigned 32-bit values. Past this test both are at most
    // 32767, so the later casts and width times channels (at most 131068) cannot overflow.
    if (!IsLoadableImageSize(width, height)) return false;

    const int colourType = png_get_color_type(PngRead, PngInfo);
    const int depth = png_get_bit_depth(PngRead, PngInfo);
    // Aims at 8 bits per channel. Palette pixels become RGB, or RGBA when there is a tRNS chunk;
    // 2-bit grey becomes 8-bit grey; RGB with tRNS gains an alpha channel; 16-bit channels are cut
    // to 8.
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_expand(PngRead);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand(PngRead);
    if (png_get_valid(PngRead, PngInfo, PNG_INFO_tRNS) != 0) png_set_expand(PngRead);
    if (depth == 16) png_set_strip_16(PngRead);
    if (depth < 8) png_set_packing(PngRead);
    // From here on the png_get calls describe the transformed rows. Without this call the
    // channels, depth and row size below would still be those of the file.
    png_read_update_info(PngRead, PngInfo);

    const int channels = png_get_channels(PngRead, PngInfo);
    // Two channels means grey with alpha, either stored so or made from grey with tRNS. Such a
    // file is refused here without a log line.
    if (channels != 1 && channels != 3 && channels != 4) return false;
    const int newDepth = png_get_bit_depth(PngRead, PngInfo);
    if (newDepth != 8) {
        // The strings are built and destroyed with no libpng call in between, so no error jump can
        // cross them.
        LogRefusal("File " + std::string(name) + " has bit depth " + std::to_string(newDepth) + ".",
                   "Only bit depth of 8 is supported.");
        return false;
    }
    const int newType = png_get_color_type(PngRead, PngInfo);
    // The channel count alone cannot tell grey from palette indices, and ReadPng takes a single
    // channel as grey.
    if (newType != PNG_COLOR_TYPE_GRAY && newType != PNG_COLOR_TYPE_RGB && newType != PNG_COLOR_TYPE_RGB_ALPHA) {
        LogRefusal("File " + std::string(name) + " has unsupported color type.",
                   "Types GRAY, RGB and RGB_ALPHA are supported.");
        return false;
    }
    header.width = static_cast<std::int32_t>(width);
    header.height = static_cast<std::int32_t>(height);
    header.rowBytes = static_cast<std::int32_t>(png_get_rowbytes(PngRead, PngInfo));
    header.channels = channels;
    // Rows must be packed without padding, as ReadPng steps through them by the channel count
    // alone.
    return header.rowBytes == header.width * channels;
}

// The jump target while the picture is decoded.
bool ReadImageAndEnd(png_bytepp rows) {
    // A new setjmp is needed: the one in ReadInfoAndTransforms died when that function returned,
    // and jumping to it would be undefined.
    if (setjmp(png_jmpbuf(PngRead))) return false;
    png_read_image(PngRead, rows);
    // Reads on to the end of the file, so damage after the pixels also fails the picture. The null
    // info pointer discards what the trailing chunks say.
    png_read_end(PngRead, nullptr);
    return true;
}

// Lives in WritePngFile's frame and is filled through a reference, so the palette pointer stored
// after setjmp is still valid there when an error has jumped back.
struct PngWriteState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_colorp palette = nullptr;  // freed by the caller, also after an error
};

// Writes the whole file; the jump target for write errors.
bool EncodePng(PngWriteState& state, RtFile& file, png_bytepp rows, std::int32_t width, std::int32_t height) {
    if (setjmp(png_jmpbuf(state.png))) return false;
    png_set_write_fn(state.png, &file, WriteToFile, FlushNothing);
    // The header fields have to be set before the palette, because png_set_PLTE checks itself
    // against the colour type.
    png_set_IHDR(state.png, state.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // png_malloc reports failure through the error handler and never returns null, so no test
    // follows. Its memory is not cleared, hence the memset.
    state.palette =
        static_cast<png_colorp>(png_malloc(state.png, kWrittenPaletteEntries * sizeof(png_color)));
    std::memset(state.palette, 0, kWrittenPaletteEntries * sizeof(png_color));
    png_set_PLTE(state.png, state.info, state.palette, kWrittenPaletteEntries);
    png_write_info(state.png, state.info);
    png_set_packing(state.png);
    png_write_image(state.png, rows);
    png_write_end(state.png, state.info);
    return true;
}

using RowPointers = std::unique_ptr<std::uint8_t*[], FreeDeleter>;

// Count must be positive, which both callers have checked. The pointers are undefined until the
// caller fills them.
RowPointers AllocateRows(std::int32_t count) {
    const std::size_t bytes = sizeof(std::uint8_t*) * static_cast<std::size_t>(count);
    return RowPointers(static_cast<std::uint8_t**>(std::malloc(bytes)));
}

}  // namespace

// The four outputs are written only on success. The read then stays open for ReadPngRows until
// EndPngRead; after a failure it is already closed.
bool ReadPngHeader(const char* name, std::int32_t& width, std::int32_t& height, std::int32_t& rowBytes,
                   std::int32_t& channels) {
    PngErrorFlag = false;
    // Closes a read that an earlier caller may have left open, before the shared state is used
    // again.
    EndPngRead();
    std::uint8_t signature[4];
    if (!PngSource.OpenRead(name) || !ReadZeroFilled(PngSource, signature, 4) ||
        std::memcmp(signature + 1, "PNG", 3) != 0) {
        EndPngRead();
        return false;
    }
    // Back to the start, since libpng reads and checks the whole signature itself; the test above
    // looked only at the letters in bytes 1 to 3.
    PngSource.SeekTo(0);
    PngSourceName = name;
    PngRead = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnReadError, IgnoreWarning);
    if (PngRead != nullptr) PngInfo = png_create_info_struct(PngRead);
    PngHeader header;
    if (PngInfo == nullptr || !ReadInfoAndTransforms(name, header)) {
        EndPngRead();
        return false;
    }
    width = header.width;
    height = header.height;
    rowBytes = header.rowBytes;
    channels = header.channels;
    return true;
}

// Needs a successful ReadPngHeader first. The buffer must hold height times the transformed row
// size and rows one pointer per line; with 1200-byte rows, rows[2] is buffer + 2400.
bool ReadPngRows(std::uint8_t* buffer, std::uint8_t** rows) {
    if (PngInfo == nullptr) return false;
    const std::size_t rowBytes = png_get_rowbytes(PngRead, PngInfo);
    const png_uint_32 height = png_get_image_height(PngRead, PngInfo);
    for (png_uint_32 i = 0; i < height; ++i) rows[i] = buffer + i * rowBytes;
    return ReadImageAndEnd(rows) && !PngErrorFlag;
}

// May be called at any time, also twice or after a half-finished opening, since each pointer is
// tested and then nulled. libpng's structures go before the source they read from is closed.
void EndPngRead() {
    if (PngRead != nullptr) png_destroy_read_struct(&PngRead, PngInfo != nullptr ? &PngInfo : nullptr, nullptr);
    PngRead = nullptr;
    PngInfo = nullptr;
    PngSource.Close();
}

// Decodes into a buffer of its own, so the image keeps its old picture until Resize, which runs
// only after a complete decode.
bool RgbaImage::ReadPng(const char* name, std::int32_t key) {
    std::int32_t newWidth = 0;
    std::int32_t newHeight = 0;
    std::int32_t rowBytes = 0;
    std::int32_t channels = 0;
    if (!ReadPngHeader(name, newWidth, newHeight, rowBytes, channels)) return false;
    ByteBuffer buffer = AllocateBytes(std::int64_t{newHeight} * rowBytes);
    RowPointers rows = AllocateRows(newHeight);
    const bool decoded = buffer != nullptr && rows != nullptr && ReadPngRows(buffer.get(), rows.get());
    // Closes the read on success and failure alike. The row pointers stay usable, as they point
    // into the local buffer.
    EndPngRead();
    if (!decoded || !Resize(newWidth, newHeight)) return false;
    std::uint8_t* out = pixels.get();
    for (std::int32_t y = 0; y < newHeight; ++y) {
        const std::uint8_t* in = rows[y];
        for (std::int32_t x = 0; x < newWidth; ++x, in += channels, out += 4) {
            // Grey is spread over red, green and blue and made opaque without a key test; only
            // three-channel pixels go through ApplyKeyColour.
            if (channels == 1) {
                out[0] = out[1] = out[2] = in[0];
                out[3] = 255;
            } else if (channels == 3) {
                std::memcpy(out, in, 3);
                out[3] = 255;
                ApplyKeyColour(out, key);
            } else {
                std::memcpy(out, in, 4);
            }
        }
    }
    return true;
}

bool WritePngFile(const char* name, const std::uint8_t* pixels, std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0) return false;
    RowPointers rows = AllocateRows(height);
    RtFile file;
    if (rows == nullptr || !file.OpenWrite(name)) return false;
    for (std::int32_t i = 0; i < height; ++i) {
        // The cast is there because libpng takes non-const rows. The offset is computed in 64
        // bits: at width 300, row 2 starts at byte 2400.
        rows[i] = const_cast<std::uint8_t*>(pixels) + std::int64_t{i} * width * 4;
    }
    PngWriteState state;
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, const_cast<char*>(name), OnWriteError, IgnoreWarning);
    if (state.png != nullptr) state.info = png_create_info_struct(state.png);
    const bool written = state.info != nullptr && EncodePng(state, file, rows.get(), width, height);
    // The palette came from png_malloc, so it is freed while the write structure still exists.
    if (state.palette != nullptr) png_free(state.png, state.palette);
    if (state.png != nullptr) png_destroy_write_struct(&state.png, state.info != nullptr ? &state.info : nullptr);
    return written;
}
