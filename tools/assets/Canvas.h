// RGBA painting surface in floats; exported with binary alpha (covered at least half = opaque).
#pragma once

#include <functional>
#include <vector>

#include "tools/assets/Colour.h"
#include "tools/assets/Image.h"
#include "tools/assets/Mask.h"

namespace assets {

using Paint = std::function<Rgba(float x, float y)>;

Paint Solid(Rgba c);
Paint LinearGradient(Point from, Rgba c0, Point to, Rgba c1);
Paint RadialGradient(Point centre, float radius, Rgba inner, Rgba outer);

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgba At(int x, int y) const { return px_[std::size_t(y) * width_ + x]; }
    Rgba& At(int x, int y) { return px_[std::size_t(y) * width_ + x]; }

    // Paints every pixel, opaque where the paint is.
    void Fill(const Paint& paint);
    // Source-over compositing of the paint, weighted by the mask's coverage and opacity.
    void Draw(const Mask& mask, const Paint& paint, float opacity = 1.0f);
    // As Draw, with the paint lit as a raised surface: a blur of the mask of the given
    // radius serves as height, lit from the upper left. strength 0 is flat.
    void DrawShaded(const Mask& mask, const Paint& paint, int radius, float strength);
    // Multiplies the colour by 1 - amount * coverage (shadow) where something is drawn.
    void Darken(const Mask& mask, float amount);

    // The pixels that export as opaque.
    Mask Solidity() const;
    // Surrounds the opaque pixels with a one-pixel line of the colour (8 neighbours).
    void Outline(Rgba colour);

    // Alpha is 255 where the coverage reaches one half, else the pixel is (0, 0, 0, 0).
    Image ToImage() const;

private:
    int width_, height_;
    std::vector<Rgba> px_;
};

}  // namespace assets
