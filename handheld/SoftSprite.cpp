// SoftSprite's content: conversion from images and files, copies, the
// transposed picture, the target grab, the cross picture and BMP writing.
#include "handheld/SoftSprite.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "gfx2d/media/RgbaImage.h"
#include "handheld/Rgb565.h"
#include "handheld/SoftScreen.h"
#include "handheld/UpperMemory.h"
#include "runtime/RtFile.h"

namespace {

// Image alpha at or below this is transparent.
constexpr std::uint8_t kTransparentAlpha = 4;

// Stores the low byte first whatever the processor's own byte order, as BMP fields need: 54 in
// four bytes becomes 54, 0, 0, 0.
void PutLe(std::uint8_t* at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

void SoftSprite::Clear() {
    // The GP2X's pool reports a null pointer as misuse.
    if (pixels != nullptr) UpperFree(pixels);
    if (rowFlags != nullptr) UpperFree(rowFlags);
    // With the pointers null a second Clear frees nothing, and Allocate can tell new buffers from
    // old ones.
    pixels = nullptr;
    rowFlags = nullptr;
    width = height = 0;
    hasTransparency = 0;
}

// Both pointers must be null on entry, because success is judged by them alone. Only the buffers
// are set; the caller fills in width and height after a true result.
bool SoftSprite::Allocate(std::int64_t w, std::int64_t h) {
    const std::int64_t count = w * h;
    // The limit keeps the byte size of the pixels within 32 bits signed. A refused size leaves the
    // pointers null and so ends in the same message as a failed allocation.
    if (w > 0 && h > 0 && count <= INT32_MAX / 2) {
        pixels = static_cast<std::uint16_t*>(UpperMalloc(std::size_t(count) * 2));
        rowFlags = static_cast<std::uint8_t*>(UpperMalloc(std::size_t(h)));
    }
    if (pixels != nullptr && rowFlags != nullptr) return true;
    std::printf("Out of memory\n");
    Clear();
    return false;
}

void SoftSprite::FromImage(const RgbaImage& image, std::uint32_t keyColour, ImageRegion* region) {
    // Clear keeps the key, so the new key holds even when the sprite stays empty.
    key = ColourToRgb565(keyColour);
    Clear();
    ImageRegion whole{0, image.width - 1, 0, image.height - 1};
    ImageRegion& r = region != nullptr ? *region : whole;
    if (r.right > image.width - 1) r.right = image.width - 1;
    if (r.bottom > image.height - 1) r.bottom = image.height - 1;
    // Both edges are inclusive: left 0 and right 15 make 16 columns.
    const std::int64_t w = std::int64_t{r.right} - r.left + 1;
    const std::int64_t h = std::int64_t{r.bottom} - r.top + 1;
    // A region reaching left of or above the image reads its first pixel
    // there, so a picture without pixels gives nothing.
    const std::int64_t imageBytes = std::int64_t{image.width} * image.height * 4;
    if (w <= 0 || h <= 0 || image.pixels == nullptr || imageBytes < 4 || !Allocate(w, h)) return;
    width = static_cast<std::int32_t>(w);
    height = static_cast<std::int32_t>(h);
    hasTransparency = 0;
    for (std::int64_t row = 0; row < h; ++row) {
        std::uint8_t flag = 0;
        for (std::int64_t col = 0; col < w; ++col) {
            std::int64_t offset = 4 * (r.left + col + std::int64_t{image.width} * (r.top + row));
            // Keeps the read inside the image's bytes: an offset before the first pixel or past
            // the last one becomes 0.
            if (offset < 0 || offset + 4 > imageBytes) offset = 0;
            const std::uint8_t* p = image.pixels.get() + offset;
            std::uint16_t& out = pixels[row * w + col];
            if (p[3] > kTransparentAlpha) {
                out = RgbToRgb565(p[0], p[1], p[2]);
            } else {
                out = key;
                flag = 1;
                hasTransparency = 1;
            }
        }
        // A 0 here lets BlitInSoftware copy the row as one block when no blend is set.
        rowFlags[row] = flag;
    }
    // White pixels have this same value, yet the unblended blits still draw them, because they
    // look at hasTransparency before comparing with the key.
    if (hasTransparency == 0) key = kNoTransparencyKey;
}

bool SoftSprite::LoadFromFile(const char* name, std::uint32_t keyColour, ImageRegion* region) {
    Clear();
    RgbaImage image;
    const std::int32_t readerKey = static_cast<std::int32_t>(keyColour);
    // PNG is tried only after BMP has failed. The result tells whether the file was read; the
    // sprite can still be empty after true, when the region holds nothing or memory runs out.
    const bool read = image.ReadBmp(name, readerKey) || image.ReadPng(name, readerKey);
    if (read) FromImage(image, keyColour, region);
    image.Free();
    return read;
}

void SoftSprite::CopyFrom(const SoftSprite& other) {
    // Clear would free the very pixels about to be copied.
    if (&other == this) return;
    Clear();
    if (other.IsEmpty()) {
        width = other.width;
        height = other.height;
        key = other.key;
        return;
    }
    if (!Allocate(other.width, other.height)) return;
    width = other.width;
    height = other.height;
    std::memcpy(pixels, other.pixels, std::size_t(width) * height * 2);
    if (other.rowFlags != nullptr) {
        std::memcpy(rowFlags, other.rowFlags, std::size_t(height));
    } else {
        // Without flags from the source, each row counts as free of key pixels.
        std::memset(rowFlags, 0, std::size_t(height));
    }
    hasTransparency = other.hasTransparency;
    key = other.key;
}

// Mirrors the picture about its main diagonal: new row i is old column i. A 3 x 2 picture with
// pixels 0 to 5 becomes 2 x 3, with row 1 holding old pixels 1 and 4.
void SoftSprite::Transpose() {
    if (IsEmpty()) return;
    const std::int32_t oldWidth = width;
    const std::int32_t oldHeight = height;
    std::uint16_t* const oldPixels = pixels;
    UpperFree(rowFlags);
    // The old pixels are now held by oldPixels alone. Left in the field, they would be freed by
    // Allocate's Clear on failure and then a second time below.
    pixels = nullptr;
    rowFlags = nullptr;
    const std::uint8_t transparency = hasTransparency;
    if (!Allocate(oldHeight, oldWidth)) {
        UpperFree(oldPixels);
        return;
    }
    width = oldHeight;
    height = oldWidth;
    hasTransparency = transparency;
    for (std::int64_t i = 0; i < height; ++i) {
        std::uint8_t flag = 0;
        for (std::int64_t j = 0; j < width; ++j) {
            const std::uint16_t p = oldPixels[j * oldWidth + i];
            pixels[i * width + j] = p;
            // Rows were columns before, so the flags are worked out anew from the key. A flag set
            // in a sprite without transparency does no harm in BlitInSoftware, which asks for
            // hasTransparency as well.
            flag |= p == key ? 1 : 0;
        }
        rowFlags[i] = flag;
    }
    UpperFree(oldPixels);
}

void SoftSprite::GrabTarget() {
    Clear();
    if (TheScreen.target == nullptr || !Allocate(TheScreen.targetWidth, TheScreen.targetHeight)) return;
    width = TheScreen.targetWidth;
    height = TheScreen.targetHeight;
    // One block copy is enough because the target's row stride equals its width.
    std::memcpy(pixels, TheScreen.target, std::size_t(width) * height * 2);
    std::memset(rowFlags, 0, std::size_t(height));
    hasTransparency = 0;
}

void SoftSprite::MakeCrossImage() {
    constexpr std::int32_t kSide = 14;
    // Pairs of row and column, in that order.
    static constexpr std::uint8_t kWhite[][2] = {{4, 4}, {4, 10}, {4, 11}, {5, 5}, {5, 9}, {5, 10}, {6, 6}, {6, 8}, {6, 9},
                                                 {7, 7}, {7, 8},  {8, 6},  {8, 7}, {8, 8}, {9, 5},  {9, 6},  {9, 9}};
    RgbaImage image;
    if (!image.Resize(kSide, kSide)) {
        std::printf("Out of memory\n");
        Clear();
        return;
    }
    for (std::int32_t i = 0; i < kSide * kSide; ++i) {
        std::uint8_t* p = image.pixels.get() + 4 * i;
        p[0] = 0, p[1] = 0, p[2] = 255, p[3] = 255;
    }
    for (const auto& [row, col] : kWhite) std::memset(image.pixels.get() + 4 * (row * kSide + col), 255, 4);
    // Each pixel has alpha 255, so none becomes the key, and the sprite ends up without
    // transparency and with key 0xFFFF.
    FromImage(image, 0xFFFFFFFFu, nullptr);
    image.Free();
}

std::int32_t SoftSprite::WriteBmp(const char* path) const {
    // BMP rows are padded to a multiple of four bytes: width 14 gives 42 bytes, rounded up to 44.
    const std::int64_t rowSize = (3 * std::int64_t{width} + 3) & ~std::int64_t{3};
    // The size limit is what allows the cast to 32 bits in the final Write.
    if (path == nullptr || IsEmpty() || 54 + rowSize * height > INT32_MAX) return 0;
    RtFile file;
    if (!file.OpenWrite(path)) return 0;
    // The zeros also serve as row padding and as the header fields not set below, such as no
    // compression.
    std::vector<std::uint8_t> bytes(std::size_t(54 + rowSize * height), 0);
    std::uint8_t* h = bytes.data();
    h[0] = 'B', h[1] = 'M';
    PutLe(h + 2, static_cast<std::uint32_t>(bytes.size()), 4);
    // The pixels start after the 14-byte file header and the 40-byte info header.
    PutLe(h + 10, 54, 4);
    PutLe(h + 14, 40, 4);
    PutLe(h + 18, static_cast<std::uint32_t>(width), 4);
    PutLe(h + 22, static_cast<std::uint32_t>(height), 4);
    PutLe(h + 26, 1, 2);
    PutLe(h + 28, 24, 2);
    PutLe(h + 38, 10000, 4);
    PutLe(h + 42, 10000, 4);
    for (std::int64_t row = 0; row < height; ++row) {
        // A positive height in the header means bottom row first, so row 0 of the sprite goes last
        // in the file.
        std::uint8_t* out = h + 54 + (height - 1 - row) * rowSize;
        for (std::int64_t col = 0; col < width; ++col) {
            const std::uint16_t p = pixels[row * width + col];
            // Bytes go out as blue, green, red, with the bits RGB565 lacks left at 0: 0xFFFF is
            // written as 248, 252, 248.
            out[3 * col] = static_cast<std::uint8_t>(p << 3);
            out[3 * col + 1] = static_cast<std::uint8_t>((p >> 3) & 0xFC);
            out[3 * col + 2] = static_cast<std::uint8_t>((p >> 11) << 3);
        }
    }
    return file.Write(bytes.data(), static_cast<std::int32_t>(bytes.size())) ? 1 : 0;
}
