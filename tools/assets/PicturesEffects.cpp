// Shots, explosion frames, the shield ring and the aim crosses.
// Shots point right and come as animation cells, as the game draws them turned by heading + 90.
#include <cmath>

#include "tools/assets/AssetGroups.h"
#include "tools/assets/Random.h"
#include "tools/assets/Shapes.h"

namespace assets {

namespace {

constexpr float kPi = 3.14159265f;

// Heat 0..1 to colour: smoke, red, orange, yellow, white.
Rgba Fire(float heat) {
    static const Rgba kStops[] = {Hex(0x4E4A48), Hex(0x8A2E18), Hex(0xE2541A), Hex(0xFFA628), Hex(0xFFE47A), Hex(0xFFFFF0)};
    return Ramp(kStops, heat);
}

// A glowing bolt: an outer halo in `glow`, a hot core, pointing right.
void DrawBolt(Canvas& c, Point tail, Point head, float radius, Rgba glow, Rgba core) {
    c.Draw(CapsuleMask(c, tail, head, radius), LinearGradient(tail, WithAlpha(Scale(glow, 0.7f), 1), head, glow));
    c.Draw(CapsuleMask(c, {tail.x + (head.x - tail.x) * 0.35f, tail.y + (head.y - tail.y) * 0.35f}, head, radius * 0.5f),
           Solid(core));
}

// Cells side by side, each painted by f(canvas, cell origin x, frame).
template <typename F>
Image ShotSheet(int cellW, int cellH, int frames, F paintCell) {
    Canvas c(cellW * frames, cellH);
    for (int f = 0; f < frames; ++f) paintCell(c, float(f * cellW), f);
    return c.ToImage();
}

// Level 1: a tracer round with a flickering tail.
Image Gun1() {
    return ShotSheet(32, 12, 3, [](Canvas& c, float x0, int f) {
        const float tail = x0 + 6 + float(f) * 2;
        DrawBolt(c, {tail, 6}, {x0 + 26, 6}, 2.6f, Hex(0xFF9A2A), Hex(0xFFF6C0));
        c.Draw(EllipseMask(c, x0 + 26.5f, 6, 3.2f, 2.6f), Solid(Hex(0xFFF6C0)));
    });
}

// Level 2: a pulsing plasma ball.
Image Gun2() {
    return ShotSheet(24, 24, 4, [](Canvas& c, float x0, int f) {
        const float r = 6.5f + 1.2f * std::sin(float(f) * kPi / 2);
        const Point centre = {x0 + 13, 12};
        c.Draw(EllipseMask(c, centre.x - 3, centre.y, r + 2, r * 0.8f), Solid(Hex(0x1E8CFF)));
        c.Draw(EllipseMask(c, centre.x, centre.y, r, r), RadialGradient(centre, r, Hex(0xF0FFFF), Hex(0x3CB8FF)));
        c.Draw(EllipseMask(c, centre.x + 1, centre.y - 1, r * 0.4f, r * 0.4f), Solid(Hex(0xFFFFFF)));
    });
}

// Level 3: twin green bolts, side by side.
Image Gun3() {
    return ShotSheet(32, 32, 4, [](Canvas& c, float x0, int f) {
        const float wobble = std::sin(float(f) * kPi / 2) * 1.2f;
        for (float y : {10.0f - wobble, 22.0f + wobble})
            DrawBolt(c, {x0 + 5 + float(f % 2), y}, {x0 + 27, y}, 3.2f, Hex(0x3CE05A), Hex(0xEAFFE0));
    });
}

// Level 4: a crescent wave front.
Image Gun4() {
    return ShotSheet(48, 48, 4, [](Canvas& c, float x0, int f) {
        const float grow = float(f) * 1.2f;
        Mask wave(c.Width(), c.Height());
        AddEllipse(wave, x0 + 24, 24, 12 + grow * 0.3f, 19 + grow);
        Mask bite(c.Width(), c.Height());
        AddEllipse(bite, x0 + 17, 24, 11, 19 + grow);
        const Mask crescent = Subtract(wave, bite);
        c.Draw(crescent, RadialGradient({x0 + 34, 24}, 20, Hex(0xFFFFFF), Hex(0xC04AFF)));
        c.Draw(EllipseMask(c, x0 + 34, 24, 3.5f, 3.5f), Solid(Hex(0xFFF0FF)));
    });
}

// Level 5: a big fireball with a spiralling tail.
Image Gun5() {
    return ShotSheet(64, 64, 3, [](Canvas& c, float x0, int f) {
        const Point centre = {x0 + 42, 32};
        for (int i = 0; i < 6; ++i) {
            const float t = float(i) / 6;
            const float a = float(f) * 2.1f + t * 7;
            const Point p = {x0 + 12 + t * 26, 32 + std::sin(a) * (1 - t) * 8};
            c.Draw(EllipseMask(c, p.x, p.y, 3 + t * 6, 3 + t * 6), Solid(Fire(0.45f + t * 0.3f)));
        }
        c.Draw(EllipseMask(c, centre.x, centre.y, 15, 14), RadialGradient(centre, 15, Fire(1), Fire(0.5f)));
        c.Draw(EllipseMask(c, centre.x + 3, centre.y - 2, 5, 5), Solid(Hex(0xFFFFFF)));
    });
}

// One explosion frame at time p (0..1): a flash and shock ring, then a cluster of fire puffs
// that grows, cools to smoke, rises a little and breaks up, while sparks fly out and fall.
// The blast centres on (30, 40): the game puts the cell's top-left at the point - (30, 40).
Image ExplosionFrame(float p, int frame) {
    constexpr float kCx = 30, kCy = 40;
    Canvas c(59, 90);
    const TileNoise noise(4242, 64, 64);
    Random random(77);
    for (int i = 0; i < 12; ++i) {
        const float angle = random.Range(0, 2 * kPi), speed = random.Range(12, 26), size = random.Range(0.9f, 1.8f);
        if (p > 0.7f) continue;
        const float dist = 5 + speed * std::sqrt(p);
        const Point at = {kCx + std::cos(angle) * dist, kCy + std::sin(angle) * dist + 26 * p * p};
        c.Draw(CapsuleMask(c, at, {at.x - std::cos(angle) * 2, at.y - std::sin(angle) * 2}, size),
               Solid(Fire(0.95f - p * 0.8f)));
    }
    if (frame >= 1 && frame <= 4) {
        Mask ring(59, 90);
        const float r = 8 + float(frame) * 4.5f;
        AddRing(ring, kCx, kCy, r, r - 1.5f);
        c.Draw(ring, Solid(Hex(0xFFF2C8)));
    }
    const float grow = 1 - (1 - p) * (1 - p) * (1 - p);
    const float heat = 1.3f - 1.35f * p;
    const float erosion = std::max(0.0f, (p - 0.5f) * 1.7f);
    struct Puff {
        float dx, dy, r, hot;
    };
    std::vector<Puff> puffs;
    Random shape(91);
    for (int i = 0; i < 9; ++i) {
        const float a = float(i) * 2 * kPi / 9 + shape.Range(-0.3f, 0.3f);
        const float d = i == 0 ? 0 : shape.Range(9, 14);
        puffs.push_back({std::cos(a) * d * grow, std::sin(a) * d * grow - 8 * p,
                         (i == 0 ? 13 : shape.Range(8, 11)) * (0.45f + 0.75f * grow), i == 0 ? 0.15f : shape.Range(-0.1f, 0.05f)});
    }
    for (int pass = 0; pass < 2; ++pass)
        for (const Puff& puff : puffs) {
            const bool centre = &puff == &puffs[0];
            if ((pass == 1) != centre) continue;
            const float px = kCx + puff.dx, py = kCy + puff.dy;
            Mask m(59, 90);
            AddShape(
                m,
                [&](float x, float y) {
                    const float d = std::hypot(x - px, y - py) / puff.r;
                    const float n = noise.At(x * 0.35f + float(frame) * 0.6f, y * 0.35f);
                    return d + (n - 0.5f) * 0.5f + erosion * (0.6f + n * 0.6f) < 1;
                },
                px - puff.r * 1.3f, py - puff.r * 1.3f, px + puff.r * 1.3f, py + puff.r * 1.3f);
            c.Draw(m, [&](float x, float y) {
                const float d = std::hypot(x - px, y - py) / puff.r;
                return Fire(Clamp01(heat + puff.hot - d * 0.35f));
            });
        }
    return c.ToImage();
}

// Seventeen 59 x 90 cells in one row, numbered left to right.
Image Explosions() {
    constexpr int kFrames = 17;
    Image sheet(59 * kFrames, 90);
    for (int f = 0; f < kFrames; ++f) sheet.Blit(ExplosionFrame(float(f) / float(kFrames - 1), f), f * 59, 0);
    return sheet;
}

// A 64 x 64 energy ring with six brighter nodes, centred on the helicopter.
Image Shield() {
    Canvas c(64, 64);
    Mask ring(64, 64);
    AddRing(ring, 32, 32, 31, 26.5f);
    c.Draw(ring, [](float x, float y) {
        const float a = std::atan2(y - 32, x - 32);
        const float shimmer = 0.5f + 0.5f * std::sin(a * 6);
        const float d = std::hypot(x - 32, y - 32);
        const float edge = 1 - std::fabs(d - 28.75f) / 2.5f;
        return Mix(Hex(0x1E6ED8), Hex(0xBEF4FF), Clamp01(edge * 0.7f + shimmer * 0.35f));
    });
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * kPi / 3 + kPi / 6;
        c.Draw(EllipseMask(c, 32 + 28.75f * std::cos(a), 32 + 28.75f * std::sin(a), 2.6f, 2.6f), Solid(Hex(0xFFFFFF)));
    }
    return c.ToImage();
}

// A square aim cross: broken ring, four ticks and a centre dot.
Image AimCross(Rgba colour, bool firing) {
    Canvas c(24, 24);
    Mask ring(24, 24);
    AddRing(ring, 12, 12, 9.5f, 7.8f);
    Mask gaps(24, 24);
    AddRect(gaps, 10.5f, 0, 13.5f, 24);
    AddRect(gaps, 0, 10.5f, 24, 13.5f);
    c.Draw(Subtract(ring, gaps), Solid(colour));
    const float in = firing ? 4.5f : 6;
    c.Draw(CapsuleMask(c, {12, 1.5f}, {12, in}, 0.8f), Solid(colour));
    c.Draw(CapsuleMask(c, {12, 24 - in}, {12, 22.5f}, 0.8f), Solid(colour));
    c.Draw(CapsuleMask(c, {1.5f, 12}, {in, 12}, 0.8f), Solid(colour));
    c.Draw(CapsuleMask(c, {24 - in, 12}, {22.5f, 12}, 0.8f), Solid(colour));
    c.Draw(EllipseMask(c, 12, 12, 1.3f, 1.3f), Solid(Hex(0xFFFFFF)));
    return FinishSprite(c, Hex(0x101014));
}

}  // namespace

void MakeShotsAndEffects(AssetOutput& out) {
    out.Picture("Gfx/Gun1.png", Gun1());
    out.Picture("Gfx/Gun2.png", Gun2());
    out.Picture("Gfx/Gun3.png", Gun3());
    out.Picture("Gfx/Gun4.png", Gun4());
    out.Picture("Gfx/Gun5.png", Gun5());
    out.Picture("Gfx/Explosions.png", Explosions());
    out.Picture("Gfx/Sheild.png", Shield());
    out.Picture("Gfx/Target.png", AimCross(Hex(0xFF4A3A), true));
    out.Picture("Gfx/TargetM.png", AimCross(Hex(0x7CFF8A), false));
}

}  // namespace assets
