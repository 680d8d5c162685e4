// The 3D commands that ask the scene: collision tests, the ray distance, the
// last hit and the projection between space and screen.
#include "gfx2d/EngineObjects.h"
#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/ProjectSettings.h"
#include "scene3d/Corvane3D.h"
#include "scene3d/ScreenProjection.h"
#include "scene3d/commands/Commands3D.h"
#include "scene3d/commands/Commands3DArguments.h"

namespace {

// Converts the commands' numbers, puts one question to the scene or the projection functions, and
// turns the answer into BASIC numbers. Boxes arrive with full sizes and are passed on as half
// sizes. In debug mode the object tests and the ray draw their shape after the answer is known,
// because its colour and width depend on it. A negative frame turns into a very large unsigned
// number, -1 into 4294967295.
std::uint32_t FrameArgument(RtNumber frame) { return static_cast<std::uint32_t>(IntegerArgument(frame)); }

bool DebugMode() { return ProjectSettings.debugMode != 0; }

// The debug colour and width of a tested shape: red and 5 wide on a hit.
constexpr std::int32_t kHitColour = 255;
// 65280 is 0x00FF00, green in the 0x00BBGGRR order.
constexpr std::int32_t kMissColour = 65280;
std::int16_t ShapeWidth(bool hit) { return hit ? 5 : 1; }

}  // namespace

RtInteger ObjectHitsSphere3D(RtNumber n, RtNumber frame, RtNumber radius, RtNumber x, RtNumber y, RtNumber z) {
    const Vec3 centre{FloatArgument(x), FloatArgument(y), FloatArgument(z)};
    const bool hit = EngineScene->ObjectHitsSphere(IntegerArgument(n), FrameArgument(frame), FloatArgument(radius),
                                                   centre.x, centre.y, centre.z);
    if (DebugMode()) {
        // Drawn from the same converted centre and radius as the test used, so the picture shows
        // exactly what was tested.
        EngineScene->DrawWireSphere(centre, FloatArgument(radius), hit ? kHitColour : kMissColour, ShapeWidth(hit));
    }
    return hit ? 1 : 0;
}

RtInteger ObjectHitsBox3D(RtNumber n, RtNumber frame, RtNumber x, RtNumber y, RtNumber z, RtNumber width,
                          RtNumber height, RtNumber depth) {
    const Vec3 centre{FloatArgument(x), FloatArgument(y), FloatArgument(z)};
    // Half edges along the axes: a width of 4 gives (2, 0, 0), and the box reaches from centre.x -
    // 2 to centre.x + 2.
    const Vec3 h0{FloatArgument(width) * 0.5f, 0, 0};
    const Vec3 h1{0, FloatArgument(height) * 0.5f, 0};
    const Vec3 h2{0, 0, FloatArgument(depth) * 0.5f};
    const bool hit = EngineScene->ObjectHitsBox(IntegerArgument(n), FrameArgument(frame), centre, h0, h1, h2);
    if (DebugMode()) EngineScene->DrawWireBox(centre, h0, h1, h2, hit ? kHitColour : kMissColour, ShapeWidth(hit));
    return hit ? 1 : 0;
}

RtNumber RayDistance3D(RtNumber n, RtNumber frame, RtNumber x, RtNumber y, RtNumber z, RtNumber dx, RtNumber dy,
                       RtNumber dz) {
    const Vec3 start{FloatArgument(x), FloatArgument(y), FloatArgument(z)};
    const Vec3 direction{FloatArgument(dx), FloatArgument(dy), FloatArgument(dz)};
    const float distance = EngineScene->RayDistanceToObject(IntegerArgument(n), FrameArgument(frame), start.x,
                                                            start.y, start.z, direction.x, direction.y, direction.z);
    if (DebugMode()) {
        // The line runs from the start along the given direction, as long as the direction is.
        const Vec3 end{start.x + direction.x, start.y + direction.y, start.z + direction.z};
        // Three outcomes instead of two: a distance of 0 is red and 1 wide, a positive one green
        // and 5 wide, a negative one yellow (65535 is 0x00FFFF) and 5 wide. Red therefore does not
        // mean a hit here, as it does for the tested shapes.
        const std::int32_t colour = distance == 0 ? 255 : (distance > 0 ? 65280 : 65535);
        EngineScene->DrawLine(start, end, colour, distance == 0 ? 1.0f : 5.0f);
    }
    return distance;
}

RtInteger SphereHitsEntityBox3D(RtNumber x, RtNumber y, RtNumber z, RtNumber radius, RtNumber width,
                                RtNumber height, RtNumber depth) {
    // Neither a slot nor a box centre is passed, so the box's place can come only from the scene's
    // own state. This test draws nothing here in debug mode.
    return EngineScene->SphereHitsEntityBox(FloatArgument(x), FloatArgument(y), FloatArgument(z),
                                            FloatArgument(radius), FloatArgument(width) * 0.5f,
                                            FloatArgument(height) * 0.5f, FloatArgument(depth) * 0.5f)
               ? 1
               : 0;
}

RtInteger LastHitTriangle3D() { return EngineScene->LastHitTriangle(); }

void WorldToScreen3D(RtNumber x, RtNumber y, RtNumber z, RtNumber& screenX, RtNumber& screenY, RtNumber& depth) {
    float sx, sy, d;
    // The results land in local floats first, and a failure returns before any out argument is
    // written.
    if (!WorldToScreen(FloatArgument(x), FloatArgument(y), FloatArgument(z), sx, sy, d)) return;
    screenX = sx;
    screenY = sy;
    depth = d;
}

void ScreenToWorld3D(RtNumber screenX, RtNumber screenY, RtNumber depth, RtNumber& x, RtNumber& y, RtNumber& z) {
    // Turns a row counted from the top into one counted from the bottom: with a height of 480, row
    // 0 becomes 479 and row 479 becomes 0.
    const float fromBottom = static_cast<float>(EngineDisplay->height - 1) - FloatArgument(screenY);
    float wx, wy, wz;
    // As in WorldToScreen3D, the caller's variables are touched only after success.
    if (!ScreenToWorld(FloatArgument(screenX), fromBottom, FloatArgument(depth), wx, wy, wz)) return;
    x = wx;
    y = wy;
    z = wz;
}
