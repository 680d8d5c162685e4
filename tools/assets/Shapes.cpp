// Shape helpers shared by the sprite painters.
#include "tools/assets/Shapes.h"

#include <cmath>

namespace assets {

// Supplies the outlines, masks and shading that sprites are assembled from. Outline builders
// return points in canvas coordinates, which PolygonMask turns into a mask to be drawn with a
// Paint such as Cylinder. FinishSprite belongs at the end, because it outlines what is on the
// canvas and then converts it.
std::vector<Point> Symmetric(const std::vector<Point>& leftHalf, float cx) {
    std::vector<Point> out = leftHalf;
    // Walking the left half backwards makes the outline run down one side and up the other. With
    // cx = 8, (3, 10) mirrors to (13, 10).
    for (auto it = leftHalf.rbegin(); it != leftHalf.rend(); ++it) out.push_back({2 * cx - it->x, it->y});
    return out;
}

std::vector<Point> Fuselage(float cx, float top, float bottom, float halfWidth, float tailHalfWidth) {
    std::vector<Point> left;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / steps;
        float w;
        if (t < 0.33f)
            w = halfWidth * std::sqrt(t / 0.33f);
        else {
            const float u = (t - 0.33f) / 0.67f;
            // Both branches give halfWidth at t = 0.33, and u * u starts flat, so the sides join
            // smoothly. Half-widths 10 and 4 give 8.5 at u = 0.5.
            w = halfWidth + (tailHalfWidth - halfWidth) * u * u;
        }
        left.push_back({cx - w, top + (bottom - top) * t});
    }
    return Symmetric(left, cx);
}

Mask PolygonMask(const Canvas& c, const std::vector<Point>& points) {
    Mask m(c.Width(), c.Height());
    AddPolygon(m, points);
    return m;
}

Mask EllipseMask(const Canvas& c, float cx, float cy, float rx, float ry) {
    Mask m(c.Width(), c.Height());
    AddEllipse(m, cx, cy, rx, ry);
    return m;
}

Mask CapsuleMask(const Canvas& c, Point a, Point b, float r) {
    Mask m(c.Width(), c.Height());
    AddCapsule(m, a, b, r);
    return m;
}

Paint Cylinder(Rgba base, float cx, float halfWidth) {
    return [=](float x, float) {
        // The minimum of 0.5 avoids dividing by zero for very thin shapes.
        const float u = std::clamp((x - cx) / std::max(halfWidth, 0.5f), -1.0f, 1.0f);
        // Brightest a little left of the centre, falling off towards both edges.
        const float k = 1.12f - 0.45f * (u + 0.35f) * (u + 0.35f);
        // The factor k peaks at 1.12 for u = -0.35 and falls to about 0.93 at the left edge and
        // 0.30 at the right.
        return Scale(base, k);
    };
}

Image FinishSprite(Canvas& c, Rgba outline) {
    c.Outline(outline);
    return c.ToImage();
}

}  // namespace assets
