// Intersection tests on points, planes, segments, polygons, triangles,
// spheres, boxes and cones in 3D, in single precision. They keep no state,
// allocate nothing and never fail: degenerate input gives the neutral answer.
//
// Lengths: a squared length of at most 1e-7 counts as length 0, and a
// vector of length 0 stays as it is when normalised. The face normal of a
// triangle or polygon is (c2 - c0) x (c1 - c0), normalised.
#pragma once

struct Vec3 {
    float x, y, z;
};

// p inside the polygon by the sum of the angles its edges subtend (at least
// 99 % of a full turn): a point on an edge is inside, one on a corner outside.
bool PointInPolygon(const Vec3& p, const Vec3* corners, int count);
// Some edge passes nearer to c than r (strictly).
bool SphereTouchesPolygonEdges(const Vec3& c, const Vec3* corners, int count, float r);
bool TriangleHitsSphere(const Vec3* triangle, const Vec3& c, int count, float r);
// The box is c + s0 a0 + s1 a1 + s2 a2 with every s in -1..1; touching overlaps.
bool TriangleHitsBox(const Vec3& c, const Vec3& a0, const Vec3& a1, const Vec3& a2, const Vec3& v0,
                     const Vec3& v1, const Vec3& v2);
// The parameter t of the crossing X = p + t (q - p) of the line with the
// triangle (edges included); 0 when there is none.
float RayTriangleDistance(const Vec3* triangle, const Vec3& p, const Vec3& q);
// The single-sided cone from apex p along the unit axis a, of half-angle
// whose cosine is cosHalfAngle.
bool TriangleHitsCone(const Vec3& a, const Vec3& p, float cosHalfAngle, const Vec3* triangle);
// A sphere at p of squared radius r2 meets the box -h..h.
bool SphereHitsBox(const Vec3& p, float r2, float hx, float hy, float hz);
// 1: the sphere cuts the plane, 2: it lies in front, 0: otherwise (also
// exactly touching from the front); distance gets n.c - n.q.
int SphereSideOfPlane(const Vec3& c, const Vec3& n, const Vec3& q, float r, float& distance);
// The crossing of the segment's line with the plane n.x + d = 0; s0 when the
// line runs parallel to it.
void SegmentPlaneIntersection(Vec3& out, const Vec3& n, const Vec3* segment, float d);
// The segment's ends lie strictly on both sides of the polygon's plane and it
// crosses inside the polygon.
bool SegmentHitsPolygon(const Vec3* corners, const Vec3* segment, int count);
