// Collision queries of a box, a sphere, a cone or a ray against the
// triangles of one key frame of mesh parts.
//
// The query shape is brought into the parts' own space by the rigid inverse
// of the entity matrix (its rotation block transposed, its translation
// undone), so a scale of the entity is not undone. The box, sphere and ray
// queries record the first vertex index of the triangle that decided the
// answer in lastHit, -1 when none did; the cone query leaves it alone.
#pragma once

#include <cstdint>

#include "runtime/GrowArray.h"
#include "scene3d/IntersectionGeometry.h"

class MeshObjectX;

// The rigid inverse of the column-order matrix m.
void SetRigidInverse(float* out, const float* m);

struct PartQuery {
    const float* inverse;  // the rigid inverse of the entity matrix
    std::uint32_t frame;
    std::int32_t& lastHit;
};

// The box is c + s0 h0 + s1 h1 + s2 h2, every s in -1..1, in world space.
bool PartHitsBox(const MeshObjectX& part, const PartQuery& query, const Vec3& c, const Vec3& h0, const Vec3& h1,
                 const Vec3& h2);
bool PartHitsSphere(const MeshObjectX& part, const PartQuery& query, float radius, const Vec3& c);
// The signed distance along the normalised direction to the nearest triangle
// ahead, else to the nearest behind; 0 for none.
float RayDistanceToPart(const MeshObjectX& part, const PartQuery& query, const Vec3& origin,
                        const Vec3& direction);
bool PartHitsCone(const MeshObjectX& part, const PartQuery& query, const Vec3& apex, const Vec3& direction,
                  float halfAngleDegrees);

// The same over every part of an object, in order: the first part hit
// decides; the ray takes the best distance over all parts.
bool PartsHitBox(const GrowArray<MeshObjectX>& parts, const PartQuery& query, const Vec3& c, const Vec3& h0,
                 const Vec3& h1, const Vec3& h2);
bool PartsHitSphere(const GrowArray<MeshObjectX>& parts, const PartQuery& query, float radius, const Vec3& c);
float RayDistanceToParts(const GrowArray<MeshObjectX>& parts, const PartQuery& query, const Vec3& origin,
                         const Vec3& direction);
bool PartsHitCone(const GrowArray<MeshObjectX>& parts, const PartQuery& query, const Vec3& apex,
                  const Vec3& direction, float halfAngleDegrees);

// A sphere against the box -h..h of the entity's own space.
bool SphereHitsEntityBox(const float* inverse, const Vec3& c, float radius, float hx, float hy, float hz);
