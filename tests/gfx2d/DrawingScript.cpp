// The drawing script shared by the Windows and the handheld comparison.
#include "DrawingScript.h"

#include "gfx2d/DrawCommands.h"
#include "gfx2d/ScreenCommands.h"
#include "gfx2d/SpriteCommands.h"
#include "gfx2d/TextCommands.h"
#include "runtime/RuntimeError.h"

namespace qvxtest {

void DrawScriptScene(const char* imageName) {
    SetViewport(0, 0, 0, 0);
    SetClearColour(0x302010);
    FillRectangle(10, 10, 100, 60, 0x0000F0);
    FillRectangle(200, 150, -60, -40, 0x00C000);
    for (int i = 0; i < 8; ++i) DrawLineSegment(0, 239 - i * 10, 319, i * 20, 0x00FFFF);
    for (int x = 120; x < 200; x += 4) PlotPixel(x, 5, 0xFFFFFF);
    LoadFontImage(RtString(""), 0);
    LoadFontImage(RtString("no-such-font.png"), 0);  // the built-in font
    RtErrorState.errorCode = 0;
    SelectFont(0);
    PrintText(RtString("Talvenor 2D"), 20, 200);
    GrabScreenToSprite(100, 10, 10, 40, 30);
    DrawSpriteAt(100, 250, 20);
    DrawSpriteStretched(100, 230, 180, 80, 50);
    BeginPolygon(-1, 0);
    AddPolygonVertex(150, 80, 0, 0, 0xFF0000);
    AddPolygonVertex(120, 140, 0, 0, 0x00FF00);
    AddPolygonVertex(190, 140, 0, 0, 0x0000FF);
    FlushPolygon();
    // Clockwise on the screen, large enough that losing it fails the comparison.
    BeginPolygon(-1, 0);
    AddPolygonVertex(235, 60, 0, 0, 0xFFFF00);
    AddPolygonVertex(315, 170, 0, 0, 0xFF00FF);
    AddPolygonVertex(235, 170, 0, 0, 0x00FFFF);
    FlushPolygon();
    SaveScreenImage(RtString(imageName));
}

}  // namespace qvxtest
