// Elements of the full-screen pictures.
// Sky, sun, sea, island and helicopter silhouettes, stars, and titles set in a real typeface
// with an outline and a glow.
#pragma once

#include <cstdint>
#include <string>

#include "tools/assets/Canvas.h"
#include "tools/assets/Typefaces.h"

namespace assets {

// Three-stop vertical gradient from the top of the canvas down to the horizon.
void Sky(Canvas& c, float horizonY, Rgba top, Rgba middle, Rgba horizon);
void Stars(Canvas& c, float bottomY, int count, std::uint64_t seed);
void Sun(Canvas& c, Point centre, float radius, Rgba core, Rgba glow);
// The sea below the horizon, with wave streaks and a column of glints under sunX.
void Sea(Canvas& c, float horizonY, Rgba far, Rgba near, float sunX, Rgba glint, std::uint64_t seed);
// A hilly island from x0 to x1 standing on baseY, with palm trees.
void Island(Canvas& c, float x0, float x1, float baseY, float height, Rgba colour, int palms, std::uint64_t seed);
// A helicopter seen from the side, nose to the right, centred on at, length about 40 * scale.
void HelicopterSilhouette(Canvas& c, Point at, float scale, Rgba colour);

struct TitleStyle {
    Face face;
    int size;
    int spacing;
    Rgba top, bottom;  // fill gradient from the cap height down to the baseline
    Rgba outline;
    int outlineWidth;
    Rgba glow;
    float glowOpacity;  // 0: none
};

// A line of text centred on centreX with its baseline at baseline.
void Title(Canvas& c, const Typefaces& faces, const std::string& text, int centreX, int baseline, const TitleStyle& s);

}  // namespace assets
