// Elements of the full-screen pictures.
#include "tools/assets/Scenery.h"

#include <cmath>

#include "tools/assets/Random.h"
#include "tools/assets/Shapes.h"

namespace assets {

// Paints the layers of a full-screen picture onto a shared canvas. Most elements collect their
// shape in a canvas-sized Mask and draw it with a solid or position-dependent paint, while Stars
// blends single pixels. Later drawing covers earlier drawing, so callers work from back to front.
// Scattered details come from a seed, so adding or reordering random draws inside a function
// changes everything placed after them.
void Sky(Canvas& c, float horizonY, Rgba top, Rgba middle, Rgba horizon) {
    Mask all(c.Width(), c.Height());
    AddRect(all, 0, 0, float(c.Width()), horizonY + 1);
    c.Draw(all, [=](float, float y) {
        const float t = Clamp01(y / horizonY);
        // Both branches give middle at t = 0.55, so the gradient has no step there.
        return t < 0.55f ? Mix(top, middle, t / 0.55f) : Mix(middle, horizon, (t - 0.55f) / 0.45f);
    });
}

void Stars(Canvas& c, float bottomY, int count, std::uint64_t seed) {
    Random r(seed);
    for (int i = 0; i < count; ++i) {
        // The lower limit of 1 keeps Below from dividing by zero when bottomY is less than 1.
        const int x = r.Below(c.Width()), y = r.Below(std::max(1, int(bottomY)));
        // Stars dim towards bottomY: halfway down, the brightness range 0.3 to 1 becomes 0.15 to
        // 0.5.
        const float fade = 1.0f - float(y) / bottomY;
        const float bright = r.Range(0.3f, 1.0f) * fade;
        Rgba& p = c.At(x, y);
        p = Mix(p, Hex(0xFFFFF0), bright);
    }
}

void Sun(Canvas& c, Point centre, float radius, Rgba core, Rgba glow) {
    Mask halo(c.Width(), c.Height());
    AddEllipse(halo, centre.x, centre.y, radius * 2.6f, radius * 2.6f);
    // The glow goes down first so that the disc stays crisp on top of it.
    c.Draw(Blur(halo, int(radius)), Solid(glow), 0.55f);
    c.Draw(EllipseMask(c, centre.x, centre.y, radius, radius), RadialGradient(centre, radius, Hex(0xFFFFF0), core));
}

void Sea(Canvas& c, float horizonY, Rgba far, Rgba near, float sunX, Rgba glint, std::uint64_t seed) {
    Mask water(c.Width(), c.Height());
    AddRect(water, 0, horizonY, float(c.Width()), float(c.Height()));
    const float h = float(c.Height());
    c.Draw(water, [=](float, float y) { return Mix(far, near, std::pow(Clamp01((y - horizonY) / (h - horizonY)), 0.7f)); });
    Random r(seed);
    Mask streaks(c.Width(), c.Height()), glints(c.Width(), c.Height());
    for (int i = 0; i < 260; ++i) {
        const float depth = r.Unit();
        // Squaring depth crowds the streaks towards the horizon, as perspective does: depth 0.5
        // lies only a quarter of the way down.
        const float y = horizonY + 1 + depth * depth * (h - horizonY);
        const float x = r.Range(-10, float(c.Width()) + 10);
        const float len = 2 + depth * depth * 16;
        AddCapsule(streaks, {x - len, y}, {x + len, y}, 0.35f + depth * 0.5f);
        // The glint column widens from 12 pixels either side of sunX at the horizon to 72 at the
        // bottom.
        const float toSun = std::fabs(x - sunX) / (12 + depth * 60);
        // The second draw happens only inside the column, so moving sunX also changes the streaks
        // that follow.
        if (toSun < 1 && r.Unit() > 0.25f) AddCapsule(glints, {x - len, y}, {x + len, y}, 0.4f + depth * 0.4f);
    }
    c.Draw(streaks, Solid(Mix(near, Hex(0xFFFFFF), 0.25f)), 0.55f);
    c.Draw(glints, Solid(glint), 0.9f);
}

void Island(Canvas& c, float x0, float x1, float baseY, float height, Rgba colour, int palms, std::uint64_t seed) {
    Random r(seed);
    // A braced list is evaluated left to right, so the order of these three draws is fixed.
    const float bumps[3] = {r.Range(0.2f, 0.4f), r.Range(0.45f, 0.6f), r.Range(0.65f, 0.85f)};
    auto top = [&](float x) {
        const float u = (x - x0) / (x1 - x0);
        // Outside the island the sine below can go negative and its square root would be NaN, so
        // the ground is flat there.
        if (u <= 0 || u >= 1) return baseY;
        float hgt = 0;
        for (int i = 0; i < 3; ++i) {
            const float d = (u - bumps[i]) / (0.14f + 0.05f * float(i));
            // Taking the highest bump instead of the sum keeps hgt at 1 or less, so the land stays
            // inside the box given to AddShape.
            hgt = std::max(hgt, std::exp(-d * d) * (i == 1 ? 1.0f : 0.7f));
        }
        // The sine factor falls to about zero at both ends, bringing the shores down to baseY
        // wherever the bumps lie.
        return baseY - height * hgt * std::sqrt(std::sin(u * 3.14159f));
    };
    Mask land(c.Width(), c.Height());
    AddShape(land, [&](float x, float y) { return y >= top(x) && y <= baseY; }, x0, baseY - height, x1, baseY);
    for (int i = 0; i < palms; ++i) {
        const float x = x0 + (x1 - x0) * r.Range(0.2f, 0.8f);
        // y grows downwards, so the trunk starts one pixel inside the ground and leaves no gap.
        const float foot = top(x) + 1;
        const float tall = height * r.Range(0.8f, 1.3f);
        const float lean = r.Range(-0.35f, 0.35f) * tall;
        const Point crown = {x + lean, foot - tall};
        for (int s = 0; s < 6; ++s) {
            const float t0 = float(s) / 6, t1 = float(s + 1) / 6;
            // The sideways shift grows with the square of the height: the trunk leaves the ground
            // upright, has moved a quarter of lean at half height, and ends exactly at crown.
            const Point a = {x + lean * t0 * t0, foot - tall * t0}, b = {x + lean * t1 * t1, foot - tall * t1};
            AddCapsule(land, a, b, std::max(0.7f, tall * 0.045f * (1.4f - t0)));
        }
        for (int f = 0; f < 6; ++f) {
            // Negative angles point up, so the six fronds fan from about -2.9 (left) over the top
            // to -0.15 (right).
            const float a = -2.9f + float(f) * 0.55f + r.Range(-0.1f, 0.1f);
            const float len = tall * r.Range(0.4f, 0.55f);
            Point prev = crown;
            for (int s = 1; s <= 5; ++s) {
                const float t = float(s) / 5;
                // The squared term bends the frond down, by 0.45 of its length at the tip.
                const Point p = {crown.x + std::cos(a) * len * t, crown.y + std::sin(a) * len * t + t * t * len * 0.45f};
                AddCapsule(land, prev, p, std::max(0.6f, tall * 0.05f * (1 - t * 0.7f)));
                prev = p;
            }
        }
    }
    c.Draw(land, Solid(colour));
}

void HelicopterSilhouette(Canvas& c, Point at, float scale, Rgba colour) {
    Mask m(c.Width(), c.Height());
    // Maps design units around at to canvas pixels; radii do not pass through here and must be
    // multiplied by scale separately.
    auto p = [&](float x, float y) { return Point{at.x + x * scale, at.y + y * scale}; };
    AddEllipse(m, at.x + 6 * scale, at.y, 11 * scale, 6 * scale);
    AddPolygon(m, {p(-4, -4), p(-26, -1.5f), p(-26, 1), p(-4, 3.5f)});
    AddPolygon(m, {p(-24, -1), p(-28.5f, -8), p(-26, -8), p(-21, -1)});
    AddCapsule(m, p(-13, -10), p(25, -10), 0.9f * scale);
    AddCapsule(m, p(4, -10), p(4, -5), 1.2f * scale);
    AddCapsule(m, p(-3, 9), p(15, 9), 0.8f * scale);
    AddCapsule(m, p(0, 5), p(0, 9), 0.7f * scale);
    AddCapsule(m, p(11, 5), p(11, 9), 0.7f * scale);
    AddCapsule(m, p(-27, -4), p(-27, 4), 0.7f * scale);
    c.Draw(m, Solid(colour));
}

void Title(Canvas& c, const Typefaces& faces, const std::string& text, int centreX, int baseline, const TitleStyle& s) {
    Mask letters(c.Width(), c.Height());
    faces.DrawCentred(letters, s.face, text, s.size, centreX, baseline, s.spacing);
    // The glow spreads 2 pixels further than the outline before blurring, so it still shows around
    // it. Glow and outline masks also cover the letters themselves, so the fill must be drawn
    // last.
    if (s.glowOpacity > 0) c.Draw(Blur(Dilate(letters, s.outlineWidth + 2), 4), Solid(s.glow), s.glowOpacity);
    if (s.outlineWidth > 0) c.Draw(Dilate(letters, s.outlineWidth), Solid(s.outline));
    const float capTop = float(baseline) - float(s.size) * 0.72f;
    c.Draw(letters, [=](float, float y) {
        const Rgba base = Mix(s.top, s.bottom, Clamp01((y - capTop) / (float(baseline) - capTop)));
        // A bright band just above the middle, as on polished metal.
        const float band = std::exp(-std::pow((y - capTop) / (float(baseline) - capTop) - 0.42f, 2.0f) * 60);
        // The band adds at most 45% white, at 0.42 of the way down; a tenth of the height away,
        // exp(-0.6) leaves about 25%.
        return Mix(base, Hex(0xFFFFFF), band * 0.45f);
    });
}

}  // namespace assets
