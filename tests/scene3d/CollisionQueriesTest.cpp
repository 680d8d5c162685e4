// The object collision queries: the cases worked out by hand, the true
// quick-rejection bounds, and random boxes, spheres, rays and cones against
// CGAL's AABB tree over the same triangles (Debian's libcgal-dev), away from
// the band where single precision may go either way.
#include "scene3d/CollisionQueries.h"

#include <CGAL/AABB_traits.h>
#include <CGAL/AABB_tree.h>
#include <CGAL/AABB_triangle_primitive.h>
#include <CGAL/Simple_cartesian.h>
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <random>
#include <vector>

#include "MeshTestSupport.h"
#include "scene3d/Matrix4.h"
#include "scene3d/MeshObject.h"

namespace {

using Kernel = CGAL::Simple_cartesian<double>;
using Triangle = Kernel::Triangle_3;
using Iterator = std::vector<Triangle>::const_iterator;
using Primitive = CGAL::AABB_triangle_primitive<Kernel, Iterator>;
using Tree = CGAL::AABB_tree<CGAL::AABB_traits<Kernel, Primitive>>;

// The translation sits in elements 12 to 14, which is where the tests below write to move an
// entity.
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A part of one frame of separate triangles, with its lists and sphere.
void FillPart(MeshObjectX& part, const std::vector<Vec3>& corners) {
    // Space is reserved before the count is raised, and the reference is taken only then, so it
    // points at storage that exists.
    ReserveMeshFrames(part.frames, 1);
    MeshFrame& frame = part.frames[part.frames.count++];
    // The marker opens a list in which each three corners make a triangle. It does not count in
    // the reported hit: the second triangle of a part is reported as 3, the index of its first
    // corner.
    frame.vertices.Append(qvxtest::Marker(MeshStartList));
    for (const Vec3& c : corners) frame.vertices.Append(qvxtest::Vertex(c.x, c.y, c.z));
    part.BuildTriangleLists();
    part.ComputeBoundingSpheres();
}

// Holds the inverse matrix and the hit result that a PartQuery refers to. Queries write their
// result back into lastHit here, so a Query has to outlive each PartQuery made from it.
struct Query {
    float inverse[16];
    // Starts at a value that is neither a corner index nor the -1 for no triangle, so a query that
    // leaves it alone can be noticed.
    std::int32_t lastHit = -7;
    // Shapes are given in world space and triangles in the part's own space; the inverse carries
    // the shape over to the triangles.
    explicit Query(const float* entity = kIdentity) { SetRigidInverse(inverse, entity); }
    PartQuery For(std::uint32_t frame = 0) { return {inverse, frame, lastHit}; }
};

// A triangle in the plane y = 0 around the origin, so a point above the origin has its height as
// its distance.
const std::vector<Vec3> kLarge = {{-10, 0, -10}, {10, 0, -10}, {0, 0, 10}};

TEST(CollisionQueries, SphereCases) {
    MeshObjectX part;
    // The small triangle comes first and lies 50 below, which makes its corner the frame's first
    // vertex and keeps it clear of spheres near the origin.
    FillPart(part, {{0, -50, 0}, {1, -50, 0}, {0, -49, 0}, kLarge[0], kLarge[1], kLarge[2]});
    Query q;
    // The centre is 0.5 above the large triangle and the radius is 1. That triangle's corners
    // start at index 3.
    EXPECT_TRUE(PartHitsSphere(part, q.For(), 1, {0, 0.5f, 0}));
    EXPECT_EQ(q.lastHit, 3);
    // Containing the frame's first vertex: a hit without a triangle.
    EXPECT_TRUE(PartHitsSphere(part, q.For(), 1, {0, -50, 0.5f}));
    EXPECT_EQ(q.lastHit, -1);
    EXPECT_FALSE(PartHitsSphere(part, q.For(1), 1, {0, 0.5f, 0}));  // frame 1 = the frame count

    float moved[16];
    std::copy(kIdentity, kIdentity + 16, moved);
    // Moves the entity 10 along x. A sphere at world x = 10 then lands above the middle of the
    // triangle, while one at 0 lands at -10, outside it.
    moved[12] = 10;
    Query m(moved);
    EXPECT_TRUE(PartHitsSphere(part, m.For(), 1, {10, 0.5f, 0}));
    EXPECT_FALSE(PartHitsSphere(part, m.For(), 1, {0, 0.5f, 0}));
}

TEST(CollisionQueries, RayCases) {
    MeshObjectX part;
    const float square = 3;
    FillPart(part, {{-square, -square, 3}, {square, -square, 3}, {0, square, 3},     // 3 ahead
                    {-square, -square, 7}, {square, -square, 7}, {0, square, 7},     // 7 ahead
                    {-square, -square, -2}, {square, -square, -2}, {0, square, -2}}); // 2 behind
    Query q;
    // The answer is a distance, not a multiple of the direction: a direction of length 5 still
    // gives 3. A hit ahead is preferred even though the triangle 2 behind is nearer.
    EXPECT_FLOAT_EQ(RayDistanceToPart(part, q.For(), {0, 0, 0}, {0, 0, 5}), 3);
    EXPECT_EQ(q.lastHit, 0);
    // From z = 8 nothing lies ahead, so the nearest triangle behind, at z = 7, is reported as a
    // negative distance.
    EXPECT_FLOAT_EQ(RayDistanceToPart(part, q.For(), {0, 0, 8}, {0, 0, 1}), -1);
    EXPECT_EQ(q.lastHit, 3);
    // The ray runs parallel to the triangles. A result of 0 means no hit, and lastHit is set to
    // -1.
    EXPECT_EQ(RayDistanceToPart(part, q.For(), {0, 0, 0}, {1, 0, 0}), 0);
    EXPECT_EQ(q.lastHit, -1);
    EXPECT_EQ(RayDistanceToPart(part, q.For(), {0, 0, 0}, {0, 0, 0}), 0);  // no direction

    MeshObjectX behind;
    FillPart(behind, {{-1, -1, -2}, {1, -1, -2}, {0, 1, -2}});
    EXPECT_FLOAT_EQ(RayDistanceToPart(behind, q.For(), {0, 0, 0}, {0, 0, 1}), -2);

    // Over two parts the nearer hit ahead wins, with its part's triangle.
    GrowArray<MeshObjectX> parts{1, 1};
    // The resize provides the storage and the count is set separately; both are needed before the
    // parts are filled.
    ResizeObjectParts(parts, 2);
    parts.count = 2;
    FillPart(parts[0], {{-1, -1, 5}, {1, -1, 5}, {0, 1, 5}});
    // The first triangle lies off the ray, so the hit at z = 4 has index 3. That index counts
    // within its own part, not across both.
    FillPart(parts[1], {{5, 5, 5}, {6, 5, 5}, {5, 6, 5}, {-1, -1, 4}, {1, -1, 4}, {0, 1, 4}});
    EXPECT_FLOAT_EQ(RayDistanceToParts(parts, q.For(), {0, 0, 0}, {0, 0, 2}), 4);
    EXPECT_EQ(q.lastHit, 3);
}

// The quick rejections pass every shape that really reaches the bounding
// sphere: a box whose corner meets a triangle beyond |h0 + h1 + h2|^2 + R^2,
// a wide cone that the squared sum of its radius and R would miss.
TEST(CollisionQueries, QuickRejectionsUseTheTrueBounds) {
    MeshObjectX part;
    // Three corners at distance 5 around the origin, 120 degrees apart, so the bounding sphere has
    // its centre at the origin and radius 5.
    FillPart(part, {{5, 0, 0}, {-2.5f, 4.330127f, 0}, {-2.5f, -4.330127f, 0}});
    ASSERT_NEAR(part.frames[0].radius, 5, 1e-4);
    Query q;
    // The box spans x from 4.9 to 12.9 and so contains the corner at x = 5. Its half diagonal is
    // about 6.93, so the true limit is 6.93 + 5 = 11.93. The sum of squares, 48 + 25 = 73, is
    // below 8.9 squared, 79.21, and would reject this hit.
    EXPECT_TRUE(PartHitsBox(part, q.For(), {8.9f, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 4}));
    EXPECT_EQ(q.lastHit, 0);
    // The box now starts at x = 5.1, just beyond the corner, yet it is still within the sphere
    // bound, so the triangle test itself has to find the miss.
    EXPECT_FALSE(PartHitsBox(part, q.For(), {9.1f, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 4}));
    // The half diagonal 1.73 and the radius 5 add up to less than 12, so the bounds alone rule
    // this box out.
    EXPECT_FALSE(PartHitsBox(part, q.For(), {0, 0, 12}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}));

    MeshObjectX cone;
    // Seen from the origin, the corner nearest to the +z axis, (10.5, 0.5, 5.33), is about 63.1
    // degrees off it. The angle is measured from the axis to the side of the cone, so 70 reaches
    // it and 55 does not.
    FillPart(cone, {{3, 0.5f, 1}, {10.5f, 0.5f, 5.330127f}, {10.5f, 0.5f, -3.330127f}});
    EXPECT_TRUE(PartHitsCone(cone, q.For(), {0, 0, 0}, {0, 0, 1}, 70));
    EXPECT_FALSE(PartHitsCone(cone, q.For(), {0, 0, 0}, {0, 0, 1}, 55));
    // Looking along -z, the nearest corner is (10.5, 0.5, -3.33), about 72.4 degrees off the axis
    // and just outside 70.
    EXPECT_FALSE(PartHitsCone(cone, q.For(), {0, 0, 0}, {0, 0, -1}, 70));
    EXPECT_EQ(q.lastHit, -1);  // the cone leaves the last box query's -1
}

TEST(CollisionQueries, EntityBoxTurnsWithTheEntity) {
    float entity[16];
    // An eighth of a turn about z. The box has half extents of 1, so its corner now points along x
    // and reaches 3 + 1.414 = 4.414.
    SetRotationMatrix(entity, 0.785398f, 0, 0, 1);
    entity[12] = 3;
    float inverse[16];
    SetRigidInverse(inverse, entity);
    EXPECT_TRUE(SphereHitsEntityBox(inverse, {3, 0, 0}, 0.1f, 1, 1, 1));
    // (3 + 1.3, 0) lies beyond the unturned box's x = 1 face but within the turned corner's reach.
    EXPECT_TRUE(SphereHitsEntityBox(inverse, {4.3f, 0, 0}, 0.1f, 1, 1, 1));
    // The sphere reaches down to x = 4.45, which is still past the corner at 4.414.
    EXPECT_FALSE(SphereHitsEntityBox(inverse, {4.5f, 0, 0}, 0.05f, 1, 1, 1));
}

// Random triangles, and an entity turned and moved, against CGAL over the
// triangles placed in world space.
class CollisionOracle : public ::testing::Test {
protected:
    // Builds the same triangles twice: in part space for the queries and in world space for the
    // tree. The fixed seed repeats the same scene on each run of a build.
    void SetUp() override {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> where(-12, 12), size(-2.5f, 2.5f);
        std::vector<Vec3> corners;
        for (int t = 0; t < 300; ++t) {
            // Braced initialisers are evaluated from left to right, so x, y and z take successive
            // draws in a fixed order.
            const Vec3 c{where(random), where(random), where(random)};
            for (int k = 0; k < 3; ++k) corners.push_back({c.x + size(random), c.y + size(random), c.z + size(random)});
        }
        FillPart(part, corners);
        // The axis (0.48, 0.6, 0.64) has length 1, so the matrix is a pure turn and its rigid
        // inverse is valid.
        SetRotationMatrix(entity, 0.6f, 0.48f, 0.6f, 0.64f);
        entity[12] = 4;
        entity[13] = -3;
        entity[14] = 2;
        // Triangles keep the order of the corners, so world[lastHit / 3] is the triangle that a
        // query reported.
        for (std::size_t k = 0; k < corners.size(); k += 3) {
            Kernel::Point_3 p[3];
            for (int i = 0; i < 3; ++i) p[i] = World(corners[k + i]);
            world.emplace_back(p[0], p[1], p[2]);
        }
        // The tree refers to the triangles through iterators into world, so world must be complete
        // by now and must not change afterwards.
        tree.insert(world.begin(), world.end());
        tree.accelerate_distance_queries();
    }
    // Places a point with the entity's matrix, in the single precision of the code under test.
    Kernel::Point_3 World(const Vec3& v) const {
        float out[4];
        TransformPoint(out, entity, v.x, v.y, v.z, 1);
        return {out[0], out[1], out[2]};
    }
    MeshObjectX part;
    float entity[16];
    std::vector<Triangle> world;
    Tree tree;
};

TEST_F(CollisionOracle, SpheresAgreeWithTheDistanceToTheTriangles) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> where(-16, 16), radius(0.2f, 3);
    Query q(entity);
    int hits = 0, checked = 0;
    for (int i = 0; i < 600; ++i) {
        const Vec3 c{where(random), where(random), where(random)};
        const float r = radius(random);
        const double distance = std::sqrt(tree.squared_distance({c.x, c.y, c.z}));
        // Within 1e-3 of touching, rounding may decide either way, so such spheres are left out of
        // the comparison.
        if (std::fabs(distance - r) < 1e-3) continue;
        ++checked;
        const bool expected = distance < r;
        hits += expected;
        EXPECT_EQ(PartHitsSphere(part, q.For(), r, c), expected) << i;
        // A hit by containing the frame's first vertex reports -1, which names no triangle to
        // check.
        if (expected && q.lastHit >= 0) {
            // The reported triangle must be within reach of the sphere, but it need not be the
            // nearest one.
            EXPECT_LT(CGAL::squared_distance(world[q.lastHit / 3], Kernel::Point_3(c.x, c.y, c.z)), r * r + 1e-3);
        }
    }
    // Both outcomes must occur often, or a query that gave one constant answer could pass
    // unnoticed.
    EXPECT_GT(hits, 60);
    EXPECT_GT(checked - hits, 60);
}

TEST_F(CollisionOracle, BoxesAgreeWithCgalsBoxQuery) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> where(-16, 16), half(0.2f, 3);
    Query q(entity);
    int hits = 0;
    for (int i = 0; i < 600; ++i) {
        const Vec3 c{where(random), where(random), where(random)};
        const Vec3 h{half(random), half(random), half(random)};
        const Kernel::Iso_cuboid_3 box({c.x - h.x, c.y - h.y, c.z - h.z}, {c.x + h.x, c.y + h.y, c.z + h.z});
        // The box shrunk and the box grown by 1e-3 on each side. Where they disagree, the real box
        // only grazes a triangle and is skipped. With half extents of at least 0.2, the shrunk box
        // cannot turn inside out.
        const Kernel::Iso_cuboid_3 inner({c.x - h.x + 1e-3, c.y - h.y + 1e-3, c.z - h.z + 1e-3},
                                         {c.x + h.x - 1e-3, c.y + h.y - 1e-3, c.z + h.z - 1e-3});
        const Kernel::Iso_cuboid_3 outer({c.x - h.x - 1e-3, c.y - h.y - 1e-3, c.z - h.z - 1e-3},
                                         {c.x + h.x + 1e-3, c.y + h.y + 1e-3, c.z + h.z + 1e-3});
        if (tree.do_intersect(inner) != tree.do_intersect(outer)) continue;
        const bool expected = tree.do_intersect(box);
        hits += expected;
        // The three vectors are the half edges in world space. They lie along the axes to suit
        // CGAL's cuboid, but the turned entity makes them oblique in the part's space.
        EXPECT_EQ(PartHitsBox(part, q.For(), c, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, h.z}), expected) << i;
        if (expected) {
            EXPECT_TRUE(CGAL::do_intersect(world[q.lastHit / 3], box));
        }
    }
    EXPECT_GT(hits, 60);
}

TEST_F(CollisionOracle, RaysAgreeWithCgalsFirstIntersection) {
    std::mt19937 random(9);
    std::uniform_real_distribution<float> where(-16, 16), unit(-1, 1);
    Query q(entity);
    int ahead = 0, behind = 0;
    for (int i = 0; i < 400; ++i) {
        const Vec3 o{where(random), where(random), where(random)};
        Vec3 d{unit(random), unit(random), unit(random)};
        const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // A very short vector gives a poorly defined direction, so it is not used.
        if (length < 0.1) continue;
        const Kernel::Point_3 origin(o.x, o.y, o.z);
        // CGAL gets a unit vector while the query below gets d at its own length, so the
        // comparison also shows that length does not scale the result.
        const Kernel::Vector_3 along(d.x / length, d.y / length, d.z / length);
        // CGAL's nearest crossing ahead, else behind, as a signed distance.
        double expected = 0;
        // Ahead is tried first and a hit there ends the loop, so a crossing behind counts only
        // when nothing lies ahead.
        for (const double sign : {1.0, -1.0}) {
            const auto hit = tree.first_intersection(Kernel::Ray_3(origin, along * sign));
            if (!hit) continue;
            const auto* point = boost::get<Kernel::Point_3>(&hit->first);
            // A ray lying in a triangle's plane meets it in a segment rather than a point, which
            // gives no single distance to compare.
            if (point == nullptr) continue;
            expected = sign * std::sqrt(CGAL::squared_distance(origin, *point));
            break;
        }
        const float actual = RayDistanceToPart(part, q.For(), o, d);
        // The tolerance grows with the distance: 0.002 for a miss, 0.022 at a distance of 10.
        EXPECT_NEAR(actual, expected, 2e-3 * (1 + std::fabs(expected))) << i;
        if (expected != 0 && q.lastHit >= 0) {
            // The distance is signed, so this also reaches the right point for a hit behind the
            // origin.
            const Kernel::Point_3 at = origin + along * actual;
            EXPECT_LT(CGAL::squared_distance(world[q.lastHit / 3], at), 1e-4);
        }
        ahead += expected > 0;
        behind += expected < 0;
    }
    EXPECT_GT(ahead, 40);
    // Hits behind are rarer, because they count only for rays that have nothing ahead.
    EXPECT_GT(behind, 20);
}

// A cone reaches the mesh when a ray from its apex inside it does: rays
// sampled in a slightly narrower cone that hit require a hit, and a hit
// requires a sampled ray of a slightly wider cone to hit.
TEST_F(CollisionOracle, ConesAgreeWithRaysSampledInsideThem) {
    std::mt19937 random(13);
    std::uniform_real_distribution<float> where(-16, 16), unit(-1, 1), angle(3, 25);
    Query q(entity);
    // Casts a fan of rays from the apex, out to the given angle from the axis, and reports whether
    // one meets a triangle. It can miss a triangle that slips between the rays, hence the margins
    // on the angle below.
    auto sampledHit = [&](const Kernel::Point_3& apex, const Kernel::Vector_3& axis, double degrees) {
        // The helper must not be nearly parallel to the axis, or the cross product would vanish:
        // an axis of (1, 0, 0) takes the y direction instead.
        const Kernel::Vector_3 helper = std::fabs(axis.x()) < 0.9 ? Kernel::Vector_3(1, 0, 0) : Kernel::Vector_3(0, 1, 0);
        Kernel::Vector_3 u = CGAL::cross_product(axis, helper);
        u = u / std::sqrt(u.squared_length());
        // Needs no scaling, since axis and u are perpendicular unit vectors.
        const Kernel::Vector_3 v = CGAL::cross_product(axis, u);
        const double limit = degrees * M_PI / 180;
        for (int ring = 0; ring <= 24; ++ring) {
            const double a = limit * ring / 24;
            // Ring 0 is the axis itself, a single ray. Ring n has 8n rays, which keeps the spacing
            // about even: 192 on the outermost ring and 2401 in all.
            const int spokes = ring == 0 ? 1 : 8 * ring;
            for (int s = 0; s < spokes; ++s) {
                const double b = 2 * M_PI * s / spokes;
                // Tilts the axis by a, towards the direction that b selects around it.
                const Kernel::Vector_3 d = axis * std::cos(a) + (u * std::cos(b) + v * std::sin(b)) * std::sin(a);
                if (tree.do_intersect(Kernel::Ray_3(apex, d))) return true;
            }
        }
        return false;
    };
    int hits = 0, misses = 0;
    for (int i = 0; i < 100; ++i) {
        const Vec3 p{where(random), where(random), where(random)};
        Vec3 d{unit(random), unit(random), unit(random)};
        const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        if (length < 0.1) continue;
        const float degrees = angle(random);
        const Kernel::Vector_3 axis(d.x / length, d.y / length, d.z / length);
        const Kernel::Point_3 apex(p.x, p.y, p.z);
        const bool hit = PartHitsCone(part, q.For(), p, d, degrees);
        // For a cone of 20 degrees the rays stay within 19.4, so one that hits is well inside and
        // the query must hit too.
        if (sampledHit(apex, axis, degrees * 0.97)) {
            EXPECT_TRUE(hit) << i;
        }
        if (hit) {
            // The wider fan reaches 20.8 degrees for a cone of 20. The fixed 0.2 matters for
            // narrow cones, where 3 percent is almost nothing.
            EXPECT_TRUE(sampledHit(apex, axis, degrees * 1.03 + 0.2)) << i;
        }
        hits += hit;
        misses += !hit;
    }
    EXPECT_GT(hits, 20);
    EXPECT_GT(misses, 20);
}

}  // namespace
