// JPEG through libjpeg: decoding disk files through standard buffered files,
// RgbaImage::ReadJpeg, and the quality-80 writer.
//
// libjpeg's standard error manager ends the process on a fatal error; here
// its error_exit logs the library's message with the file's name and then
// jumps back to a setjmp, so a damaged file is a failed load. The functions holding that
// setjmp keep no object with a destructor in their frames.
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

#include "gfx2d/media/ImageFiles.h"
#include "gfx2d/media/RgbaImage.h"
#include "runtime/MemoryFiles.h"
#include "runtime/RtFile.h"

namespace {

constexpr int kJpegQuality = 80;

struct JpegErrorManager {
    jpeg_error_mgr base;  // first, so libjpeg's pointer to it is a pointer to this
    std::jmp_buf jump;
    void (*standardEmitMessage)(j_common_ptr, int);
    const char* name;  // the file's, for the engine log
};

JpegErrorManager& ManagerOf(j_common_ptr info) { return *reinterpret_cast<JpegErrorManager*>(info->err); }

void LogJpegMessage(j_common_ptr info) {
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    LogImageMessage(ManagerOf(info).name, text);
}

[[noreturn]] void OnJpegError(j_common_ptr info) {
    (*info->err->output_message)(info);
    std::longjmp(ManagerOf(info).jump, 1);
}

// libjpeg only warns when the file ends early or its coded data is corrupt,
// and makes up the missing pixels; such a file is a failure here. Its other
// warnings pass as the standard manager lets them.
bool MeansDamagedData(int code) {
    return code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE ||
           code == JWRN_ARITH_BAD_CODE || code == JWRN_MUST_RESYNC;
}

void OnJpegMessage(j_common_ptr info, int level) {
    if (level < 0 && MeansDamagedData(info->err->msg_code)) OnJpegError(info);
    ManagerOf(info).standardEmitMessage(info, level);
}

jpeg_error_mgr* InstallErrorManager(JpegErrorManager& manager, const char* name) {
    jpeg_error_mgr* base = jpeg_std_error(&manager.base);
    manager.standardEmitMessage = base->emit_message;
    manager.name = name;
    base->output_message = LogJpegMessage;
    base->error_exit = OnJpegError;
    base->emit_message = OnJpegMessage;
    return base;
}

struct JpegDecodeState {
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    std::uint8_t* pixels;  // from std::malloc; the caller takes it over, also after an error
};

// The jump target while a file is decoded.
bool Decode(JpegDecodeState& state, std::FILE* file, const char* name) {
    state.info.err = InstallErrorManager(state.errors, name);
    if (setjmp(state.errors.jump)) return false;
    jpeg_create_decompress(&state.info);
    jpeg_stdio_src(&state.info, file);
    jpeg_read_header(&state.info, TRUE);
    if (!IsLoadableImageSize(state.info.image_width, state.info.image_height)) return false;
    state.info.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&state.info);
    const std::int64_t width = state.info.output_width;
    const std::int64_t height = state.info.output_height;
    const std::int64_t components = state.info.output_components;
    if (!IsLoadableImageSize(width, height) || (components != 1 && components != 3 && components != 4)) {
        return false;
    }
    state.pixels = AllocateBytes(width * height * components).release();
    if (state.pixels == nullptr) return false;
    while (state.info.output_scanline < state.info.output_height) {
        JSAMPROW row = state.pixels + std::int64_t{state.info.output_scanline} * width * components;
        jpeg_read_scanlines(&state.info, &row, 1);
    }
    jpeg_finish_decompress(&state.info);
    return true;
}

struct JpegEncodeState {
    jpeg_compress_struct info;
    JpegErrorManager errors;
};

// The jump target while a file is written.
bool Encode(JpegEncodeState& state, std::FILE* file, const char* name, const std::uint8_t* rgb,
            std::int32_t width, std::int32_t height) {
    state.info.err = InstallErrorManager(state.errors, name);
    if (setjmp(state.errors.jump)) return false;
    jpeg_create_compress(&state.info);
    jpeg_stdio_dest(&state.info, file);
    state.info.image_width = static_cast<JDIMENSION>(width);
    state.info.image_height = static_cast<JDIMENSION>(height);
    state.info.input_components = 3;
    state.info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&state.info);
    jpeg_set_quality(&state.info, kJpegQuality, TRUE);
    jpeg_start_compress(&state.info, TRUE);
    while (state.info.next_scanline < state.info.image_height) {
        JSAMPROW row = const_cast<std::uint8_t*>(rgb) + std::int64_t{state.info.next_scanline} * width * 3;
        jpeg_write_scanlines(&state.info, &row, 1);
    }
    jpeg_finish_compress(&state.info);
    return true;
}

}  // namespace

bool DecodeJpegFile(const char* name, std::int32_t& width, std::int32_t& height, std::int32_t& components,
                    ByteBuffer& pixels) {
    if (IsMemoryFileName(name)) return false;
    {
        RtFile check;
        if (!check.OpenRead(name)) return false;
    }
    std::FILE* file = std::fopen(name, "rb");
    if (file == nullptr) return false;
    JpegDecodeState state{};
    const bool decoded = Decode(state, file, name);
    ByteBuffer bytes(state.pixels);
    jpeg_destroy_decompress(&state.info);
    std::fclose(file);
    if (!decoded) return false;
    width = static_cast<std::int32_t>(state.info.output_width);
    height = static_cast<std::int32_t>(state.info.output_height);
    components = state.info.output_components;
    pixels = std::move(bytes);
    return true;
}

bool RgbaImage::ReadJpeg(const char* name) {
    std::int32_t newWidth = 0;
    std::int32_t newHeight = 0;
    std::int32_t components = 0;
    ByteBuffer decoded;
    if (!DecodeJpegFile(name, newWidth, newHeight, components, decoded) || !Resize(newWidth, newHeight)) {
        return false;
    }
    const std::uint8_t* in = decoded.get();
    std::uint8_t* out = pixels.get();
    for (std::int64_t i = 0; i < std::int64_t{newWidth} * newHeight; ++i, in += components, out += 4) {
        if (components == 4) {
            std::memcpy(out, in, 4);
            continue;
        }
        if (components == 1) {
            out[0] = out[1] = out[2] = in[0];
        } else {
            std::memcpy(out, in, 3);
        }
        out[3] = 255;
    }
    return true;
}

bool WriteJpegFile(const char* name, const std::uint8_t* pixels, std::int32_t width, std::int32_t height) {
    if (IsMemoryFileName(name) || width <= 0 || height <= 0) return false;
    std::FILE* file = std::fopen(name, "wb");
    if (file == nullptr) return false;
    const std::int64_t count = std::int64_t{width} * height;
    ByteBuffer rgb = AllocateBytes(count * 3);
    if (rgb == nullptr) {
        std::fclose(file);
        return false;
    }
    for (std::int64_t i = 0; i < count; ++i) std::memcpy(rgb.get() + i * 3, pixels + i * 4, 3);
    JpegEncodeState state{};
    const bool written = Encode(state, file, name, rgb.get(), width, height);
    jpeg_destroy_compress(&state.info);
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}
