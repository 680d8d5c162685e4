// A program on the real shell that runs a stencil shadow pass over a floor
// and a closed box and writes to "shadow.txt" what OpenGL holds:
//   stencil COMPARED MISMATCHED SHADOWED: the stencil counts read back with
//     glReadPixels(GL_STENCIL_INDEX) against a reference that asks, for the
//     floor point of every pixel (unprojected with GLU from the depth read
//     back), whether the box stands between it and the light;
//   volume STENCIL_BITS FACING SILHOUETTE COUNTED: what the pass worked with;
//   darkened SHADOWED_HALF LIT_FULL LIT: after the pass ended, shadowed floor
//     pixels at half their colour and lit ones untouched;
//   cull-after ENABLED MODE FRONT: the culling state the end of the pass leaves;
//   fog ..., light ...: fog and light state read back with glGetFogfv,
//     glGetLightfv and glIsEnabled.
// The shadowed frame is kept as "shadow.png".
#include <GL/gl.h>
#include <GL/glu.h>
#include <windows.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameEntry.h"
#include "gfx2d/EngineObjects.h"
#include "gfx2d/PresentFrame.h"
#include "runtime/CallableFunctions.h"
#include "scene3d/Corvane3D.h"
#include "scene3d/gl/MeshPartGl.h"
#include "tests/win32/support/ProgramImages.h"
#include "tests/win32/support/TestProgram.h"

namespace {

constexpr int kW = qvxtest::kTestScreenWidth, kH = qvxtest::kTestScreenHeight;
const float kLight[3] = {3, 10, 2};
const double kBoxLow[3] = {-1, 1, -1}, kBoxHigh[3] = {1, 3, 1};

// The 12 triangles of the box, clockwise seen from outside as the engine's
// meshes are: (A - B) x (C - B) points out.
void AddBox(Corvane3D& scene) {
    const float lo[3] = {-1, 1, -1}, hi[3] = {1, 3, 1};
    auto corner = [&](int k) {
        return std::vector<float>{(k & 1) ? hi[0] : lo[0], (k & 2) ? hi[1] : lo[1], (k & 4) ? hi[2] : lo[2]};
    };
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    scene.ClearObject(0, 0);
    for (const auto& f : faces) {
        for (int k : {f[0], f[2], f[1], f[0], f[3], f[2]}) {
            const std::vector<float> c = corner(k);
            scene.AddObjectVertex(c[0], c[1], c[2], 0, 0, 0x00FFFFFF);
        }
    }
    scene.EndObject();
}

// The segment from p to the light passes through the box (slab test).
bool Shadowed(const double* p) {
    double enter = 0, leave = 1;
    for (int a = 0; a < 3; ++a) {
        const double d = kLight[a] - p[a];
        if (std::fabs(d) < 1e-12) {
            if (p[a] < kBoxLow[a] || p[a] > kBoxHigh[a]) return false;
            continue;
        }
        double t0 = (kBoxLow[a] - p[a]) / d, t1 = (kBoxHigh[a] - p[a]) / d;
        if (t0 > t1) {
            const double t = t0;
            t0 = t1;
            t1 = t;
        }
        if (t0 > enter) enter = t0;
        if (t1 < leave) leave = t1;
    }
    return enter < leave;
}

// Near an edge of the shadow, where a pixel may go either way.
bool NearShadowEdge(const double* p) {
    int votes = 0;
    for (const double dx : {-0.06, 0.06}) {
        for (const double dz : {-0.06, 0.06}) {
            const double q[3] = {p[0] + dx, p[1], p[2] + dz};
            votes += Shadowed(q);
        }
    }
    return votes != 0 && votes != 4;
}

void DrawFloor() {
    glColor4f(0.8f, 0.8f, 0.8f, 1);
    glBegin(GL_QUADS);
    glVertex3f(-30, 0, -30);
    glVertex3f(-30, 0, 30);
    glVertex3f(30, 0, 30);
    glVertex3f(30, 0, -30);
    glEnd();
}

void ReportFogAndLights(Corvane3D& scene, std::ostringstream& out) {
    scene.SetFog(0x00FF8040, false, 0, 0);
    float start = 0, end = 0, colour[4] = {};
    GLint mode = 0;
    glGetFloatv(GL_FOG_START, &start);
    glGetFloatv(GL_FOG_END, &end);
    glGetFloatv(GL_FOG_COLOR, colour);
    glGetIntegerv(GL_FOG_MODE, &mode);
    out << "fog-linear " << int(glIsEnabled(GL_FOG)) << " " << mode << " " << start << " " << end << " "
        << colour[0] << " " << colour[1] << " " << colour[2] << " " << colour[3] << "\n";
    scene.SetFog(0x00000010, true, 0.25f, 9);
    float density = 0;
    glGetFloatv(GL_FOG_DENSITY, &density);
    glGetIntegerv(GL_FOG_MODE, &mode);
    out << "fog-exp " << mode << " " << density << "\n";
    scene.SetFog(-1, false, 1, 2);
    out << "fog-off " << int(glIsEnabled(GL_FOG)) << "\n";

    // Light 9 is light 1: a directional light along (0, -1, 0), with the camera's matrix.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    scene.SetLight(0, 0x00FFFFFF, 0, 0, 0, 0, 0, 0, 180, true);
    scene.SetLight(9, 0x000080FF, 0, 5, 0, 0, -2, 0, 180, true);
    float position[4] = {}, diffuse[4] = {}, cutoff = 0;
    glGetLightfv(GL_LIGHT1, GL_POSITION, position);
    glGetLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
    glGetLightfv(GL_LIGHT1, GL_SPOT_CUTOFF, &cutoff);
    out << "light-directional " << int(glIsEnabled(GL_LIGHT1)) << " " << position[0] << " " << position[1] << " "
        << position[2] << " " << position[3] << " " << diffuse[0] << " " << diffuse[1] << " " << diffuse[2] << " "
        << cutoff << "\n";
    glGetLightfv(GL_LIGHT0, GL_POSITION, position);
    out << "light-default " << position[0] << " " << position[1] << " " << position[2] << " " << position[3] << "\n";
    scene.SetLight(2, 0x00FFFFFF, 1, 2, 3, 0, 0, -4, 30, false);
    float direction[3] = {};
    glGetLightfv(GL_LIGHT2, GL_SPOT_DIRECTION, direction);
    glGetLightfv(GL_LIGHT2, GL_SPOT_CUTOFF, &cutoff);
    glGetLightfv(GL_LIGHT2, GL_POSITION, position);
    out << "light-spot " << cutoff << " " << direction[0] << " " << direction[1] << " " << direction[2] << " "
        << position[0] << " " << position[1] << " " << position[2] << " " << position[3] << "\n";
    scene.SetLight(1, 0, 0, 0, 0, 0, 0, 0, 0, false);
    out << "light-one-off " << int(glIsEnabled(GL_LIGHT1)) << " " << int(glIsEnabled(GL_LIGHTING)) << " "
        << int(scene.lightsMask) << "\n";
    scene.SetLight(0, 0, 0, 0, 0, 0, 0, 0, 0, false);
    scene.SetLight(2, 0, 0, 0, 0, 0, 0, 0, 0, false);
    out << "light-all-off " << int(glIsEnabled(GL_LIGHTING)) << " " << int(scene.lightsMask) << "\n";
}

}  // namespace

extern const RtCallableFunction ProgramFunctionTable[] = {{nullptr, nullptr}};

void SetProjectSettings() { qvxtest::SetTestScreen("Talvenor", 0); }

RtNumber GameMain() {
    Corvane3D& scene = *EngineScene;
    std::ostringstream out;
    AddBox(scene);

    scene.Begin3D(1, 100, 60);
    ReportFogAndLights(scene, out);
    scene.SetCamera(0, 9, 12, 0, 0, 0);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    DrawFloor();

    // The pass: the box draws only its volume into the stencil buffer.
    // The engine's meshes are clockwise: clockwise faces are the front faces.
    scene.SetCullMode(1);
    scene.SetLight(-3, 0, kLight[0], kLight[1], kLight[2], 0, 0, 0, 1, false);
    MeshObjectX& part = scene.objects[0].parts[0];
    BuildEdgeNeighbours(part);
    ComputeSilhouette(part, part.frames[0].triangles, kLight);
    scene.DrawShadowVolume(part, part.frames[0].triangles, kLight, true);

    std::vector<unsigned char> stencil(kW * kH);
    std::vector<float> depth(kW * kH);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kW, kH, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, stencil.data());
    glReadPixels(0, 0, kW, kH, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    GLdouble modelview[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);

    int compared = 0, mismatched = 0, shadowed = 0;
    std::vector<int> expected(kW * kH, -1);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const int k = y * kW + x;
            if (depth[k] >= 1.0f) continue;
            double p[3];
            gluUnProject(x + 0.5, y + 0.5, depth[k], modelview, projection, viewport, &p[0], &p[1], &p[2]);
            if (std::fabs(p[1]) > 0.01 || NearShadowEdge(p)) continue;  // the floor only, off the shadow's edge
            expected[k] = Shadowed(p) ? 1 : 0;
            ++compared;
            shadowed += expected[k];
            mismatched += stencil[k] != expected[k];
        }
    }
    out << "stencil " << compared << " " << mismatched << " " << shadowed << "\n";
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    int silhouette = 0, facing = 0, counted = 0;
    for (std::int32_t k = 0; k < part.shadowEdges.count; ++k) silhouette += part.shadowEdges[k].silhouette;
    for (std::int32_t k = 0; k < part.shadowFaceFlags.count; ++k) facing += part.shadowFaceFlags[k];
    for (unsigned char c : stencil) counted += c != 0;
    out << "volume " << bits << " " << facing << " " << silhouette << " " << counted << "\n";

    scene.SetShadowPass(0);
    GLint cullFace = 0, frontFace = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &cullFace);
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    out << "cull-after " << int(glIsEnabled(GL_CULL_FACE)) << " " << cullFace << " " << frontFace << "\n";
    std::vector<unsigned char> rgb(3 * kW * kH);
    glReadPixels(0, 0, kW, kH, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    int half = 0, full = 0, lit = 0;
    for (int k = 0; k < kW * kH; ++k) {
        if (expected[k] < 0) continue;
        const int red = rgb[3 * k];
        if (expected[k] == 1) half += std::abs(red - 102) <= 2;
        if (expected[k] == 0) {
            ++lit;
            full += std::abs(red - 204) <= 1;
        }
    }
    out << "darkened " << half << " " << full << " " << lit << "\n";
    qvxtest::WriteRgbPng(qvxtest::TempFile("shadow.png"), kW, kH, [&](int x, int y) {
        const unsigned char* p = &rgb[3 * ((kH - 1 - y) * kW + x)];
        return qvxtest::Rgb{p[0], p[1], p[2]};
    });

    qvxtest::WriteTempFile("shadow.txt", out.str());
    PresentFrame();
    EndProgram();
}
