// A program on the real shell that draws the scene's primitives in Mesa's
// feedback mode and writes what Mesa received to "primitives.txt".
//
// The view is an orthographic 320 x 240 box around the origin (z from -100
// to 100), so window coordinates map back to the primitives' own. A line per
// primitive: its name, the line segments, the chains of joined segments and
// how many of them close, the end points, the largest and smallest distance
// of an end point from the centre, and the smallest and largest x, y and z of
// the end points. A last line holds the state the primitives leave.
#include <GL/gl.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameEntry.h"
#include "gfx2d/EngineObjects.h"
#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/PresentFrame.h"
#include "runtime/CallableFunctions.h"
#include "scene3d/Corvane3D.h"
#include "tests/win32/support/TestProgram.h"

namespace {

struct Segments {
    int lines = 0;
    std::vector<Vec3> ends;  // two per line, one per point
};

bool Same(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

Segments Feedback(const std::function<void()>& draw) {
    std::vector<GLfloat> buffer(1 << 16);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);
    Segments s;
    for (GLint i = 0; i < used;) {
        const auto token = static_cast<GLint>(buffer[i++]);
        if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            ++s.lines;
            for (int v = 0; v < 2; ++v, i += 3) {
                s.ends.push_back({buffer[i] - 160, buffer[i + 1] - 120, (1 - 2 * buffer[i + 2]) * 100});
            }
        } else if (token == GL_POINT_TOKEN) {
            s.ends.push_back({buffer[i] - 160, buffer[i + 1] - 120, (1 - 2 * buffer[i + 2]) * 100});
            i += 3;
        } else {
            break;  // nothing else is drawn
        }
    }
    return s;
}

std::string Describe(const char* name, const Segments& s, const Vec3& centre) {
    // A chain goes on while a line starts where the one before it ended.
    int chains = 0, closed = 0, start = 0;
    for (int i = 0; i < s.lines; ++i) {
        if (i > 0 && Same(s.ends[2 * i], s.ends[2 * i - 1])) continue;
        if (i > 0 && Same(s.ends[2 * i - 1], s.ends[start])) ++closed;
        ++chains;
        start = 2 * i;
    }
    if (s.lines > 0 && Same(s.ends[2 * s.lines - 1], s.ends[start])) ++closed;
    float nearest = 1e9f, farthest = 0;
    Vec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
    for (const Vec3& p : s.ends) {
        const float d = std::sqrt((p.x - centre.x) * (p.x - centre.x) + (p.y - centre.y) * (p.y - centre.y) +
                                  (p.z - centre.z) * (p.z - centre.z));
        nearest = std::min(nearest, d);
        farthest = std::max(farthest, d);
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    std::ostringstream out;
    out << name << " " << s.lines << " " << chains << " " << closed << " " << s.ends.size() << " " << farthest
        << " " << nearest << " " << low.x << " " << high.x << " " << low.y << " " << high.y << " " << low.z
        << " " << high.z << "\n";
    return out.str();
}

}  // namespace

extern const RtCallableFunction ProgramFunctionTable[] = {{nullptr, nullptr}};

void SetProjectSettings() { qvxtest::SetTestScreen("Talvenor", 0); }

RtNumber GameMain() {
    glViewport(0, 0, 320, 240);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-160, 160, -120, 120, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    Corvane3D& scene = *EngineScene;
    std::fill(std::begin(scene.cameraMatrix), std::end(scene.cameraMatrix), 0.0f);
    for (int i = 0; i < 4; ++i) scene.cameraMatrix[5 * i] = 1;
    EngineDisplay->globalAlpha = 0.5f;

    std::string report;
    const Vec3 centre{10, -20, 5};
    report += Describe("sphere", Feedback([&] { scene.DrawWireSphere(centre, 50, 0x00FF00, 3); }), centre);
    report +=
        Describe("point-sphere", Feedback([&] { scene.DrawWireSphere(centre, 0, 0x00FF00, 1); }), centre);
    report += Describe("box", Feedback([&] {
                           scene.DrawWireBox({0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {0, 0, 3}, 255, 2);
                       }),
                       {0, 0, 0});
    // The axes stand at the world place whatever the modelview holds.
    glTranslatef(70, 0, 0);
    report += Describe("axes", Feedback([&] { scene.DrawAxes(1, 2, 3); }), {1, 2, 3});
    report += Describe("line", Feedback([&] { scene.DrawLine({1, 2, 3}, {4, 5, 6}, 0xFF, 3); }), {0, 0, 0});
    report += Describe("dot", Feedback([&] { scene.DrawDot({1, 2, 3}, 0xFF, 40); }), {0, 0, 0});

    GLfloat lineWidth = 0, pointSize = 0, colour[4] = {}, modelview[16] = {};
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    glGetFloatv(GL_POINT_SIZE, &pointSize);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    std::ostringstream state;
    state << "state " << lineWidth << " " << pointSize << " " << int(glIsEnabled(GL_BLEND)) << " "
          << int(glIsEnabled(GL_TEXTURE_2D)) << " " << int(glIsEnabled(GL_COLOR_MATERIAL)) << " "
          << int(glIsEnabled(GL_LINE_SMOOTH)) << " " << int(glIsEnabled(GL_POINT_SMOOTH)) << " " << colour[0]
          << " " << colour[1] << " " << colour[2] << " " << colour[3] << " " << modelview[12] << "\n";
    report += state.str();
    qvxtest::WriteTempFile("primitives.txt", report);
    PresentFrame();
    EndProgram();
}
