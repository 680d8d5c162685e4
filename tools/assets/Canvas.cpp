// RGBA painting surface in floats.
#include "tools/assets/Canvas.h"

#include <algorithm>
#include <cmath>

namespace assets {

// Builds paints, functions from a position to a colour, and composites them through coverage masks
// onto a float RGBA surface. Painting changes the pixels in place, so call order matters: an
// outline or a shadow takes account only of what is drawn before it. Solidity and ToImage share
// the threshold of 0.5 alpha, so an outline follows the edge that is exported.
Paint Solid(Rgba c) {
    return [c](float, float) { return c; };
}

Paint LinearGradient(Point from, Rgba c0, Point to, Rgba c1) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    // The floor avoids dividing by zero when both points coincide; the projection is then 0 and
    // the paint is c0 everywhere.
    const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
    return [=](float x, float y) { return Mix(c0, c1, Clamp01(((x - from.x) * dx + (y - from.y) * dy) / len2)); };
}

Paint RadialGradient(Point centre, float radius, Rgba inner, Rgba outer) {
    return [=](float x, float y) { return Mix(inner, outer, Clamp01(std::hypot(x - centre.x, y - centre.y) / radius)); };
}

Canvas::Canvas(int width, int height) : width_(width), height_(height), px_(std::size_t(width) * height) {}

void Canvas::Fill(const Paint& paint) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) At(x, y) = paint(float(x) + 0.5f, float(y) + 0.5f);
}

void Canvas::Draw(const Mask& mask, const Paint& paint, float opacity) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const float cover = mask.Get(x, y) * opacity;
            if (cover <= 0) continue;
            const Rgba s = paint(float(x) + 0.5f, float(y) + 0.5f);
            const float sa = Clamp01(s.a * cover);
            Rgba& d = At(x, y);
            // Straight alpha needs the colours weighted by their share of the result. Half-opaque
            // paint over a half-opaque pixel gives oa 0.75, ks 2/3 and kd 1/3.
            const float oa = sa + d.a * (1 - sa);
            if (oa <= 0) continue;
            const float kd = d.a * (1 - sa) / oa, ks = sa / oa;
            d = {s.r * ks + d.r * kd, s.g * ks + d.g * kd, s.b * ks + d.b * kd, oa};
        }
}

void Canvas::DrawShaded(const Mask& mask, const Paint& paint, int radius, float strength) {
    const Mask height = Blur(mask, radius);
    Draw(mask, [&](float x, float y) {
        // Draw passes pixel centres, so truncation gives back the pixel's own indices.
        const int ix = int(x), iy = int(y);
        const float gx = height.Get(ix + 1, iy) - height.Get(ix - 1, iy);
        const float gy = height.Get(ix, iy + 1) - height.Get(ix, iy - 1);
        // Light from the upper left: a surface rising towards it is lit.
        const float light = 1.0f + strength * (gx + gy) * float(radius) * 0.7f;
        // The upper limit lets colours exceed 1; they are cut only on export.
        return Scale(paint(x, y), std::clamp(light, 0.35f, 1.6f));
    });
}

void Canvas::Darken(const Mask& mask, float amount) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const float k = 1.0f - amount * mask.Get(x, y);
            Rgba& d = At(x, y);
            d = Scale(d, k);
        }
}

Mask Canvas::Solidity() const {
    Mask m(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) m.At(x, y) = At(x, y).a >= 0.5f ? 1.0f : 0.0f;
    return m;
}

void Canvas::Outline(Rgba colour) {
    // Taken before any pixel changes: the line's own pixels are opaque and would otherwise spread
    // it further right and down.
    const Mask solid = Solidity();
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (solid.At(x, y) > 0) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) near = solid.Get(x + dx, y + dy) > 0;
            if (near) At(x, y) = WithAlpha(colour, 1.0f);
        }
}

Image Canvas::ToImage() const {
    Image image(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Rgba c = At(x, y);
            // Skipped pixels keep the zeros the image was created with.
            if (c.a < 0.5f) continue;
            auto byte = [](float v) { return std::uint8_t(std::lround(Clamp01(v) * 255.0f)); };
            image.Set(x, y, byte(c.r), byte(c.g), byte(c.b), 255);
        }
    return image;
}

}  // namespace assets
