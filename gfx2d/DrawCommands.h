// The primitive, polygon and pixel commands of the 2D command layer.
//
// Coordinates are pixels of the current viewport; colours are 0x00BBGGRR.
#pragma once

#include "runtime/RtTypes.h"

void PlotPixel(int x, int y, int colour);
// Both end pixels included.
void DrawLineSegment(int x1, int y1, int x2, int y2, int colour);
// A negative width or height extends the rectangle left or up from (x, y).
void FillRectangle(int x, int y, int width, int height, int colour);
// 0 for a point outside the framebuffer.
int ReadPixelColour(int x, int y);

// Sprite negative (or above the table): untextured. Mode 0 fan, 1 triangles, 2 strip.
void BeginPolygon(int sprite, int mode);
// u and v are pixels of the sprite's image, v counted from its top.
void AddPolygonVertex(RtNumber x, RtNumber y, RtNumber u, RtNumber v, int colour);
void NewPolygonStrip();
// Draws the polygon; its vertices stay until the next BeginPolygon.
void FlushPolygon();
