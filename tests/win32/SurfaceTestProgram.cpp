// A program on the real shell that draws into an off-screen surface, draws its sprite and writes what it saw.
//
// It runs in whichever mode the driver gives: framebuffer objects, or copy
// mode when the driver offers no GL_EXT_framebuffer_object entry points. It
// writes the records and outcomes to "surfaces.txt", what it read back while
// the surface was current to "reads.txt" and back-buffer dumps (320 x 240
// RGB, bottom row first) that SurfaceTest.cpp checks.
#include <windows.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <sstream>
#include <string>

#include "game/GameEntry.h"
#include "gfx2d/DrawCommands.h"
#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/PresentFrame.h"
#include "gfx2d/SpriteCommands.h"
#include "gfx2d/SurfaceCommands.h"
#include "runtime/CallableFunctions.h"
#include "runtime/RuntimeError.h"
#include "tests/win32/SurfacePictures.h"
#include "tests/win32/support/ProgramImages.h"
#include "tests/win32/support/TestProgram.h"
#include "win32/GlExtensions.h"

namespace {

using namespace surfacetest;

std::ostringstream Record;
std::ostringstream Reads;

// "current <n> framebuffer <0 or 1>": where drawing goes now, 1 for a
// framebuffer object.
std::string Target() {
    GLint binding = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &binding);
    return "current " + std::to_string(EngineDisplay->currentSurface) + " framebuffer " +
           std::to_string(binding != 0);
}

std::string SlotText(int sprite) {
    const SpriteSlot& slot = EngineDisplay->sprites[sprite];
    std::ostringstream text;
    text << slot.imageWidth << "x" << slot.imageHeight << " " << slot.textureWidth << "x" << slot.textureHeight
         << " " << slot.uExtent << " " << slot.vExtent;
    return text.str();
}

std::string SurfaceText(int n) {
    const OffscreenSurface& surface = EngineDisplay->surfaces[n];
    return std::to_string(surface.width) + "x" + std::to_string(surface.height) + " sprite " +
           std::to_string(surface.spriteSlot);
}

void DrawScreenBefore() {
    EngineDisplay->ClearToColour(kScreenColour);
    for (int column = 0; column * kStripeWidth < kStripesRight; ++column) {
        const Rgb c = Stripe(column);
        FillRectangle(column * kStripeWidth, 0, kStripeWidth, kStripesBottom, c.r | c.g << 8 | c.b << 16);
    }
}

// The surface drawn into over the striped screen, then its sprite on its own.
void DrawIntoSurface() {
    CreateOffscreenSurface(kSurface, kSurfaceSprite, kSurfaceWidth, kSurfaceHeight);
    Record << "created " << SlotText(kSurfaceSprite) << " fbo " << SurfaceText(kSurface) << "\n";
    DrawScreenBefore();
    UseOffscreenSurface(kSurface);
    Record << "using " << Target() << "\n";
    for (const Box& box : kBoxes)
        FillRectangle(box.left, box.top, box.width, box.height, static_cast<int>(box.colour));
    for (const ReadPoint& point : kReadPoints)
        Reads << "read " << point.x << " " << point.y << " " << EngineDisplay->ReadPixel(point.x, point.y)
              << "\n";
    UseOffscreenSurface(-1);
    Record << "ended " << Target() << " " << SlotText(kSurfaceSprite) << "\n";
    qvxtest::DumpBackBuffer("ended.rgb");
    EngineDisplay->ClearToColour(kSpriteScreenColour);
    EngineDisplay->SetSmoothing(0);
    DrawSpriteAt(kSurfaceSprite, kSpriteLeft, kSpriteTop);
    qvxtest::DumpBackBuffer("drawn.rgb");
}

// The key colour as the surface stores it. The probe puts the pixel back
// without its alpha, so it comes after the surface's sprite was drawn.
void ProbeKeyColourOnSurface() {
    UseOffscreenSurface(kSurface);
    Reads << "probe " << EngineDisplay->ProbeKeyColour() << "\n";
    UseOffscreenSurface(-1);
}

// Surface 40 and the frame end both leave drawing on the screen.
void EndingsAndOddNumbers() {
    UseOffscreenSurface(kSurface);
    const int above = EngineDisplay->UseOffscreenSurface(40);
    Record << "use 40 " << above << " " << Target() << "\n";
    UseOffscreenSurface(kSurface);
    PresentFrame();
    Record << "frame end " << Target() << "\n";
    UseOffscreenSurface(kSurface);
    CreateOffscreenSurface(kSurface, kSurfaceSprite, kSurfaceWidth, kSurfaceHeight);
    Record << "recreated " << Target() << "\n";

    const int uncreated = EngineDisplay->UseOffscreenSurface(5);
    Record << "uncreated " << uncreated << " current " << EngineDisplay->currentSurface << " "
           << SurfaceText(5) << "\n";
    UseOffscreenSurface(-1);

    CreateOffscreenSurface(32, 11, 10, 10);
    CreateOffscreenSurface(-1, 11, 10, 10);
    CreateOffscreenSurface(1, 11, 0, 10);
    CreateOffscreenSurface(1, 11, 10, -4);
    CreateOffscreenSurface(1, 70000, 10, 10);
    CreateOffscreenSurface(1, -3, 10, 10);
    Record << "outside " << SlotText(11) << " " << SurfaceText(1) << "\n";

    CreateOffscreenSurface(2, 12, 5, 3);
    Record << "small " << SlotText(12) << "\n";
}

}  // namespace

extern const RtCallableFunction ProgramFunctionTable[] = {{nullptr, nullptr}};

// Debug mode keeps the program from pausing while another test's window has the focus.
void SetProjectSettings() { qvxtest::SetTestScreen("Talvenor", 1); }

RtNumber GameMain() {
    Record << "entry points " << (GlExt.GenFramebuffersEXT != nullptr) << "\n";
    DrawIntoSurface();
    ProbeKeyColourOnSurface();
    EndingsAndOddNumbers();
    qvxtest::WriteTempFile("surfaces.txt", Record.str());
    qvxtest::WriteTempFile("reads.txt", Reads.str());
    EndProgram();
}
