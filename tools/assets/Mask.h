// Coverage masks (0..1 per pixel): shapes are drawn into them anti-aliased, by supersampling.
#pragma once

#include <functional>
#include <vector>

namespace assets {

struct Point {
    float x = 0, y = 0;
};

class Mask {
public:
    Mask() = default;
    Mask(int width, int height) : width_(width), height_(height), cover_(std::size_t(width) * height, 0.0f) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    float At(int x, int y) const { return cover_[std::size_t(y) * width_ + x]; }
    float& At(int x, int y) { return cover_[std::size_t(y) * width_ + x]; }
    // Outside the mask: 0.
    float Get(int x, int y) const { return x < 0 || y < 0 || x >= width_ || y >= height_ ? 0.0f : At(x, y); }
    // Outside the mask: the value of the wrapped pixel (for tiling pictures).
    float Wrapped(int x, int y) const {
        return At(((x % width_) + width_) % width_, ((y % height_) + height_) % height_);
    }

private:
    int width_ = 0, height_ = 0;
    std::vector<float> cover_;
};

using Inside = std::function<bool(float x, float y)>;

// Adds (as a union) the coverage of a shape, sampled 4 x 4 times per pixel within the box.
void AddShape(Mask& mask, const Inside& inside, float x0, float y0, float x1, float y1);
void AddEllipse(Mask& mask, float cx, float cy, float rx, float ry);
void AddPolygon(Mask& mask, const std::vector<Point>& points);
// A line of half-width r with round ends.
void AddCapsule(Mask& mask, Point a, Point b, float r);
void AddRect(Mask& mask, float x0, float y0, float x1, float y1, float radius = 0);
void AddRing(Mask& mask, float cx, float cy, float outer, float inner);

Mask Union(const Mask& a, const Mask& b);
Mask Subtract(const Mask& a, const Mask& b);
Mask Intersect(const Mask& a, const Mask& b);
// Grows the covered area by r pixels (max over a disc).
Mask Dilate(const Mask& m, int r);
// Three box blurs of radius r; wrap = the picture tiles.
Mask Blur(const Mask& m, int r, bool wrap = false);
Mask Shift(const Mask& m, int dx, int dy);

}  // namespace assets
