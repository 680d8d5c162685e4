// The object collision queries over a key frame's triangle-vertex list.
#include "scene3d/CollisionQueries.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "scene3d/MeshObject.h"
#include "scene3d/Vec3Math.h"

namespace {

// Applies a column-order matrix to a point, with the translation in m[12] to m[14]. The bottom row
// is not read, so there is no perspective divide.
Vec3 Transform(const float* m, const Vec3& p) {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Position(const MeshVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }

// The frame's triangle vertices, or null when the frame has no triangle.
const MeshFrame* QueryFrame(const MeshObjectX& part, std::uint32_t frame) {
    // The unsigned comparison also turns away a negative frame number, which arrives here as a
    // very large one.
    if (frame >= static_cast<std::uint32_t>(part.frames.count)) return nullptr;
    const MeshFrame& f = part.frames[static_cast<std::int32_t>(frame)];
    return f.triangles.count > 2 ? &f : nullptr;
}

// Calls test(corners, j) for every whole triangle until it returns true.
template <typename Test>
bool AnyTriangle(const MeshFrame& frame, Test&& test) {
    // Leftover vertices that make no whole triangle are skipped: with 7 vertices only j = 0 and j
    // = 3 are tested.
    for (std::int32_t j = 0; j + 2 < frame.triangles.count; j += 3) {
        const Vec3 corners[3] = {Position(frame.triangles[j]), Position(frame.triangles[j + 1]),
                                 Position(frame.triangles[j + 2])};
        if (test(corners, j)) return true;
    }
    return false;
}

Vec3 Centre(const MeshFrame& frame) { return {frame.centre[0], frame.centre[1], frame.centre[2]}; }

// The nearest hit ahead, else the nearest behind.
struct RayChoice {
    float ahead = 0;
    std::int32_t aheadVertex = -1;
    float behind = 0;
    std::int32_t behindVertex = -1;

    // Keeps the smallest positive and the largest negative distance apart. Distances 5, -2, 3, -1
    // in turn leave ahead = 3 and behind = -1. On a tie the earlier triangle stays, and 0 is taken
    // by neither side.
    void Take(float t, std::int32_t vertex) {
        if (t > 0 && (aheadVertex < 0 || t < ahead)) {
            ahead = t;
            aheadVertex = vertex;
        } else if (t < 0 && (behindVertex < 0 || t > behind)) {
            behind = t;
            behindVertex = vertex;
        }
    }
    float Result(std::int32_t& vertex) const {
        // A hit ahead wins even over a closer one behind: 9 ahead and -1 behind give 9. With no
        // hit at all the vertex becomes -1 and the distance 0.
        if (aheadVertex >= 0) {
            vertex = aheadVertex;
            return ahead;
        }
        vertex = behindVertex;
        return behindVertex >= 0 ? behind : 0.0f;
    }
};

// The farthest a box corner lies from its centre: the largest of |+-h0 +- h1 + h2|.
float BoxCornerDistance(const Vec3& h0, const Vec3& h1, const Vec3& h2) {
    float farthest = 0;
    for (const float s0 : {1.0f, -1.0f}) {
        for (const float s1 : {1.0f, -1.0f}) {
            // Four corners are enough, since the other four are their mirror images through the
            // centre and lie equally far from it.
            const Vec3 corner = h0 * s0 + h1 * s1 + h2;
            farthest = std::max(farthest, std::sqrt(Dot(corner, corner)));
        }
    }
    return farthest;
}

// Whether a sphere can reach the single-sided cone from p along the unit
// axis a: the sphere's distance from the cone, with a little slack for
// rounding. Half-angles from 90 degrees on are never rejected.
bool SphereMayReachCone(const Vec3& a, const Vec3& p, float halfAngle, const Vec3& centre, float radius) {
    if (halfAngle >= 1.5707963f) return true;
    const Vec3 w = centre - p;
    const float along = Dot(a, w);
    const Vec3 across = w - a * along;
    const float off = std::sqrt(Dot(across, across));
    const float length = std::sqrt(Dot(w, w));
    const float c = std::cos(halfAngle), s = std::sin(halfAngle);
    float distance;
    // along * s / c is the cone's radius at the depth of the centre. At 45 degrees, along 2 and
    // off 1 is inside; along -3 and off 1 has the apex nearest, at about 3.16; along 0 and off 2
    // is about 1.41 from the cone's side.
    if (along >= 0 && off <= along * s / c) {
        distance = 0;  // the centre is inside the cone
    } else if (along * c + off * s <= 0) {
        distance = length;  // the apex is the nearest point
    } else {
        distance = off * c - along * s;
    }
    // The slack grows with the sizes involved, as rounding errors do: length 99 and radius 1 allow
    // 0.001.
    return distance <= radius + 1e-5f * (length + radius);
}

}  // namespace

void SetRigidInverse(float* out, const float* m) {
    // Built in a local array so that out may be the same matrix as m.
    float inverse[16] = {};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) inverse[4 * c + r] = m[4 * r + c];
    }
    for (int r = 0; r < 3; ++r) {
        // The translation is turned by the transposed rotation and negated; without a rotation, a
        // shift of (5, 0, 0) becomes (-5, 0, 0).
        inverse[12 + r] = -(inverse[r] * m[12] + inverse[4 + r] * m[13] + inverse[8 + r] * m[14]);
    }
    inverse[15] = 1;
    std::memcpy(out, inverse, sizeof inverse);
}

bool PartHitsBox(const MeshObjectX& part, const PartQuery& query, const Vec3& c, const Vec3& h0, const Vec3& h1,
                 const Vec3& h2) {
    // lastHit is a reference, so it can be written through the const query. It is reset before the
    // frame check, so a missing frame also reports no triangle.
    query.lastHit = -1;
    const MeshFrame* frame = QueryFrame(part, query.frame);
    if (frame == nullptr) return false;
    const Vec3 centre = Transform(query.inverse, c);
    // The half-axes are directions: subtracting the transformed centre cancels the translation and
    // leaves only the rotation.
    const Vec3 a0 = Transform(query.inverse, c + h0) - centre;
    const Vec3 a1 = Transform(query.inverse, c + h1) - centre;
    const Vec3 a2 = Transform(query.inverse, c + h2) - centre;
    const Vec3 apart = centre - Centre(*frame);
    const float reach = BoxCornerDistance(a0, a1, a2) + frame->radius;
    // Compares bounding spheres by squared distance, which spares a square root. The small factor
    // keeps rounding from rejecting shapes that just touch: with reach 3, a squared distance of 10
    // is rejected and 9 is not.
    if (Dot(apart, apart) > reach * reach * (1 + 1e-5f)) return false;
    return AnyTriangle(*frame, [&](const Vec3* t, std::int32_t j) {
        if (!TriangleHitsBox(centre, a0, a1, a2, t[0], t[1], t[2])) return false;
        // This is the first triangle hit in list order, not the nearest one.
        query.lastHit = j;
        return true;
    });
}

bool PartHitsSphere(const MeshObjectX& part, const PartQuery& query, float radius, const Vec3& c) {
    query.lastHit = -1;
    const MeshFrame* frame = QueryFrame(part, query.frame);
    if (frame == nullptr) return false;
    const Vec3 centre = Transform(query.inverse, c);
    const Vec3 apart = centre - Centre(*frame);
    const float reach = radius + frame->radius;
    if (reach * reach < Dot(apart, apart)) return false;
    const Vec3 first = centre - Position(frame->triangles[0]);
    // A first vertex within the sphere settles the answer before any triangle is tested, so
    // lastHit stays -1 in this case.
    if (radius * radius >= Dot(first, first)) return true;
    return AnyTriangle(*frame, [&](const Vec3* t, std::int32_t j) {
        if (!TriangleHitsSphere(t, centre, 3, radius)) return false;
        query.lastHit = j;
        return true;
    });
}

float RayDistanceToPart(const MeshObjectX& part, const PartQuery& query, const Vec3& origin,
                        const Vec3& direction) {
    query.lastHit = -1;
    const MeshFrame* frame = QueryFrame(part, query.frame);
    if (frame == nullptr) return 0;
    const Vec3 start = Transform(query.inverse, origin);
    // A second point one unit along the ray; normalising first keeps the length given for
    // direction out of the result.
    const Vec3 ahead = Transform(query.inverse, origin + Normalised(direction));
    RayChoice choice;
    AnyTriangle(*frame, [&](const Vec3* t, std::int32_t j) {
        const float distance = RayTriangleDistance(t, start, ahead);
        // 0 stands for a miss, so it must not reach the choice.
        if (distance != 0) choice.Take(distance, j);
        // Returning false each time makes AnyTriangle visit the whole list, which finding the
        // nearest hit needs.
        return false;
    });
    return choice.Result(query.lastHit);
}

bool PartHitsCone(const MeshObjectX& part, const PartQuery& query, const Vec3& apex, const Vec3& direction,
                  float halfAngleDegrees) {
    const MeshFrame* frame = QueryFrame(part, query.frame);
    if (frame == nullptr) return false;
    const float halfAngle = halfAngleDegrees * 0.017453292f;
    const Vec3 p = Transform(query.inverse, apex);
    const Vec3 axis = Transform(query.inverse, apex + Normalised(direction)) - p;
    // Rejects the whole frame by its bounding sphere before the triangles are tested one by one.
    if (!SphereMayReachCone(axis, p, halfAngle, Centre(*frame), frame->radius)) return false;
    const float cosine = std::cos(halfAngle);
    return AnyTriangle(*frame, [&](const Vec3* t, std::int32_t) { return TriangleHitsCone(axis, p, cosine, t); });
}

bool PartsHitBox(const GrowArray<MeshObjectX>& parts, const PartQuery& query, const Vec3& c, const Vec3& h0,
                 const Vec3& h1, const Vec3& h2) {
    for (std::int32_t k = 0; k < parts.count; ++k) {
        // After a hit, lastHit counts within the part that was hit; which part that was is not
        // reported.
        if (PartHitsBox(parts[k], query, c, h0, h1, h2)) return true;
    }
    return false;
}

bool PartsHitSphere(const GrowArray<MeshObjectX>& parts, const PartQuery& query, float radius, const Vec3& c) {
    for (std::int32_t k = 0; k < parts.count; ++k) {
        if (PartHitsSphere(parts[k], query, radius, c)) return true;
    }
    return false;
}

float RayDistanceToParts(const GrowArray<MeshObjectX>& parts, const PartQuery& query, const Vec3& origin,
                         const Vec3& direction) {
    RayChoice choice;
    for (std::int32_t k = 0; k < parts.count; ++k) {
        const float distance = RayDistanceToPart(parts[k], query, origin, direction);
        // The call above has just written this part's vertex to lastHit, so it has to be taken
        // before the next part overwrites it.
        if (distance != 0) choice.Take(distance, query.lastHit);
    }
    // Replaces what the last part left in lastHit with the vertex of the winning part, or with -1
    // when no part was hit.
    return choice.Result(query.lastHit);
}

bool PartsHitCone(const GrowArray<MeshObjectX>& parts, const PartQuery& query, const Vec3& apex,
                  const Vec3& direction, float halfAngleDegrees) {
    for (std::int32_t k = 0; k < parts.count; ++k) {
        if (PartHitsCone(parts[k], query, apex, direction, halfAngleDegrees)) return true;
    }
    return false;
}

bool SphereHitsEntityBox(const float* inverse, const Vec3& c, float radius, float hx, float hy, float hz) {
    // The box is centred on the origin of the entity's space, so only the sphere's centre is
    // moved. The radius is used as given, and passed squared.
    return SphereHitsBox(Transform(inverse, c), radius * radius, hx, hy, hz);
}
