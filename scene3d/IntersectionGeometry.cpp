// The intersection tests, each as its contract in the header states.
#include "scene3d/IntersectionGeometry.h"

#include <algorithm>
#include <cmath>

#include "scene3d/Vec3Math.h"

namespace {

// With this operand order, corners (0,0,0), (1,0,0), (0,1,0) give (0,0,-1). Only the first three
// corners count, so a polygon's must not lie on one line.
Vec3 FaceNormal(const Vec3* c) { return Normalised(Cross(c[2] - c[0], c[1] - c[0])); }

Vec3 NearestPointOnEdge(const Vec3& c, const Vec3& a, const Vec3& b) {
    const Vec3 edge = b - a;
    const float length = std::sqrt(Dot(edge, edge));
    if (length < 1e-8f) return a;
    // Divided by the length once, t is a distance along the edge, hence the comparison with length
    // and the second division below. For a = (0,0,0), b = (4,0,0), c = (1,3,0), t is 1 and the
    // result (1,0,0).
    const float t = Dot(c - a, edge) / length;
    if (t <= 0) return a;
    if (t >= length) return b;
    return a + edge * (t / length);
}

// An edge of the cone test: the edge from corner d (relative to the apex,
// axis projection s, q = s^2 - k^2 |d|^2) along e, whose far end projects
// to sFar; nearSide and farSide tell which ends lie on the cone's side.
bool EdgeCrossesCone(float k2, const Vec3& d, const Vec3& e, float s, float sFar, float q, bool nearSide,
                     bool farSide) {
    // At fraction t of the edge, the squared projection less k2 times the squared distance is c2
    // t^2 + 2 c1 t + q; it is 0 or more inside the double cone. With c2 negative it has a peak at
    // t = -c1 / c2, and only such a curve can rise to 0 between two ends that are outside.
    const float de = sFar - s;
    const float c2 = de * de - k2 * Dot(e, e);
    if (!(c2 < 0)) return false;
    const float c1 = de * s - k2 * Dot(e, d);
    bool within;
    if (nearSide && farSide) {
        // Both ends are in front of the apex, so the peak need only lie between them, at t from 0
        // to 1.
        within = 0 <= c1 && c1 <= -c2;
    } else if (farSide) {
        // Only the far end is in front. The second condition is s + de t >= 0 at the peak,
        // multiplied by the negative c2; it keeps out a peak in the mirrored cone behind the apex.
        within = c1 <= -c2 && c2 * s <= c1 * de;
    } else {
        within = c1 >= 0 && c2 * s <= c1 * de;
    }
    // The peak value q - c1^2 / c2 is 0 or more, written without the division.
    return within && q * c2 <= c1 * c1;
}

}  // namespace

// The point must lie in the polygon's plane. From the centre of a square the four edges subtend 90
// degrees each, a full turn; from outside the angles add up to less.
bool PointInPolygon(const Vec3& p, const Vec3* corners, int count) {
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        const Vec3 u = corners[i] - p;
        const Vec3 v = corners[(i + 1) % count] - p;
        const float t = Length(u) * Length(v);
        // A point on a corner has no angle to the two edges that meet there. They add nothing,
        // which leaves the sum short of the limit.
        if (t <= 1e-8f) continue;
        // Rounding can push the cosine just outside -1..1.
        sum += std::acos(std::clamp(Dot(u, v) / t, -1.0f, 1.0f));
    }
    return sum >= 6.2203536f;
}

bool SphereTouchesPolygonEdges(const Vec3& c, const Vec3* corners, int count, float r) {
    for (int i = 0; i < count; ++i) {
        const Vec3 nearest = NearestPointOnEdge(c, corners[i], corners[(i + 1) % count]);
        if (Length(c - nearest) < r) return true;
    }
    return false;
}

bool TriangleHitsSphere(const Vec3* triangle, const Vec3& c, int count, float r) {
    const Vec3 n = FaceNormal(triangle);
    const float d = Dot(n, c) - Dot(n, triangle[0]);
    if (!(std::fabs(d) < r)) return false;
    // Moving c back by its signed distance gives its foot on the plane. With the foot inside, the
    // distance to the face is |d|, already below r; otherwise the nearest point lies on an edge.
    if (PointInPolygon(c - n * d, triangle, count)) return true;
    return SphereTouchesPolygonEdges(c, triangle, count, r);
}

bool TriangleHitsBox(const Vec3& c, const Vec3& a0, const Vec3& a1, const Vec3& a2, const Vec3& v0,
                     const Vec3& v1, const Vec3& v2) {
    const Vec3 e0 = v1 - v0, e1 = v2 - v1, e2 = v0 - v2;
    // Separating axes: the box's three directions, the triangle's normal and the nine cross
    // products of box directions with edges. If none of them parts the two shapes, they overlap.
    // The box directions must be at right angles to each other.
    const Vec3 axes[13] = {a0,
                           a1,
                           a2,
                           Cross(e0, v2 - v0),
                           Cross(a0, e0),
                           Cross(a0, e1),
                           Cross(a0, e2),
                           Cross(a1, e0),
                           Cross(a1, e1),
                           Cross(a1, e2),
                           Cross(a2, e0),
                           Cross(a2, e1),
                           Cross(a2, e2)};
    for (const Vec3& l : axes) {
        // r is the box's half-width along l and m its centre. The axes need no normalising, as
        // both sides of the comparison scale with l; a zero axis from parallel directions compares
        // 0 with 0 and parts nothing.
        const float r = std::fabs(Dot(a0, l)) + std::fabs(Dot(a1, l)) + std::fabs(Dot(a2, l));
        const float m = Dot(c, l);
        const float p0 = Dot(v0, l), p1 = Dot(v1, l), p2 = Dot(v2, l);
        if (std::max({p0, p1, p2}) < m - r || std::min({p0, p1, p2}) > m + r) return false;
    }
    return true;
}

float RayTriangleDistance(const Vec3* triangle, const Vec3& p, const Vec3& q) {
    const Vec3 e1 = triangle[1] - triangle[0];
    const Vec3 e2 = triangle[2] - triangle[0];
    const Vec3 n = Cross(e1, e2);
    if (n.x == 0 && n.y == 0 && n.z == 0) return 0;
    const Vec3 d = q - p;
    const float den = Dot(n, d);
    if (den == 0) return 0;
    // Not limited to 0..1: a crossing behind p gives a negative t, one beyond q a t above 1. A p
    // lying on the triangle gives 0, the same as no crossing.
    const float t = -Dot(n, p - triangle[0]) / den;
    const Vec3 w = p + d * t - triangle[0];
    // Solves w = u e1 + v e2 from the dot products of w with both edges. For corners (0,0,0),
    // (1,0,0), (0,1,0) and a line from (0.25,0.25,1) to (0.25,0.25,-1), u and v are 0.25 and t is
    // 0.5.
    const float e11 = Dot(e1, e1), e12 = Dot(e1, e2), e22 = Dot(e2, e2);
    const float w1 = Dot(w, e1), w2 = Dot(w, e2);
    const float g = e12 * e12 - e11 * e22;
    const float u = (e12 * w2 - e22 * w1) / g;
    const float v = (e12 * w1 - e11 * w2) / g;
    if (u < 0 || u > 1 || v < 0 || u + v > 1) return 0;
    return t;
}

bool TriangleHitsCone(const Vec3& a, const Vec3& p, float cosHalfAngle, const Vec3* triangle) {
    // Comparing squares avoids roots but loses signs, so the cosine must not be negative and
    // side[] has to tell the cone from its mirror image.
    const float k2 = cosHalfAngle * cosHalfAngle;
    const Vec3 d0 = triangle[0] - p;
    const Vec3 e0 = triangle[1] - triangle[0];
    const Vec3 e1 = triangle[2] - triangle[0];
    const Vec3 d[3] = {d0, d0 + e0, d0 + e1};
    float s[3], q[3];
    bool side[3];
    bool any = false;
    for (int i = 0; i < 3; ++i) {
        s[i] = Dot(a, d[i]);
        q[i] = s[i] * s[i] - k2 * Dot(d[i], d[i]);
        side[i] = s[i] >= 0;
        if (side[i] && q[i] >= 0) return true;
        any = any || side[i];
    }
    if ((side[0] || side[1]) && EdgeCrossesCone(k2, d[0], e0, s[0], s[1], q[0], side[0], side[1]))
        return true;
    if ((side[0] || side[2]) && EdgeCrossesCone(k2, d[0], e1, s[0], s[2], q[0], side[0], side[2]))
        return true;
    if ((side[1] || side[2]) && EdgeCrossesCone(k2, d[1], e1 - e0, s[1], s[2], q[1], side[1], side[2])) {
        return true;
    }
    if (!any) return false;
    // The cone's axis ray through the triangle: the axis line crosses the
    // triangle's plane at the apex plus a times nd / na, in front of the apex
    // only when that is not negative.
    const Vec3 n = Cross(e0, e1);
    const float na = Dot(n, a);
    const float nd = Dot(n, d0);
    // An axis parallel to the plane never crosses it at one point; a cone
    // that reaches the triangle then reaches a corner or an edge, seen above.
    if (na == 0 || nd * na < 0) return false;
    // u is na times the vector from corner 0 to the crossing. Its shares along e0 and e1 come out
    // as w1 and -w0, each scaled by nn na, so the inside test needs no division; a negative na
    // turns every comparison round.
    const Vec3 u = a * nd - d0 * na;
    const Vec3 w = Cross(n, u);
    const float w0 = Dot(e0, w), w1 = Dot(e1, w);
    const float nn = Dot(n, n);
    if (na < 0) return w0 >= 0 && w1 <= 0 && nn * na <= w1 - w0;
    return w0 <= 0 && w1 >= 0 && w1 - w0 <= nn * na;
}

bool SphereHitsBox(const Vec3& p, float r2, float hx, float hy, float hz) {
    // How far x lies beyond the nearer face, 0 between the faces: x = -5 with h = 2 gives -3, and
    // squaring drops the sign.
    auto excess = [](float x, float h) { return x < -h ? x + h : x > h ? x - h : 0.0f; };
    const float ex = excess(p.x, hx), ey = excess(p.y, hy), ez = excess(p.z, hz);
    return ex * ex + ey * ey + ez * ez <= r2;
}

int SphereSideOfPlane(const Vec3& c, const Vec3& n, const Vec3& q, float r, float& distance) {
    distance = Dot(n, c) - Dot(n, q);
    // n must have length 1 for the comparison with r to hold. With r = 2, distances 3, 1 and -3
    // give 2, 1 and 0.
    if (std::fabs(distance) < r) return 1;
    if (distance > r) return 2;
    return 0;
}

void SegmentPlaneIntersection(Vec3& out, const Vec3& n, const Vec3* segment, float d) {
    const Vec3 u = Normalised(segment[1] - segment[0]);
    const float den = Dot(n, u);
    if (den == 0) {
        out = segment[0];
        return;
    }
    // The crossing is on the whole line and may lie beyond either end; a caller that wants the
    // segment alone has to check the ends first.
    const float t = -(Dot(n, segment[0]) + d) / den;
    out = segment[0] + u * t;
}

bool SegmentHitsPolygon(const Vec3* corners, const Vec3* segment, int count) {
    const Vec3 n = FaceNormal(corners);
    const float d = -Dot(n, corners[0]);
    // A product below 0 means opposite signs, so an end exactly on the plane is no hit. It also
    // rules out a parallel line before the crossing is computed.
    if (!((Dot(n, segment[1]) + d) * (Dot(n, segment[0]) + d) < 0)) return false;
    Vec3 crossing;
    SegmentPlaneIntersection(crossing, n, segment, d);
    return PointInPolygon(crossing, corners, count);
}
