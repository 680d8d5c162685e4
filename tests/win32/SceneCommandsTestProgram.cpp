// A program on the real shell that drives a small 3D scene only through the
// 3D commands and writes to "commands.txt" what came of it:
//   centre R G B: the pixel at the screen's centre after a red quad was drawn;
//   corner R G B: a pixel the quad does not cover;
//   project X Y DEPTH: WorldToScreen3D of the quad's centre;
//   unproject X Y Z: ScreenToWorld3D of that position again;
//   behind A B C: the out arguments after projecting the eye point (unchanged).
#include <GL/gl.h>
#include <windows.h>

#include <sstream>
#include <string>

#include "game/GameEntry.h"
#include "gfx2d/PresentFrame.h"
#include "runtime/CallableFunctions.h"
#include "scene3d/commands/Commands3D.h"
#include "tests/win32/support/TestProgram.h"
#include "tests/win32/support/TestScreen.h"

namespace {

std::string PixelAt(int x, int yFromTop) {
    unsigned char rgb[3] = {};
    glReadPixels(x, qvxtest::kTestScreenHeight - 1 - yFromTop, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return std::to_string(rgb[0]) + " " + std::to_string(rgb[1]) + " " + std::to_string(rgb[2]);
}

}  // namespace

extern const RtCallableFunction ProgramFunctionTable[] = {{nullptr, nullptr}};

void SetProjectSettings() { qvxtest::SetTestScreen("Talvenor", 0); }

RtNumber GameMain() {
    std::ostringstream out;
    ClearObject3D(2);
    AddObjectVertex3D(-1, -1, 0, 0, 0, 255);
    AddObjectVertex3D(1, -1, 0, 0, 0, 255);
    AddObjectVertex3D(-1, 1, 0, 0, 0, 255);
    AddObjectVertex3D(1, 1, 0, 0, 0, 255);
    EndObject3D();

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Begin3DCommand(1, 100, 60);
    SetCamera3D(0, 0, 5, 0, 0, 0);
    PushEntity3D();
    RotateEntity3D(30, 0, 0, 1);
    DrawObject3D(2, 0);
    PopEntity3D();
    out << "centre " << PixelAt(160, 120) << "\n";
    out << "corner " << PixelAt(5, 5) << "\n";
    RtNumber x = -1, y = -1, depth = -1;
    WorldToScreen3D(0, 0, 0, x, y, depth);
    out << "project " << x << " " << y << " " << depth << "\n";
    RtNumber wx = -1, wy = -1, wz = -1;
    ScreenToWorld3D(x, y, depth, wx, wy, wz);
    out << "unproject " << wx << " " << wy << " " << wz << "\n";
    RtNumber a = 7, b = 8, c = 9;
    WorldToScreen3D(0, 0, 5, a, b, c);
    out << "behind " << a << " " << b << " " << c << "\n";
    End3D();

    qvxtest::WriteTempFile("commands.txt", out.str());
    PresentFrame();
    EndProgram();
}
