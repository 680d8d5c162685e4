// The intersection tests: the cases worked out by hand, and random shapes
// against CGAL's exact predicates and distances, away from the band where
// single precision (or the angle-sum test's 99 % threshold) may go either way.
#include "scene3d/IntersectionGeometry.h"

#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using Kernel = CGAL::Exact_predicates_exact_constructions_kernel;
using Point = Kernel::Point_3;

Point P(const Vec3& v) { return {v.x, v.y, v.z}; }
Kernel::Triangle_3 T(const Vec3* t) { return {P(t[0]), P(t[1]), P(t[2])}; }
double Distance(const Kernel::FT& squared) { return std::sqrt(CGAL::to_double(squared)); }

const Vec3 kTriangle[3] = {{-10, 0, 0}, {10, 0, 0}, {0, 10, 0}};

TEST(IntersectionGeometry, PointInPolygonCases) {
    struct Case {
        Vec3 p;
        bool inside;
    };
    for (const Case c : {Case{{0, 3, 0}, true}, Case{{0, -1, 0}, false}, Case{{0, 0, 0}, true},
                         Case{{-10, 0, 0}, false}, Case{{0, 3, 1}, false}}) {
        EXPECT_EQ(PointInPolygon(c.p, kTriangle, 3), c.inside) << c.p.x << " " << c.p.y << " " << c.p.z;
    }
    EXPECT_FALSE(SphereTouchesPolygonEdges({0, 0, 0}, kTriangle, 0, 100));
}

TEST(IntersectionGeometry, TriangleAndSphereCases) {
    EXPECT_TRUE(TriangleHitsSphere(kTriangle, {0, 3, 0.5f}, 3, 1));
    EXPECT_FALSE(TriangleHitsSphere(kTriangle, {0, 3, 1}, 3, 1));
    EXPECT_TRUE(TriangleHitsSphere(kTriangle, {0, -0.5f, 0.1f}, 3, 1));
}

TEST(IntersectionGeometry, BoxCases) {
    const Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1}, o{0, 0, 0};
    EXPECT_TRUE(TriangleHitsBox(o, x, y, z, {-5, -5, 1}, {5, -5, 1}, {0, 5, 1}));
    EXPECT_FALSE(TriangleHitsBox(o, x, y, z, {-5, -5, 1.01f}, {5, -5, 1.01f}, {0, 5, 1.01f}));
    // Turned 45 degrees about x, then 35 about y: its corners reach z 1.56,
    // and only the triangle's normal separates it from the plane z = 3.
    const float c45 = std::cos(0.785398f), s45 = std::sin(0.785398f);
    const float c35 = std::cos(0.610865f), s35 = std::sin(0.610865f);
    auto turn = [&](Vec3 v) {
        const Vec3 r{v.x, c45 * v.y - s45 * v.z, s45 * v.y + c45 * v.z};
        return Vec3{c35 * r.x + s35 * r.z, r.y, -s35 * r.x + c35 * r.z};
    };
    EXPECT_FALSE(TriangleHitsBox(o, turn(x), turn(y), turn(z), {-100, -100, 3}, {100, -100, 3}, {0, 100, 3}));
    EXPECT_TRUE(SphereHitsBox({2, 0, 0}, 1, 1, 1, 1));
    EXPECT_FALSE(SphereHitsBox({2, 0, 0}, 0.99f, 1, 1, 1));
}

TEST(IntersectionGeometry, RayAndPlaneCases) {
    const Vec3 around[3] = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
    EXPECT_FLOAT_EQ(RayTriangleDistance(around, {0, 0, 5}, {0, 0, 4}), 5);
    EXPECT_FLOAT_EQ(RayTriangleDistance(around, {0, 0, 4}, {0, 0, 5}), -4);
    EXPECT_EQ(RayTriangleDistance(around, {0, 0, 5}, {1, 0, 5}), 0);
    const Vec3 flat[3] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
    EXPECT_EQ(RayTriangleDistance(flat, {0, 0, 5}, {0, 0, 4}), 0);

    struct Side {
        float z;
        int result;
    };
    for (const Side c : {Side{5, 2}, Side{0.5f, 1}, Side{-5, 0}, Side{1, 0}}) {
        float distance = -99;
        EXPECT_EQ(SphereSideOfPlane({0, 0, c.z}, {0, 0, 1}, {0, 0, 0}, 1, distance), c.result) << c.z;
        EXPECT_EQ(distance, c.z);
    }
    const Vec3 parallel[2] = {{1, 2, 3}, {4, 2, 3}};
    Vec3 out;
    SegmentPlaneIntersection(out, {0, 1, 0}, parallel, 5);
    EXPECT_EQ(out.x, 1);
}

TEST(IntersectionGeometry, ConeCases) {
    const Vec3 axis{0, 0, 1}, apex{0, 0, 0};
    const float k = std::cos(30 * 0.017453292f);
    const Vec3 across[3] = {{-20, -20, 10}, {20, -20, 10}, {0, 20, 10}};
    const Vec3 behind[3] = {{-20, -20, -10}, {20, -20, -10}, {0, 20, -10}};
    // Corners outside the cone (radius 5.77 at z = 10); the edge y = 0.5 passes the axis.
    const Vec3 edge[3] = {{-30, 0.5f, 10}, {30, 0.5f, 10}, {0, 40, 10}};
    const Vec3 aside[3] = {{20, 0, 10}, {25, 0, 10}, {20, 5, 10}};
    EXPECT_TRUE(TriangleHitsCone(axis, apex, k, across));
    EXPECT_FALSE(TriangleHitsCone(axis, apex, k, behind));
    EXPECT_TRUE(TriangleHitsCone(axis, apex, k, edge));
    EXPECT_FALSE(TriangleHitsCone(axis, apex, k, aside));
    // Planes parallel to the axis, the first through the apex, the triangles
    // far from the cone.
    const Vec3 inPlane[3] = {{0, 20, 1}, {0, 25, 1}, {0, 20, 6}};
    const Vec3 parallel[3] = {{1, 20, 1}, {1, 25, 1}, {1, 20, 6}};
    EXPECT_FALSE(TriangleHitsCone(axis, apex, k, inPlane));
    EXPECT_FALSE(TriangleHitsCone(axis, apex, k, parallel));
    // The axis line crosses this triangle behind the apex, at z = -5; one
    // corner lies on the cone's side, outside it.
    const Vec3 backwards[3] = {{-20, -20, -10}, {20, -20, -10}, {0, 40, 5}};
    EXPECT_FALSE(TriangleHitsCone(axis, apex, k, backwards));
}

class RandomShapes {
public:
    explicit RandomShapes(unsigned seed) : random_(seed) {}
    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
    Vec3 Point(float extent) {
        return {Uniform(-extent, extent), Uniform(-extent, extent), Uniform(-extent, extent)};
    }
    void Triangle(Vec3* t, float extent) {
        for (int i = 0; i < 3; ++i) t[i] = Point(extent);
    }

private:
    std::mt19937 random_;
};

// The in-plane distance from the triangle within which the angle-sum test
// may count a point outside as inside: a hundredth of the longest edge.
double AngleSumBand(const Vec3* t) {
    double longest = 0;
    for (int i = 0; i < 3; ++i)
        longest = std::max(longest, Distance(CGAL::squared_distance(P(t[i]), P(t[(i + 1) % 3]))));
    return 0.01 * longest;
}

TEST(IntersectionGeometry, SpheresAgreeWithCgal) {
    RandomShapes random(1);
    int compared = 0, hits = 0;
    for (int i = 0; i < 3000; ++i) {
        Vec3 t[3];
        random.Triangle(t, 10);
        const Vec3 c = random.Point(12);
        const float r = random.Uniform(0.1f, 6);
        const double distance = Distance(CGAL::squared_distance(T(t), P(c)));
        if (std::fabs(distance - r) < 1e-3 * (1 + r)) continue;
        // Near an edge, outside it, a centre close to the plane: the angle-sum band.
        const Kernel::Plane_3 plane = T(t).supporting_plane();
        const Point projected = plane.projection(P(c));
        const double outside = Distance(CGAL::squared_distance(T(t), projected));
        if (outside > 0 && outside < AngleSumBand(t)) continue;
        const bool expected = distance < r;
        EXPECT_EQ(TriangleHitsSphere(t, c, 3, r), expected) << i;
        ++compared;
        hits += expected;
    }
    EXPECT_GT(compared, 2000);
    EXPECT_GT(hits, 150);
}

TEST(IntersectionGeometry, BoxesAgreeWithCgal) {
    RandomShapes random(2);
    int hits = 0, compared = 0;
    for (int i = 0; i < 3000; ++i) {
        Vec3 t[3];
        random.Triangle(t, 6);
        const float h[3] = {random.Uniform(0.2f, 3), random.Uniform(0.2f, 3), random.Uniform(0.2f, 3)};
        const Vec3 c = random.Point(4);
        // Axis-aligned boxes, so that CGAL's cuboid is the same box; the
        // answer must hold for the box grown and shrunk by a margin.
        auto cgal = [&](double margin) {
            const Kernel::Iso_cuboid_3 box(
                Point(c.x - h[0] - margin, c.y - h[1] - margin, c.z - h[2] - margin),
                Point(c.x + h[0] + margin, c.y + h[1] + margin, c.z + h[2] + margin));
            return CGAL::do_intersect(T(t), box);
        };
        const bool expected = cgal(0);
        if (cgal(1e-3) != expected || cgal(-1e-3) != expected) continue;
        EXPECT_EQ(TriangleHitsBox(c, {h[0], 0, 0}, {0, h[1], 0}, {0, 0, h[2]}, t[0], t[1], t[2]), expected)
            << i;
        // The same box and triangle turned together about z by 90 degrees.
        auto turn = [](Vec3 v) { return Vec3{-v.y, v.x, v.z}; };
        EXPECT_EQ(TriangleHitsBox(turn(c), {0, h[0], 0}, {-h[1], 0, 0}, {0, 0, h[2]}, turn(t[0]), turn(t[1]),
                                  turn(t[2])),
                  expected)
            << i;
        // Spheres at the triangle's first corner against the box at the origin.
        const Vec3 p{t[0].x, t[0].y, t[0].z};
        const float r2 = random.Uniform(0.01f, 9);
        const Kernel::Iso_cuboid_3 centred(Point(-h[0], -h[1], -h[2]), Point(h[0], h[1], h[2]));
        auto ball = [&](double grow) {
            return CGAL::do_intersect(Kernel::Sphere_3(P(p), r2 + grow), centred);
        };
        if (ball(1e-3) == ball(-1e-3)) {
            EXPECT_EQ(SphereHitsBox(p, r2, h[0], h[1], h[2]), ball(0)) << i;
        }
        ++compared;
        hits += expected;
    }
    EXPECT_GT(compared, 2000);
    EXPECT_GT(hits, 300);
}

TEST(IntersectionGeometry, RaysAndSegmentsAgreeWithCgal) {
    RandomShapes random(3);
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        Vec3 t[3];
        random.Triangle(t, 10);
        const Vec3 s[2] = {random.Point(15), random.Point(15)};
        const Kernel::Line_3 line(P(s[0]), P(s[1]));
        double nearestEdge = 1e9;
        for (int e = 0; e < 3; ++e) {
            nearestEdge = std::min(nearestEdge, Distance(CGAL::squared_distance(
                                                    line, Kernel::Segment_3(P(t[e]), P(t[(e + 1) % 3])))));
        }
        if (nearestEdge < 1e-2) continue;
        const bool crosses = CGAL::do_intersect(line, T(t));
        const float got = RayTriangleDistance(t, s[0], s[1]);
        if (crosses) {
            const auto hit = CGAL::intersection(line, T(t));
            const Point* x = boost::get<Point>(&*hit);
            ASSERT_NE(x, nullptr);
            const Vec3 d{s[1].x - s[0].x, s[1].y - s[0].y, s[1].z - s[0].z};
            const double along = CGAL::to_double((*x - P(s[0])) * Kernel::Vector_3(d.x, d.y, d.z)) /
                                 (double{d.x} * d.x + double{d.y} * d.y + double{d.z} * d.z);
            EXPECT_NEAR(got, along, 1e-3 * (1 + std::fabs(along))) << i;
            ++hits;
        } else {
            EXPECT_EQ(got, 0) << i;
        }
        // The segment against the triangle as a polygon, away from its plane
        // and its edges.
        const Kernel::Plane_3 plane = T(t).supporting_plane();
        const double scale = std::sqrt(CGAL::to_double(plane.orthogonal_vector().squared_length()));
        const double end0 =
            CGAL::to_double(plane.a() * s[0].x + plane.b() * s[0].y + plane.c() * s[0].z + plane.d());
        const double end1 =
            CGAL::to_double(plane.a() * s[1].x + plane.b() * s[1].y + plane.c() * s[1].z + plane.d());
        if (std::fabs(end0) / scale < 1e-2 || std::fabs(end1) / scale < 1e-2 || nearestEdge < AngleSumBand(t))
            continue;
        EXPECT_EQ(SegmentHitsPolygon(t, s, 3), CGAL::do_intersect(Kernel::Segment_3(P(s[0]), P(s[1])), T(t)))
            << i;
        // The crossing of the line with the plane.
        if (std::fabs(end0 - end1) / scale < 1) continue;
        const auto onPlane = CGAL::intersection(line, plane);
        const Point* x = boost::get<Point>(&*onPlane);
        ASSERT_NE(x, nullptr);
        const Vec3 n{static_cast<float>(CGAL::to_double(plane.a()) / scale),
                     static_cast<float>(CGAL::to_double(plane.b()) / scale),
                     static_cast<float>(CGAL::to_double(plane.c()) / scale)};
        Vec3 out;
        SegmentPlaneIntersection(out, n, s, static_cast<float>(CGAL::to_double(plane.d()) / scale));
        EXPECT_NEAR(out.x, CGAL::to_double(x->x()), 1e-2) << i;
        EXPECT_NEAR(out.z, CGAL::to_double(x->z()), 1e-2) << i;
    }
    EXPECT_GT(hits, 100);
}

// The cone's answer: its axis ray crosses the triangle (CGAL), or some point
// of an edge lies within the half-angle. Along an edge the angle to the axis
// has one minimum, found by ternary search in long double.
long double BestEdgeCosine(const Vec3& a, const Vec3& p, const Vec3& from, const Vec3& to) {
    auto cosine = [&](long double f) {
        const long double x = from.x + f * (to.x - from.x) - p.x, y = from.y + f * (to.y - from.y) - p.y,
                          z = from.z + f * (to.z - from.z) - p.z;
        return (a.x * x + a.y * y + a.z * z) / std::sqrt(x * x + y * y + z * z);
    };
    long double low = 0, high = 1;
    for (int i = 0; i < 200; ++i) {
        const long double m1 = low + (high - low) / 3, m2 = high - (high - low) / 3;
        if (cosine(m1) < cosine(m2)) {
            low = m1;
        } else {
            high = m2;
        }
    }
    return std::max({cosine(0), cosine(1), cosine((low + high) / 2)});
}

TEST(IntersectionGeometry, ConesAgreeWithCgal) {
    RandomShapes random(4);
    int hits = 0, compared = 0;
    for (int i = 0; i < 3000; ++i) {
        Vec3 t[3];
        random.Triangle(t, 10);
        const Vec3 p = random.Point(10);
        Vec3 a = random.Point(1);
        const float length = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
        if (length < 0.1f) continue;
        a = {a.x / length, a.y / length, a.z / length};
        const float k = std::cos(random.Uniform(0.1f, 1.2f));
        const bool axisHits = CGAL::do_intersect(Kernel::Ray_3(P(p), Kernel::Vector_3(a.x, a.y, a.z)), T(t));
        long double best = -1;
        for (int e = 0; e < 3; ++e) best = std::max(best, BestEdgeCosine(a, p, t[e], t[(e + 1) % 3]));
        const Kernel::Line_3 axis(P(p), Kernel::Vector_3(a.x, a.y, a.z));
        double nearestEdge = 1e9;
        for (int e = 0; e < 3; ++e) {
            nearestEdge = std::min(nearestEdge, Distance(CGAL::squared_distance(
                                                    axis, Kernel::Segment_3(P(t[e]), P(t[(e + 1) % 3])))));
        }
        if (std::fabs(best - k) < 1e-3 || nearestEdge < 1e-2) continue;
        const bool expected = axisHits || best >= k;
        EXPECT_EQ(TriangleHitsCone(a, p, k, t), expected) << i;
        ++compared;
        hits += expected;
    }
    EXPECT_GT(compared, 2000);
    EXPECT_GT(hits, 300);
}

}  // namespace
