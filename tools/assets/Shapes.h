// Shape helpers shared by the sprite painters: mirrored outlines, fuselages, wings.
#pragma once

#include <vector>

#include "tools/assets/Canvas.h"
#include "tools/assets/Mask.h"

namespace assets {

// The outline of a shape symmetric about x = cx from the points of its left half, listed
// from top to bottom.
std::vector<Point> Symmetric(const std::vector<Point>& leftHalf, float cx);

// A fuselage pointing up: nose at top, tail at bottom, widest (half-width) a third of the way down.
std::vector<Point> Fuselage(float cx, float top, float bottom, float halfWidth, float tailHalfWidth);

// A mask of the canvas's size holding one polygon, ellipse or capsule.
Mask PolygonMask(const Canvas& c, const std::vector<Point>& points);
Mask EllipseMask(const Canvas& c, float cx, float cy, float rx, float ry);
Mask CapsuleMask(const Canvas& c, Point a, Point b, float r);

// Light across the width of a shape centred on cx: bright left of centre, dark at the right edge.
Paint Cylinder(Rgba base, float cx, float halfWidth);

// The sprite's dark outline, then the 8-bit picture.
Image FinishSprite(Canvas& c, Rgba outline);

}  // namespace assets
