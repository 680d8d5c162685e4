// 8-bit RGBA picture and its key-colour passes.
#include "tools/assets/Image.h"

namespace assets {

// Stores and copies 8-bit RGBA pixels and moves opaque colours off the key colours. Set does not
// check its position, while Blit clips pixel by pixel.
void Image::Set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    std::uint8_t* p = Pixel(x, y);
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

void Image::Blit(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.Height(); ++sy)
        for (int sx = 0; sx < src.Width(); ++sx) {
            const int dx = x + sx, dy = y + sy;
            const std::uint8_t* s = src.Pixel(sx, sy);
            if (s[3] == 0 || dx < 0 || dy < 0 || dx >= width_ || dy >= height_) continue;
            Set(dx, dy, s[0], s[1], s[2], s[3]);
        }
}

// Matches whatever shares the key's 5, 6 and 5 top bits: red 248 to 255, green 0 to 3, blue 128 to
// 135.
void Image::AvoidSpriteKey() {
    for (std::size_t i = 0; i < px_.size(); i += 4)
        if (px_[i + 3] != 0 && (px_[i] >> 3) == 31 && (px_[i + 1] >> 2) == 0 && (px_[i + 2] >> 3) == 16)
            px_[i + 1] = 4;
}

// 8 is the smallest value that survives the shift by 3.
void Image::AvoidFontKey() {
    for (std::size_t i = 0; i < px_.size(); i += 4)
        if (px_[i + 3] != 0 && (px_[i] >> 3) == 0 && (px_[i + 1] >> 2) == 0 && (px_[i + 2] >> 3) == 0)
            px_[i] = px_[i + 1] = px_[i + 2] = 8;
}

}  // namespace assets
