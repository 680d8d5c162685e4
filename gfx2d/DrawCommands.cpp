// The primitive, polygon and pixel commands: each converts its arguments and calls the display device.
#include "gfx2d/DrawCommands.h"

#include <cstdint>

#include "gfx2d/OpenGLCorvane.h"

// The cast to unsigned keeps the colour's bits, so 0x00BBGGRR arrives unchanged.
void PlotPixel(int x, int y, int colour) {
    EngineDisplay->PlotPixel(x, y, static_cast<std::uint32_t>(colour));
}

void DrawLineSegment(int x1, int y1, int x2, int y2, int colour) {
    EngineDisplay->DrawLineSegment(x1, y1, x2, y2, static_cast<std::uint32_t>(colour));
}

void FillRectangle(int x, int y, int width, int height, int colour) {
    EngineDisplay->FillRect(x, y, width, height, static_cast<std::uint32_t>(colour));
}

int ReadPixelColour(int x, int y) { return static_cast<int>(EngineDisplay->ReadPixel(x, y)); }

// Starts the sequence: BeginPolygon, then AddPolygonVertex for each corner, then FlushPolygon. The
// polygon's state lives in the display device, not here.
void BeginPolygon(int sprite, int mode) { EngineDisplay->BeginPolygon(sprite, mode); }

// Positions and texture coordinates are narrowed to float, the type of the device's vertices, so
// very large or very fine values lose precision.
void AddPolygonVertex(RtNumber x, RtNumber y, RtNumber u, RtNumber v, int colour) {
    EngineDisplay->AddPolygonVertex(static_cast<float>(x), static_cast<float>(y), static_cast<float>(u),
                                    static_cast<float>(v), static_cast<std::uint32_t>(colour));
}

void NewPolygonStrip() { EngineDisplay->NewPolygonStrip(); }

void FlushPolygon() { EngineDisplay->FlushPolygon(); }
