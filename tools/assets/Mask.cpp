// Coverage masks and the shapes drawn into them.
#include "tools/assets/Mask.h"

#include <algorithm>
#include <cmath>

namespace assets {

namespace {

// Turns shapes into per-pixel coverage and derives new masks from existing ones. The shape
// functions give AddShape a test for a single point and a bounding box; the box only limits which
// pixels are visited, the test decides the coverage. Shapes merge by maximum, so the order of
// drawing does not matter. The combining, growing, blurring and shifting functions leave their
// inputs alone and return a new mask.
constexpr int kSamples = 4;

// Projects the point onto the line and holds t within the segment, so beyond an end the distance
// is to that end point. With a equal to b, t stays 0 and it is the distance to a.
float SegmentDistance(float px, float py, Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = a.x + t * dx - px, ey = a.y + t * dy - py;
    return std::sqrt(ex * ex + ey * ey);
}

template <typename F>
Mask Combine(const Mask& a, const Mask& b, F f) {
    // The result has the size of a. b is read with Get, so it may be smaller and counts as 0
    // beyond its border.
    Mask out(a.Width(), a.Height());
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) out.At(x, y) = f(a.At(x, y), b.Get(x, y));
    return out;
}

// The divisor is the full window even at the ends, so without wrap the line fades there: a line of
// ones with r 2 gives 3/5 = 0.6 at index 0.
void BoxBlurLine(std::vector<float>& line, int r, bool wrap) {
    const int n = int(line.size());
    std::vector<float> out(line.size());
    for (int i = 0; i < n; ++i) {
        float sum = 0;
        for (int k = -r; k <= r; ++k) {
            const int j = i + k;
            // Adding n before the second remainder handles negative positions: with n 10, j -3
            // becomes 7.
            if (wrap)
                sum += line[std::size_t(((j % n) + n) % n)];
            else if (j >= 0 && j < n)
                sum += line[std::size_t(j)];
        }
        out[std::size_t(i)] = sum / float(2 * r + 1);
    }
    line.swap(out);
}

}  // namespace

void AddShape(Mask& mask, const Inside& inside, float x0, float y0, float x1, float y1) {
    // One spare pixel on each side of the box, cut to the mask because At does not check its
    // position.
    const int ix0 = std::max(0, int(std::floor(x0)) - 1), iy0 = std::max(0, int(std::floor(y0)) - 1);
    const int ix1 = std::min(mask.Width() - 1, int(std::ceil(x1)) + 1);
    const int iy1 = std::min(mask.Height() - 1, int(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    if (inside(float(x) + (float(sx) + 0.5f) / kSamples, float(y) + (float(sy) + 0.5f) / kSamples))
                        ++hits;
            const float c = float(hits) / float(kSamples * kSamples);
            // The maximum, not the sum: drawing a shape twice does not thicken its soft edge.
            mask.At(x, y) = std::max(mask.At(x, y), c);
        }
}

void AddEllipse(Mask& mask, float cx, float cy, float rx, float ry) {
    AddShape(
        mask,
        [=](float x, float y) {
            const float u = (x - cx) / rx, v = (y - cy) / ry;
            return u * u + v * v <= 1.0f;
        },
        cx - rx, cy - ry, cx + rx, cy + ry);
}

void AddPolygon(Mask& mask, const std::vector<Point>& points) {
    // With no points the box stays inverted, so AddShape visits no pixel and never runs the test.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Point& p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    AddShape(
        mask,
        [&points](float x, float y) {
            // Even-odd rule: counts the edges crossed to the right of the point. Where a polygon
            // overlaps itself an even count leaves a hole.
            bool in = false;
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Point& a = points[i];
                const Point& b = points[j];
                // The first condition also rejects horizontal edges, which would divide by zero.
                if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
            }
            return in;
        },
        x0, y0, x1, y1);
}

void AddCapsule(Mask& mask, Point a, Point b, float r) {
    AddShape(
        mask, [=](float x, float y) { return SegmentDistance(x, y, a, b) <= r; }, std::min(a.x, b.x) - r,
        std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r);
}

void AddRect(Mask& mask, float x0, float y0, float x1, float y1, float radius) {
    AddShape(
        mask,
        [=](float x, float y) {
            // Distance from the rectangle shrunk by radius; both parts are non-zero only near a
            // corner. With x0, y0 at 0 and radius 3, the point (1, 1) gives 4 + 4 <= 9, inside,
            // and (0.5, 0.5) gives 12.5, outside.
            const float dx = std::max({x0 + radius - x, 0.0f, x - (x1 - radius)});
            const float dy = std::max({y0 + radius - y, 0.0f, y - (y1 - radius)});
            return x >= x0 && x <= x1 && y >= y0 && y <= y1 && dx * dx + dy * dy <= radius * radius;
        },
        x0, y0, x1, y1);
}

void AddRing(Mask& mask, float cx, float cy, float outer, float inner) {
    AddShape(
        mask,
        [=](float x, float y) {
            const float d = std::hypot(x - cx, y - cy);
            return d <= outer && d >= inner;
        },
        cx - outer, cy - outer, cx + outer, cy + outer);
}

Mask Union(const Mask& a, const Mask& b) {
    return Combine(a, b, [](float p, float q) { return std::max(p, q); });
}
Mask Subtract(const Mask& a, const Mask& b) {
    return Combine(a, b, [](float p, float q) { return std::max(0.0f, p - q); });
}
Mask Intersect(const Mask& a, const Mask& b) {
    return Combine(a, b, [](float p, float q) { return std::min(p, q); });
}

Mask Dilate(const Mask& m, int r) {
    Mask out(m.Width(), m.Height());
    for (int y = 0; y < m.Height(); ++y)
        for (int x = 0; x < m.Width(); ++x) {
            float v = 0;
            // The added r rounds the disc outwards: for r 1 the limit is 2 and the diagonals
            // count, for r 2 it is 6, which takes (2, 1) and leaves out (2, 2).
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx)
                    if (dx * dx + dy * dy <= r * r + r) v = std::max(v, m.Get(x + dx, y + dy));
            out.At(x, y) = v;
        }
    return out;
}

Mask Blur(const Mask& m, int r, bool wrap) {
    Mask out = m;
    std::vector<float> line;
    // Repeated box blurs come close to a Gaussian. Rows and columns can be done separately, and
    // coverage spreads up to 3 * r pixels.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < out.Height(); ++y) {
            line.assign(std::size_t(out.Width()), 0);
            for (int x = 0; x < out.Width(); ++x) line[std::size_t(x)] = out.At(x, y);
            BoxBlurLine(line, r, wrap);
            for (int x = 0; x < out.Width(); ++x) out.At(x, y) = line[std::size_t(x)];
        }
        for (int x = 0; x < out.Width(); ++x) {
            line.assign(std::size_t(out.Height()), 0);
            for (int y = 0; y < out.Height(); ++y) line[std::size_t(y)] = out.At(x, y);
            BoxBlurLine(line, r, wrap);
            for (int y = 0; y < out.Height(); ++y) out.At(x, y) = line[std::size_t(y)];
        }
    }
    return out;
}

Mask Shift(const Mask& m, int dx, int dy) {
    Mask out(m.Width(), m.Height());
    for (int y = 0; y < m.Height(); ++y)
        for (int x = 0; x < m.Width(); ++x) out.At(x, y) = m.Get(x - dx, y - dy);
    return out;
}

}  // namespace assets
