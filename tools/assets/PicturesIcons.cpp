// The small icons: awards, pick-ups and the HUD's missile.
// Awards and pick-ups are round badges, since pick-ups turn as they fall.
#include <cmath>

#include "tools/assets/AssetGroups.h"
#include "tools/assets/Shapes.h"

namespace assets {

namespace {

// Draws the small award, pick-up and missile icons from polygons, ellipses and capsules in pixel
// coordinates. Most icons start from a shared round badge, add an emblem on top and then pass
// through a common finishing step that applies the outline colour. The shield and the missile have
// their own silhouettes and skip the badge. The finished images go to the asset output under their
// file names.
constexpr float kPi = 3.14159265f;
const Rgba kOutline = Hex(0x101216);

// Ten corners, 36 degrees apart, alternate between the outer and inner radius. The first angle
// points up because y grows downwards: Star(8, 8.3, 4.8, 2.0) starts at (8, 3.5).
std::vector<Point> Star(float cx, float cy, float outer, float inner) {
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + float(i) * kPi / 5;
        const float r = i % 2 ? inner : outer;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return points;
}

// Corners are in badge pixels. The ends cross the face's edge onto the rim but stay inside the
// badge's radius of 7.
const std::vector<Point> kLightning = {{9.5f, 2.5f}, {4.5f, 9}, {7.6f, 9}, {6, 13.8f}, {11.5f, 6.8f}, {8.4f, 6.8f}};

// A 16 x 16 round badge: a bevelled rim in `rim` around a face in `face`.
Canvas Badge(Rgba rim, Rgba face) {
    // Returned unfinished so that callers can add their emblem; the outline must wait until that
    // is done.
    Canvas c(16, 16);
    c.DrawShaded(EllipseMask(c, 8, 8, 7, 7), RadialGradient({6, 5}, 10, Scale(rim, 1.25f), Scale(rim, 0.7f)), 2, 1.2f);
    // The 5.3 radius leaves a rim 1.7 pixels wide. Both gradients are centred up and left of the
    // middle, which puts the highlight there.
    c.Draw(EllipseMask(c, 8, 8, 5.3f, 5.3f), RadialGradient({6.5f, 6}, 7, Scale(face, 1.2f), Scale(face, 0.75f)));
    return c;
}

Image Finish(Canvas& c) { return FinishSprite(c, kOutline); }

Image PowerUpAward() {
    Canvas c = Badge(Hex(0x6A4AD8), Hex(0x2A1C6A));
    c.Draw(PolygonMask(c, kLightning), Solid(Hex(0xFFE040)));
    return Finish(c);
}

Image SniperAward() {
    Canvas c = Badge(Hex(0x8A8E96), Hex(0x1C2026));
    Mask ring(16, 16);
    AddRing(ring, 8, 8, 4.3f, 3.0f);
    c.Draw(ring, Solid(Hex(0xFF4030)));
    // The hairs reach 5.55 pixels from the centre with their round ends, just past the face and
    // onto the rim.
    c.Draw(CapsuleMask(c, {8, 3}, {8, 13}, 0.55f), Solid(Hex(0xFF4030)));
    c.Draw(CapsuleMask(c, {3, 8}, {13, 8}, 0.55f), Solid(Hex(0xFF4030)));
    return Finish(c);
}

Image Medal(Rgba metal) {
    // Badge scales the face again, so it runs from 0.72 down to 0.45 of the metal colour, and the
    // star at 1.25 stands out against it.
    Canvas c = Badge(metal, Scale(metal, 0.6f));
    // A star reaches less far down than up, so its centre sits slightly below 8 to look centred.
    c.DrawShaded(PolygonMask(c, Star(8, 8.3f, 4.8f, 2.0f)), Solid(Scale(metal, 1.25f)), 1, 1.2f);
    return Finish(c);
}

Image InvulnerableAward() {
    Canvas c(16, 16);
    // Only the left half is listed, from top to bottom, with both end points on the mirror axis x
    // = 8.
    const std::vector<Point> shield = Symmetric({{8, 1.2f}, {2, 3.5f}, {2.2f, 8.5f}, {4.5f, 12.2f}, {8, 14.8f}}, 8);
    c.DrawShaded(PolygonMask(c, shield), LinearGradient({3, 2}, Hex(0x9AF2FF), {13, 14}, Hex(0x1A72C8)), 2, 1.2f);
    const std::vector<Point> inner = Symmetric({{8, 3.6f}, {4.2f, 5.2f}, {4.4f, 8.6f}, {6, 11}, {8, 12.6f}}, 8);
    c.Draw(Subtract(PolygonMask(c, shield), PolygonMask(c, inner)), Solid(Hex(0xE8FCFF)));
    return Finish(c);
}

// A badge with two chevrons pointing right: speed.
Image ChevronBadge(Rgba rim, Rgba face, Rgba chevrons) {
    Canvas c = Badge(rim, face);
    for (float x : {3.6f, 8.0f})
        c.Draw(PolygonMask(c, {{x, 4}, {x + 2.4f, 4}, {x + 5.2f, 8}, {x + 2.4f, 12}, {x, 12}, {x + 2.8f, 8}}), Solid(chevrons));
    return Finish(c);
}

Image AmmoItem() {
    Canvas c = Badge(Hex(0x7A8A4A), Hex(0x2E3A1C));
    for (float x : {5.2f, 8.0f, 10.8f}) {
        // Gradient points are canvas positions, so each round needs its own. Spacing of 2.8 and a
        // width of 2.2 leave gaps of 0.6.
        c.Draw(CapsuleMask(c, {x, 6.2f}, {x, 11.5f}, 1.1f), LinearGradient({x - 1, 0}, Hex(0xFFE08A), {x + 1, 0}, Hex(0xB07A1E)));
        c.Draw(EllipseMask(c, x, 5.2f, 1.1f, 1.6f), Solid(Hex(0xC8CCD2)));
    }
    return Finish(c);
}

Image HealthItem() {
    Canvas c = Badge(Hex(0xE8ECF0), Hex(0xFFFFFF));
    // Both bars go into one mask so that the shading follows the outline of the whole cross,
    // without a seam where they overlap.
    Mask cross(16, 16);
    AddRect(cross, 6.4f, 3.6f, 9.6f, 12.4f);
    AddRect(cross, 3.6f, 6.4f, 12.4f, 9.6f);
    c.DrawShaded(cross, Solid(Hex(0xE02A2A)), 1, 1.0f);
    return Finish(c);
}

Image WeaponItem() {
    Canvas c = Badge(Hex(0xD8303A), Hex(0x6A0E16));
    c.DrawShaded(PolygonMask(c, Star(8, 8.4f, 5.2f, 2.2f)), Solid(Hex(0xFFD84A)), 1, 1.2f);
    return Finish(c);
}

// 24 x 10, pointing right; the HUD turns it to point up.
Image MissileIcon() {
    Canvas c(24, 10);
    // Painted from back to front: the body covers the roots of the tail fins and part of the
    // flame, then the nose and the middle fins go over the body.
    c.Draw(PolygonMask(c, {{4, 5}, {1.2f, 1.2f}, {4.5f, 1.2f}, {7.5f, 5}, {4.5f, 8.8f}, {1.2f, 8.8f}}), Solid(Hex(0x8A2A22)));
    c.Draw(EllipseMask(c, 2.2f, 5, 1.6f, 1.5f), Solid(Hex(0xFFB040)));
    c.DrawShaded(CapsuleMask(c, {4, 5}, {18, 5}, 2.1f), LinearGradient({0, 3}, Hex(0xF4F6F8), {0, 7}, Hex(0x8A9098)), 1, 1.0f);
    c.Draw(PolygonMask(c, {{17, 2.9f}, {20.5f, 3.6f}, {22.8f, 5}, {20.5f, 6.4f}, {17, 7.1f}}), Solid(Hex(0xD8302A)));
    c.Draw(PolygonMask(c, {{13, 5}, {15.5f, 2.4f}, {16.5f, 2.4f}, {15.5f, 5}, {16.5f, 7.6f}, {15.5f, 7.6f}}), Solid(Hex(0x8A2A22)));
    return Finish(c);
}

}  // namespace

// The three medals differ only in metal colour, and AwardC shares its drawing with the speed item,
// so a change to either helper affects several icons.
void MakeIcons(AssetOutput& out) {
    out.Picture("Gfx/AwardP.png", PowerUpAward());
    out.Picture("Gfx/AwardS.png", SniperAward());
    out.Picture("Gfx/AwardE1.png", Medal(Hex(0xF2C230)));
    out.Picture("Gfx/AwardE2.png", Medal(Hex(0xC4CCD6)));
    out.Picture("Gfx/AwardE3.png", Medal(Hex(0xC8804A)));
    out.Picture("Gfx/AwardI.png", InvulnerableAward());
    out.Picture("Gfx/AwardC.png", ChevronBadge(Hex(0x3AB04A), Hex(0x145A20), Hex(0xF0FFE0)));
    out.Picture("Gfx/item_Ammo.png", AmmoItem());
    out.Picture("Gfx/item_Health.png", HealthItem());
    out.Picture("Gfx/item_Speed.png", ChevronBadge(Hex(0xF09A2A), Hex(0x8A3A0A), Hex(0xFFF4C0)));
    out.Picture("Gfx/item_Weapon.png", WeaponItem());
    out.Picture("Gfx/Missle.png", MissileIcon());
}

}  // namespace assets
