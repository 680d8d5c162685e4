// The play backgrounds and the pause overlay.
// A background is 320 x 240 and tiles seamlessly on every edge: every noise and every
// scattered detail wraps around the picture.
#include <algorithm>
#include <cmath>

#include "tools/assets/AssetGroups.h"
#include "tools/assets/Random.h"
#include "tools/assets/Scenery.h"
#include "tools/assets/Shapes.h"

namespace assets {

namespace {

// Builds two noise-based play backgrounds and the pause band, then hands the finished images to
// the asset output. Each background first fills whole fields of noise and picks its cut-off
// heights by quantile. It colours every pixel from those fields, then scatters small shapes into
// masks and draws the masks in layers, shadows before the things that cast them. Fixed seeds drive
// the noise and the scattering. The fields must be complete before any pixel is coloured, as
// slopes and quantiles read beyond the current pixel.
constexpr int kW = 320, kH = 240;

// A field of values over the picture, read with wrap-around.
struct Field {
    // One value per picture pixel. Writers index it directly, while At also accepts coordinates
    // beyond the edges, which Facing needs at x = 0 and at the last column.
    Mask values{kW, kH};
    float At(int x, int y) const { return values.Wrapped(x, y); }
    // Slope towards the light (upper left): positive where the surface faces it.
    float Facing(int x, int y) const { return (At(x - 1, y) - At(x + 1, y)) + (At(x, y - 1) - At(x, y + 1)); }
};

// The picture size is passed as the noise's period, so the right edge continues into the left.
// More cells give smaller features, and each caller uses its own seed to keep its fields
// unrelated.
Field NoiseField(std::uint64_t seed, int cellsX, int cellsY, int octaves) {
    Field f;
    const FractalNoise noise(seed, cellsX, cellsY, octaves, kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) f.values.At(x, y) = noise.At(float(x), float(y));
    return f;
}

// The value below which the given share of the field lies.
float Quantile(const Field& f, float share) {
    std::vector<float> all;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) all.push_back(f.values.At(x, y));
    // A partial sort is enough, as only this one position has to be right. It works on a copy, so
    // the field keeps its pixel order.
    std::nth_element(all.begin(), all.begin() + std::ptrdiff_t(share * float(all.size())), all.end());
    return all[std::size_t(share * float(all.size()))];
}

// Draws a small shape at (x, y) and at its copies across the edges, so it wraps.
template <typename F>
void Wrapped(Mask& m, float x, float y, float reach, F add) {
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox) {
            const float px = x + float(ox * kW), py = y + float(oy * kH);
            if (px + reach < 0 || py + reach < 0 || px - reach > kW || py - reach > kH) continue;
            add(m, px, py);
        }
}

Image Islands() {
    const Field height = NoiseField(101, 4, 3, 6);
    const Field detail = NoiseField(102, 16, 12, 3);
    // Choosing the shore by quantile puts about 70% of the pixels under water, whatever range the
    // noise happens to have.
    const float shore = Quantile(height, 0.70f);
    Canvas c(kW, kH);
    static const Rgba kWater[] = {Hex(0x0C3560), Hex(0x15548A), Hex(0x1F77A8), Hex(0x3AA6BE), Hex(0x7CD2C8)};
    static const Rgba kLand[] = {Hex(0xE6D49A), Hex(0x8CB04E), Hex(0x5A9238), Hex(0x3A7430), Hex(0x6E7A4A), Hex(0x9A927A)};
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float h = height.At(x, y), d = detail.At(x, y);
            const float light = 1 + height.Facing(x, y) * 14;
            Rgba colour;
            if (h < shore) {
                const float depth = (shore - h) / shore;
                // Depth is 0 at the shore. With neutral detail (0.5) the ramp reaches its
                // deep-water end at a depth of about 0.13, since 0.13 x 7.5 is about 1.
                colour = Ramp(kWater, 1 - std::min(1.0f, depth * 7.5f + (d - 0.5f) * 0.3f));
                // Foam along the shoreline; the detail noise varies its width so that it doesn't
                // look like a drawn contour.
                if (depth < 0.006f + d * 0.008f) colour = Mix(colour, Hex(0xF0FAF4), 0.85f);
            } else {
                const float e = (h - shore) / (1 - shore);
                // With neutral detail the last land colour is reached at e of about 0.37, so the
                // beach and green bands stay low and narrow.
                colour = Ramp(kLand, std::min(1.0f, e * 2.6f + (d - 0.5f) * 0.6f + 0.05f));
                colour = Scale(colour, std::clamp(light, 0.7f, 1.3f));
            }
            c.At(x, y) = WithAlpha(colour, 1);
        }
    // Trees on the green, rocks in the shallows; each wraps across the edges.
    Random random(104);
    Mask trees(kW, kH), treeTops(kW, kH), rocks(kW, kH), waves(kW, kH);
    // Each try takes its numbers from the same generator as the boats and villages below, so
    // changing a count or a test here also moves everything placed later.
    for (int i = 0; i < 900; ++i) {
        const float x = random.Range(0, kW), y = random.Range(0, kH);
        // Negative in water, but divided by the land's height range, so these thresholds can't be
        // compared with the depth used for colouring.
        const float e = (height.At(int(x), int(y)) - shore) / (1 - shore);
        const float r = random.Range(1.3f, 2.6f);
        // The detail test leaves gaps, so trees gather in clumps instead of covering the green
        // evenly.
        if (e > 0.06f && e < 0.2f && detail.At(int(x), int(y)) > 0.45f) {
            Wrapped(trees, x, y, r + 2, [r](Mask& m, float px, float py) { AddEllipse(m, px, py, r, r); });
            Wrapped(treeTops, x - 0.6f, y - 0.6f, r + 2,
                    [r](Mask& m, float px, float py) { AddEllipse(m, px, py, r * 0.5f, r * 0.5f); });
        } else if (e < 0 && e > -0.012f && random.Unit() > 0.8f) {
            Wrapped(rocks, x, y, 3, [](Mask& m, float px, float py) { AddEllipse(m, px, py, 1.2f, 1.0f); });
        } else if (e < -0.03f) {
            const float len = random.Range(1.5f, 3.5f);
            // Two strokes meeting in the middle, 0.4 pixels higher than their outer ends, make a
            // shallow crest.
            Wrapped(waves, x, y, len + 2, [len](Mask& m, float px, float py) {
                AddCapsule(m, {px - len, py + 0.4f}, {px, py}, 0.45f);
                AddCapsule(m, {px, py}, {px + len, py + 0.4f}, 0.45f);
            });
        }
    }
    // Boats with their wakes out at sea, villages of red roofs by the shore.
    Mask wakes(kW, kH), hulls(kW, kH), decks(kW, kH), roofs(kW, kH);
    // Both quotas fill independently. The limit on tries ends the loop even if the terrain has no
    // suitable spot left.
    for (int boats = 0, villages = 0, tries = 0; (boats < 4 || villages < 3) && tries < 4000; ++tries) {
        const float x = random.Range(0, kW), y = random.Range(0, kH);
        const float e = (height.At(int(x), int(y)) - shore) / (1 - shore);
        if (boats < 4 && e < -0.12f) {
            // (ux, uy) is the unit heading and (-uy, ux) is perpendicular to it; wake, hull and
            // deck share them so that they line up.
            const float a = random.Range(0, 6.2831853f), ux = std::cos(a), uy = std::sin(a);
            // The farthest wake point is about 13.9 pixels away, from 13 back and 5 sideways, plus
            // a 0.5 radius, which stays within the reach of 16.
            Wrapped(wakes, x, y, 16, [=](Mask& m, float px, float py) {
                for (float side : {-1.0f, 1.0f})
                    AddCapsule(m, {px - ux * 2, py - uy * 2}, {px - ux * 13 - uy * side * 5, py - uy * 13 + ux * side * 5}, 0.5f);
                AddCapsule(m, {px - ux * 2, py - uy * 2}, {px - ux * 9, py - uy * 9}, 0.8f);
            });
            Wrapped(hulls, x, y, 6, [=](Mask& m, float px, float py) {
                AddCapsule(m, {px - ux * 2.5f, py - uy * 2.5f}, {px + ux * 2.5f, py + uy * 2.5f}, 1.3f);
            });
            Wrapped(decks, x, y, 6, [=](Mask& m, float px, float py) { AddEllipse(m, px - ux * 0.8f, py - uy * 0.8f, 0.9f, 0.9f); });
            ++boats;
        } else if (villages < 3 && e > 0.015f && e < 0.05f) {
            for (int h = 0; h < 5; ++h) {
                const float hx = x + random.Range(-6, 6), hy = y + random.Range(-5, 5);
                const float he = (height.At(int(hx), int(hy)) - shore) / (1 - shore);
                // A house can land up to 6 pixels from the tested spot, so its own height is
                // checked to keep it off the water. The village still counts when houses are
                // dropped.
                if (he < 0.01f) continue;
                Wrapped(roofs, hx, hy, 4, [](Mask& m, float px, float py) { AddRect(m, px - 1.5f, py - 1.2f, px + 1.5f, py + 1.2f); });
            }
            ++villages;
        }
    }
    // Drawing order is stacking order: wakes go under hulls, and each shadow comes before the
    // shapes that cast it.
    c.Draw(waves, Solid(Hex(0x6AB4DC)), 0.45f);
    c.Draw(wakes, Solid(Hex(0xD8F2FA)), 0.6f);
    c.Darken(Shift(Union(hulls, roofs), 1, 1), 0.4f);
    c.Draw(hulls, Solid(Hex(0xF0F0EA)));
    c.Draw(decks, Solid(Hex(0x8A5A3A)));
    c.Darken(Shift(trees, 1, 1), 0.35f);
    c.Draw(trees, Solid(Hex(0x2A5E26)));
    c.Draw(treeTops, Solid(Hex(0x4E8A3A)));
    c.Draw(rocks, Solid(Hex(0x7A7466)));
    c.Draw(roofs, LinearGradient({0, 0}, Hex(0xC8563A), {3, 3}, Hex(0x8A3422)));
    return c.ToImage();
}

Image Desert() {
    const Field large = NoiseField(201, 4, 3, 5);
    const Field detail = NoiseField(202, 20, 15, 3);
    const Field warp = NoiseField(204, 4, 3, 2);
    Canvas c(kW, kH);
    // Dune ridges: a sawtooth (long windward slope, short steep lee) whose phase runs a whole
    // number of times across the picture and is warped by tiling noise; fine ripples on top.
    Field dunes;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float phase = 3 * float(x) / kW + 2 * float(y) / kH + warp.At(x, y) * 1.6f;
            const float u = phase - std::floor(phase);
            // Both sides meet at 1 where u is 0.78 and return to 0 at the ends, so neighbouring
            // dunes join. For example, u = 0.39 and u = 0.89 both give 0.5.
            const float ridge = u < 0.78f ? u / 0.78f : (1 - u) / 0.22f;
            // 28 and 12 are whole cycle counts for the same reason as the dune phase: a fraction
            // would break the ripples at the edges.
            const float ripples = std::sin(2 * 3.14159265f * (28 * float(x) / kW - 12 * float(y) / kH) + detail.At(x, y) * 6);
            dunes.values.At(x, y) = ridge * 0.06f + ripples * 0.0007f;
        }
    const float rockLine = Quantile(large, 0.9f);
    static const Rgba kSand[] = {Hex(0xB07A44), Hex(0xD4A062), Hex(0xE8C07E), Hex(0xF4DA9E)};
    // A separate pass, because the slope at a pixel needs its right and lower neighbours, which
    // the loop above would not have filled yet.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float light = 0.55f + dunes.Facing(x, y) * 80 + (detail.At(x, y) - 0.5f) * 0.15f;
            Rgba colour = Ramp(kSand, light);
            const float l = large.At(x, y);
            // Rock covers the highest tenth and fades in, reaching full strength about 0.033 above
            // the line, which avoids a hard border with the sand.
            if (l > rockLine) colour = Mix(colour, Scale(Hex(0x8A5A3A), 0.8f + detail.At(x, y) * 0.5f), std::min(1.0f, (l - rockLine) * 30));
            c.At(x, y) = WithAlpha(colour, 1);
        }
    Random random(203);
    Mask shrubs(kW, kH), stones(kW, kH);
    for (int i = 0; i < 160; ++i) {
        const float x = random.Range(0, kW), y = random.Range(0, kH);
        if (random.Unit() < 0.5f)
            Wrapped(shrubs, x, y, 3, [](Mask& m, float px, float py) { AddEllipse(m, px, py, 1.4f, 1.2f); });
        else
            Wrapped(stones, x, y, 3, [](Mask& m, float px, float py) { AddEllipse(m, px, py, 1.0f, 0.8f); });
    }
    c.Darken(Shift(Union(shrubs, stones), 1, 1), 0.3f);
    c.Draw(shrubs, Solid(Hex(0x6A7A3A)));
    c.Draw(stones, Solid(Hex(0x9A8A78)));
    return c.ToImage();
}

// The pause overlay: a band with the word across the middle, the rest transparent.
Image Paused(const Typefaces& faces) {
    Canvas c(kW, kH);
    Mask band(kW, kH);
    AddRect(band, 0, 96, kW, 144);
    c.Draw(band, LinearGradient({0, 96}, Hex(0x0A1630), {0, 144}, Hex(0x04080F)));
    // The rims overlap the band's first and last two rows, so they have to be drawn after it.
    Mask rims(kW, kH);
    AddRect(rims, 0, 96, kW, 98);
    AddRect(rims, 0, 142, kW, 144);
    c.Draw(rims, Solid(Hex(0x8AB4E0)));
    const TitleStyle style = {Face::SansBold, 30, 6, Hex(0xFFFFFF), Hex(0x9AC8F0), Hex(0x02040A), 2, Hex(0x3A8AE0), 0.6f};
    Title(c, faces, "PAUSED", 160, 131, style);
    return c.ToImage();
}

}  // namespace

void MakeBackgrounds(AssetOutput& out, const Typefaces& faces) {
    out.Picture("Backgrounds/Background1.png", Islands());
    out.Picture("Backgrounds/Background2.png", Desert());
    out.Picture("Backgrounds/Paused.png", Paused(faces));
}

}  // namespace assets
