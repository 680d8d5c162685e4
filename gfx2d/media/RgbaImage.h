// RgbaImage: the in-memory RGBA picture that the image readers produce.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

// Frees what std::malloc gave; image buffers are never allocated by new, so a
// failed allocation is a null pointer, not an exception.
struct FreeDeleter {
    void operator()(void* bytes) const { std::free(bytes); }
};
using ByteBuffer = std::unique_ptr<std::uint8_t[], FreeDeleter>;

// count bytes from std::malloc (contents undefined); null when count is not
// positive or the allocation fails.
ByteBuffer AllocateBytes(std::int64_t count);

// The sprite table keeps image sizes as signed 16-bit values.
constexpr std::int32_t kMaxImageSide = 32767;

// The largest width and height a reader accepts. The display device lowers it
// to its texture limit; values are held within 1 to kMaxImageSide.
void SetImageSideLimit(std::int32_t limit);
std::int32_t ImageSideLimit();
// True when a width x height picture may be allocated: both sides positive and
// within the limit, and its RGBA byte count fits the signed 32-bit capacity.
bool IsLoadableImageSize(std::int64_t width, std::int64_t height);

// Key colours are 0x00BBGGRR (the top byte ignored); kNoKeyColour is none.
constexpr std::int32_t kNoKeyColour = -1;

class RgbaImage {
public:
    std::int32_t width = 0;
    std::int32_t height = 0;
    ByteBuffer pixels;  // width x height x 4 bytes: red, green, blue, alpha; row 0 on top
    std::int32_t capacity = 0;  // bytes in pixels

    RgbaImage() = default;
    RgbaImage(const RgbaImage&) = delete;
    RgbaImage& operator=(const RgbaImage&) = delete;

    // The readers' sizing rule: a buffer smaller than width x height x 4 bytes
    // is replaced by one of exactly that size, a larger one is kept; then the
    // sizes are set and those bytes zeroed. False (and the image empty) when
    // the size is not loadable or the allocation fails.
    bool Resize(std::int32_t width, std::int32_t height);
    // Frees the buffer; width, height and capacity become 0.
    void Free();
    // Doubles both sides, each pixel becoming a 2 x 2 block of its 4 bytes. A
    // buffer smaller than the new size is replaced by one of exactly that
    // size, a larger one is kept. The image stays as it was when the doubled
    // sides would pass kMaxImageSide or the allocation fails.
    void Upscale2x();

    // Each reads the named file (a disk path or a "mem://" name; JPEG from disk
    // only). Pixels of exactly the key colour become 0, 0, 0, 0: every BMP
    // pixel, and PNG pixels only where the picture has no alpha of its own.
    // On failure ReadBmp empties the image; ReadPng and ReadJpeg leave it as
    // it was unless the failure came while sizing it.
    bool ReadBmp(const char* name, std::int32_t key);
    bool ReadPng(const char* name, std::int32_t key);
    bool ReadJpeg(const char* name);
    // ReadBmp, then ReadPng, then ReadJpeg, with the side limit lowered to
    // sideLimit for the call; true when one read a picture that is not empty.
    bool ReadAnyFormat(const char* name, std::int32_t key, std::int32_t sideLimit);

    // Makes a GL texture of the region (w or h 0: to the image's edge) into
    // texture, upside down in power-of-two sides; mipTexture, when given,
    // receives a square copy with the program's own mipmap chain. False, and
    // nothing touched, for an empty region. Needs a current GL context.
    bool UploadTexture(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t& texture,
                       std::uint32_t* mipTexture, bool normalMap, bool nearest) const;
};
