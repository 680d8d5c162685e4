// A program on the real shell that draws a six-frame mesh through the scene
// object in Mesa's feedback mode and the triangles it should give straight
// through OpenGL, and writes to "draw.txt" per case: its name, the
// polygons of each side and the largest difference of a window coordinate.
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

// Frame k of the mesh: two triangles that grow and turn with k.
void Corners(int k, std::vector<MeshVertex>& out) {
    // GameMain hands the same vector in for each frame, so without the clear every later frame
    // would also carry the corners of the ones before it.
    out.clear();
    // Each k gives another shape, so a wrongly chosen frame shows up as a coordinate difference: k
    // = 2 gives s = 1.6 and t = 0.4, k = 5 gives s = 2.5 and t = 1.
    const float s = 1 + 0.3f * k, t = 0.2f * k;
    const float points[6][3] = {{-s, -1, t}, {s, -1, 0}, {0, s, -t}, {-s, 1, 0}, {s, 1, t}, {0, 2 + s, 0}};
    for (const auto& p : points) {
        MeshVertex v{};
        v.position[0] = p[0];
        v.position[1] = p[1];
        v.position[2] = p[2];
        SetVertexColour(v, 0x00FFFFFF);
        out.push_back(v);
    }
}

// Returns the values GL writes in place of pixels while draw runs. The buffer has to be set before
// feedback mode is entered, and switching back to GL_RENDER yields the number of values written.
// That number is negative when the buffer overflowed, which the max turns into an empty result.
std::vector<GLfloat> Feedback(const std::function<void()>& draw) {
    std::vector<GLfloat> buffer(1 << 14);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    buffer.resize(static_cast<std::size_t>(std::max(glRenderMode(GL_RENDER), 0)));
    return buffer;
}

// Walks the stream by its own lengths: a token, a corner count n, then n corners of three floats,
// so an unclipped triangle takes 2 + 3 * 3 = 11 values. A triangle that clipping gives more
// corners still counts as one polygon. Counting stops at the first token of another kind.
int Polygons(const std::vector<GLfloat>& tokens) {
    int polygons = 0;
    for (std::size_t i = 0; i < tokens.size();) {
        if (static_cast<GLint>(tokens[i]) != GL_POLYGON_TOKEN) break;
        const auto n = static_cast<std::size_t>(tokens[i + 1]);
        ++polygons;
        i += 2 + 3 * n;
    }
    return polygons;
}

std::string Compare(const char* name, const std::vector<GLfloat>& ours, const std::vector<GLfloat>& direct) {
    // Streams of unequal length start at 1e9, far above the test's limit of 0.01, so a missing
    // polygon cannot hide behind a matching common part. Two empty streams give 0.
    float worst = ours.size() == direct.size() ? 0.0f : 1e9f;
    for (std::size_t i = 0; i < std::min(ours.size(), direct.size()); ++i) {
        worst = std::max(worst, std::fabs(ours[i] - direct[i]));
    }
    std::ostringstream out;
    out << name << " " << Polygons(ours) << " " << Polygons(direct) << " " << worst << "\n";
    return out.str();
}

}  // namespace

extern const RtCallableFunction ProgramFunctionTable[] = {{nullptr, nullptr}};

void SetProjectSettings() { qvxtest::SetTestScreen("Talvenor", 0); }

RtNumber GameMain() {
    Corvane3D& scene = *EngineScene;
    MeshObjectX mesh;
    std::vector<MeshVertex> corners;
    for (int k = 0; k < 6; ++k) {
        // Room for k + 1 frames is asked for before slot k is taken, and the reference to the
        // frame is fetched only after that.
        ReserveMeshFrames(mesh.frames, k + 1);
        MeshFrame& frame = mesh.frames[mesh.frames.count++];
        Corners(k, corners);
        for (const MeshVertex& v : corners) frame.vertices.Append(v);
    }
    mesh.BuildPalette();
    mesh.WriteDddFile(qvxtest::TempFile("six.ddd").c_str());
    std::string report = std::string("loaded ") +
                         (scene.LoadObject(qvxtest::TempFile("six.ddd").c_str(), 5) ? "1" : "0") + "\n";

    scene.Begin3D(1, 100, 60);
    scene.SetCamera(0, 0, 10, 0, 0, 0);
    scene.EntityStack().SetPosition(0.5f, -0.25f, 0);
    scene.EntityStack().AddRotation(30, 0, 1, 0);
    // The same triangles straight through GL: frames a and b blended by w.
    auto direct = [&](int a, int b, float w) {
        // The entity matrix comes from the scene here too, so a difference points to the mesh
        // drawing rather than the placement. The push and pop keep it out of the next case.
        return Feedback([&] {
            glPushMatrix();
            scene.ApplyEntityMatrix();
            std::vector<MeshVertex> fa, fb;
            Corners(a, fa);
            Corners(b, fb);
            glBegin(GL_TRIANGLES);
            for (std::size_t i = 0; i < fa.size(); ++i) {
                // The weight w belongs to frame a: w = 0 draws b alone, and with a equal to b it
                // hardly matters.
                glVertex3f(fa[i].position[0] * w + fb[i].position[0] * (1 - w),
                           fa[i].position[1] * w + fb[i].position[1] * (1 - w),
                           fa[i].position[2] * w + fb[i].position[2] * (1 - w));
            }
            glEnd();
            glPopMatrix();
        });
    };
    auto ours = [&](int a, int b, float w, bool positional) {
        return Feedback([&] { scene.DrawObject(5, a, b, w, positional); });
    };
    report += Compare("frame2", ours(2, 2, 0, false), direct(2, 2, 0));
    // The frames are swapped on the direct side because DrawObject's weight is expected to belong
    // to its second frame: 0.25 of frame 5 and 0.75 of frame 2.
    report += Compare("blend", ours(2, 5, 0.25f, false), direct(5, 2, 0.25f));
    // Here 0.5 is a place on the way from frame 0 to 5, that is 2.5, so frames 2 and 3 count half
    // each.
    report += Compare("positional", ours(0, 5, 0.5f, true), direct(2, 3, 0.5f));
    // Frame 9 lies past the last index, 5, and is expected to draw as frame 5.
    report += Compare("clamped", ours(9, 9, 0, false), direct(5, 5, 0));
    scene.SetTextureOffset(0.5f, 0);
    // GL_3D feedback holds window coordinates only, so this shows that a texture offset leaves the
    // corners in place.
    report += Compare("offset", ours(1, 1, 0, false), direct(1, 1, 0));
    scene.SetTextureOffset(0, 0);
    // Far behind the camera: culled by the bounding sphere.
    scene.EntityStack().SetPosition(0, 0, 40);
    // The camera stands at z = 10 and looks at the origin, so an entity at z = 40 is 30 units
    // behind it.
    report += Compare("behind", ours(0, 0, 0, false), direct(0, 0, 0));
    // The other side is an empty stream, so any output at all would raise the difference to 1e9.
    report += Compare("outside", Feedback([&] { scene.DrawObject(4096, 0, 0, 0, false); }), {});
    qvxtest::WriteTempFile("draw.txt", report);
    PresentFrame();
    EndProgram();
}
