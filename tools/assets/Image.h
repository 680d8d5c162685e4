// 8-bit RGBA picture as written to PNG, with the passes that keep it clear of the key colours.
#pragma once

#include <cstdint>
#include <vector>

namespace assets {

class Image {
public:
    Image() = default;
    Image(int width, int height) : width_(width), height_(height), px_(std::size_t(width) * height * 4, 0) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::uint8_t* Pixel(int x, int y) const { return &px_[(std::size_t(y) * width_ + x) * 4]; }
    std::uint8_t* Pixel(int x, int y) { return &px_[(std::size_t(y) * width_ + x) * 4]; }
    void Set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    const std::uint8_t* Data() const { return px_.data(); }

    // Copies src with its top-left at (x, y); opaque source pixels replace, the rest keep.
    void Blit(const Image& src, int x, int y);

    // A sprite pixel whose RGB565 form equals that of the sprite key (255, 0, 128) would be drawn
    // as a hole on the handhelds: such pixels get green 4.
    void AvoidSpriteKey();
    // In a font an opaque pixel whose RGB565 form is 0 (pure black) would be a hole: it becomes (8, 8, 8).
    void AvoidFontKey();

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> px_;
};

}  // namespace assets
