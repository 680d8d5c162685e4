// The scene object's collision queries: the slot's parts against a shape
// brought into their space by the current entity.
#include "scene3d/CollisionQueries.h"
#include "scene3d/Corvane3D.h"

namespace {

// Tests shapes and rays against the parts of an object slot, or against one box, as placed by the
// current entity. The slot queries check the number, then build this struct, which composes the
// current entity entry and only then inverts its matrix; inverting first would miss a pending
// position, rotation or scale. The query is handed the inverse array before the constructor body
// fills it, so its contents count only once construction ends.
struct EntityQuery {
    float inverse[16];
    PartQuery query;
    EntityQuery(Corvane3D& scene, std::uint32_t frame) : query{inverse, frame, scene.lastHitVertex} {
        scene.ComposeEntityMatrix();
        SetRigidInverse(inverse, scene.EntityStack().Current().matrix);
    }
};

}  // namespace

bool Corvane3D::ObjectHitsBox(std::int32_t n, std::uint32_t frame, const Vec3& c, const Vec3& h0, const Vec3& h1,
                              const Vec3& h2) {
    // Checked first, so a bad number neither indexes objects nor composes the entity.
    if (!IsObjectSlotNumber(n)) return false;
    const EntityQuery q(*this, frame);
    return PartsHitBox(objects[n].parts, q.query, c, h0, h1, h2);
}

bool Corvane3D::ObjectHitsSphere(std::int32_t n, std::uint32_t frame, float radius, float x, float y, float z) {
    if (!IsObjectSlotNumber(n)) return false;
    const EntityQuery q(*this, frame);
    return PartsHitSphere(objects[n].parts, q.query, radius, {x, y, z});
}

float Corvane3D::RayDistanceToObject(std::int32_t n, std::uint32_t frame, float x, float y, float z, float dx,
                                     float dy, float dz) {
    if (!IsObjectSlotNumber(n)) return 0;
    const EntityQuery q(*this, frame);
    return RayDistanceToParts(objects[n].parts, q.query, {x, y, z}, {dx, dy, dz});
}

float Corvane3D::ObjectHitsCone(std::int32_t n, std::uint32_t frame, float x, float y, float z, float dx, float dy,
                                float dz, float halfAngleDegrees) {
    if (!IsObjectSlotNumber(n)) return 0;
    const EntityQuery q(*this, frame);
    // A bad slot number and a miss both come back as 0.
    return PartsHitCone(objects[n].parts, q.query, {x, y, z}, {dx, dy, dz}, halfAngleDegrees) ? 1.0f : 0.0f;
}

bool Corvane3D::SphereHitsEntityBox(float x, float y, float z, float radius, float hx, float hy, float hz) {
    ComposeEntityMatrix();
    float inverse[16];
    SetRigidInverse(inverse, EntityStack().Current().matrix);
    // The leading :: reaches the free function; the bare name would find this member, whose
    // parameters differ.
    return ::SphereHitsEntityBox(inverse, {x, y, z}, radius, hx, hy, hz);
}
