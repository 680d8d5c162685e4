// The 3D commands that ask the scene: collision tests, the ray distance, the
// last hit and the projection between space and screen.
#include "gfx2d/EngineObjects.h"
#include "gfx2d/OpenGLCorvane.h"
#include "scene3d/Commands3D.h"
#include "scene3d/Commands3DArguments.h"
#include "scene3d/Corvane3D.h"
#include "scene3d/ScreenProjection.h"

namespace {

// The number passes through a signed integer, so -1 becomes 4294967295, which the frame check of
// the part queries rejects as out of range.
std::uint32_t FrameArgument(RtNumber frame) { return static_cast<std::uint32_t>(IntegerArgument(frame)); }

}  // namespace

RtInteger ObjectHitsSphere3D(RtNumber n, RtNumber frame, RtNumber radius, RtNumber x, RtNumber y, RtNumber z) {
    return EngineScene->ObjectHitsSphere(IntegerArgument(n), FrameArgument(frame), FloatArgument(radius),
                                         FloatArgument(x), FloatArgument(y), FloatArgument(z))
               ? 1
               : 0;
}

RtInteger ObjectHitsBox3D(RtNumber n, RtNumber frame, RtNumber x, RtNumber y, RtNumber z, RtNumber width,
                          RtNumber height, RtNumber depth) {
    const Vec3 centre{FloatArgument(x), FloatArgument(y), FloatArgument(z)};
    // The command takes full sizes and the query half-axes: a width of 4 reaches 2 to each side of
    // x. The axes lie along the world's axes; the query turns them into the object's space.
    const Vec3 h0{FloatArgument(width) * 0.5f, 0, 0};
    const Vec3 h1{0, FloatArgument(height) * 0.5f, 0};
    const Vec3 h2{0, 0, FloatArgument(depth) * 0.5f};
    return EngineScene->ObjectHitsBox(IntegerArgument(n), FrameArgument(frame), centre, h0, h1, h2) ? 1 : 0;
}

RtNumber RayDistance3D(RtNumber n, RtNumber frame, RtNumber x, RtNumber y, RtNumber z, RtNumber dx, RtNumber dy,
                       RtNumber dz) {
    // The direction need not have unit length, since the part query normalises it.
    return EngineScene->RayDistanceToObject(IntegerArgument(n), FrameArgument(frame), FloatArgument(x),
                                            FloatArgument(y), FloatArgument(z), FloatArgument(dx), FloatArgument(dy),
                                            FloatArgument(dz));
}

RtInteger SphereHitsEntityBox3D(RtNumber x, RtNumber y, RtNumber z, RtNumber radius, RtNumber width,
                                RtNumber height, RtNumber depth) {
    // No box position is passed, because the box surrounds the current entity's origin; x, y and z
    // are the sphere's centre. A height of 6 spans -3 to 3.
    return EngineScene->SphereHitsEntityBox(FloatArgument(x), FloatArgument(y), FloatArgument(z),
                                            FloatArgument(radius), FloatArgument(width) * 0.5f,
                                            FloatArgument(height) * 0.5f, FloatArgument(depth) * 0.5f)
               ? 1
               : 0;
}

// Belongs to the latest box, sphere or ray query, so read it before making another; a cone query
// does not change it.
RtInteger LastHitTriangle3D() { return EngineScene->LastHitTriangle(); }

void WorldToScreen3D(RtNumber x, RtNumber y, RtNumber z, RtNumber& screenX, RtNumber& screenY, RtNumber& depth) {
    float sx, sy, d;
    // The results go to locals first, so a point that cannot be projected leaves the caller's
    // three variables as they were.
    if (!WorldToScreen(FloatArgument(x), FloatArgument(y), FloatArgument(z), sx, sy, d)) return;
    screenX = sx;
    screenY = sy;
    depth = d;
}

void ScreenToWorld3D(RtNumber screenX, RtNumber screenY, RtNumber depth, RtNumber& x, RtNumber& y, RtNumber& z) {
    // Turns a row counted from the top into one counted from the bottom: at height 480, row 0
    // becomes 479 and row 479 becomes 0.
    const float fromBottom = static_cast<float>(EngineDisplay->height - 1) - FloatArgument(screenY);
    float wx, wy, wz;
    // As in WorldToScreen3D, a failure leaves the caller's variables unchanged.
    if (!ScreenToWorld(FloatArgument(screenX), fromBottom, FloatArgument(depth), wx, wy, wz)) return;
    x = wx;
    y = wy;
    z = wz;
}
