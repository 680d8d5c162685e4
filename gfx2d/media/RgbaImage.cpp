// RgbaImage's buffer handling and the size limit that every reader applies.
#include "gfx2d/media/RgbaImage.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// Shared by all readers through IsLoadableImageSize; ReadAnyFormat changes it for the length of
// one call.
std::int32_t g_sideLimit = kMaxImageSide;

}  // namespace

ByteBuffer AllocateBytes(std::int64_t count) {
    // Where size_t has 32 bits, a larger count would be cut by the cast and give a buffer that is
    // too small.
    if (count <= 0 || static_cast<std::uint64_t>(count) > std::numeric_limits<std::size_t>::max()) return nullptr;
    return ByteBuffer(static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(count))));
}

// A limit of 0 becomes 1, and 40000 becomes 32767.
void SetImageSideLimit(std::int32_t limit) { g_sideLimit = std::clamp(limit, 1, kMaxImageSide); }

std::int32_t ImageSideLimit() { return g_sideLimit; }

bool IsLoadableImageSize(std::int64_t width, std::int64_t height) {
    // The sides are tested first, so the 64-bit product cannot overflow. 32767 x 16384 needs
    // 2147418112 bytes and passes; one row more is refused.
    return width > 0 && height > 0 && width <= g_sideLimit && height <= g_sideLimit &&
           width * height * 4 <= std::numeric_limits<std::int32_t>::max();
}

bool RgbaImage::Resize(std::int32_t newWidth, std::int32_t newHeight) {
    if (!IsLoadableImageSize(newWidth, newHeight)) {
        Free();
        return false;
    }
    const std::int32_t bytes = newWidth * newHeight * 4;
    // The old buffer is freed before the new one is requested, so the two never exist together,
    // and a failed allocation leaves an empty image.
    if (capacity < bytes) {
        Free();
        pixels = AllocateBytes(bytes);
        if (pixels == nullptr) return false;
        capacity = bytes;
    }
    width = newWidth;
    height = newHeight;
    std::memset(pixels.get(), 0, static_cast<std::size_t>(bytes));
    return true;
}

bool RgbaImage::ReadAnyFormat(const char* name, std::int32_t key, std::int32_t sideLimit) {
    const std::int32_t previous = ImageSideLimit();
    // Taking the smaller value means a call can tighten the global limit but not widen it. The old
    // value is put back below whatever the readers return.
    SetImageSideLimit(std::min(previous, sideLimit));
    const bool read = ReadBmp(name, key) || ReadPng(name, key) || ReadJpeg(name);
    SetImageSideLimit(previous);
    return read && width > 0 && height > 0;
}

void RgbaImage::Upscale2x() {
    // Tested before doubling: a side of 16383 gives 32766, while 16384 would pass the maximum.
    if (width <= 0 || height <= 0 || width > kMaxImageSide / 2 || height > kMaxImageSide / 2) return;
    const std::int32_t newWidth = 2 * width;
    const std::int32_t newHeight = 2 * height;
    const std::int64_t bytes = std::int64_t{newWidth} * newHeight * 4;
    if (bytes > std::numeric_limits<std::int32_t>::max()) return;
    const std::uint8_t* source = pixels.get();
    ByteBuffer fresh;
    if (capacity < bytes) {
        fresh = AllocateBytes(bytes);
        if (fresh == nullptr) return;
    }
    std::uint8_t* target = fresh != nullptr ? fresh.get() : pixels.get();
    // From the last pixel back: in a kept buffer every block lies at or after
    // the pixels still to be read.
    for (std::int32_t y = height - 1; y >= 0; --y) {
        for (std::int32_t x = width - 1; x >= 0; --x) {
            // The pixel is copied out first because its own block may cover it. With a kept buffer
            // and a 2 x 1 image, pixel 1 goes from bytes 4-7 to 8-15 and 24-31, then pixel 0 to
            // 0-7 and 16-23.
            std::uint8_t pixel[4];
            std::memcpy(pixel, source + (std::size_t(y) * width + x) * 4, 4);
            for (std::int32_t row = 2 * y; row < 2 * y + 2; ++row) {
                std::uint8_t* block = target + (std::size_t(row) * newWidth + 2 * x) * 4;
                std::memcpy(block, pixel, 4);
                std::memcpy(block + 4, pixel, 4);
            }
        }
    }
    if (fresh != nullptr) {
        // Only now may the old buffer go, as source pointed into it during the loop.
        pixels = std::move(fresh);
        capacity = static_cast<std::int32_t>(bytes);
    }
    width = newWidth;
    height = newHeight;
}

void RgbaImage::Free() {
    pixels.reset();
    width = 0;
    height = 0;
    // Must be cleared with the buffer, or Resize would take the null pointer for a buffer that is
    // large enough.
    capacity = 0;
}
