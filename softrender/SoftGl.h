// SoftGl: the handhelds' GL-like drawing state machine in Fixed16, free
// functions over the one record SoftGlState. No operation reports an error.
#pragma once

#include <cstdint>

#include "softrender/SoftGlState.h"

namespace SoftGl {

// State and set-up (SoftGlSetup.cpp).
// Resets the state for a newly opened screen of width x rows pixels and
// destroys every display list.
void Init(std::uint16_t* colour, std::int16_t* depth, std::int32_t width, std::int32_t rows);
void SetBuffers(std::uint16_t* colour, std::int16_t* depth);
void SetPixelWriteFunc(PixelWriteFunc func);
// Kept by Init.
void SetKnownBlends(const KnownBlends& blends);
void SetColourKey(std::uint16_t key, std::uint8_t enabled);
// Null texels, or a side below 1, unbind.
void BindTexture(const std::uint16_t* texels, std::int32_t width, std::int32_t height);
// 1028 (GL_FRONT) drops triangles running clockwise on the screen and
// degenerate ones (cull mode 2), 1029 (GL_BACK) counter-clockwise ones (mode
// 1); any other value culls nothing.
void SetCullFace(std::int32_t face);
void Set3DMode(std::int32_t on);
std::int32_t Is3DMode();
// The viewport transform takes the rectangle as given; the clip rectangle is
// cut to the buffers.
void SetViewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);

// Matrices (SoftGlMatrices.cpp). Matrices passed in are 16 floats in
// OpenGL's column order.
void LoadIdentity();
// Refused at the deepest slot.
void PushMatrix();
void PopMatrix();
void MultMatrix(const float* matrix);
// Replaces the current matrix with the viewing matrix.
void LookAt(float eyeX, float eyeY, float eyeZ, float centreX, float centreY, float centreZ, float upX,
            float upY, float upZ);
// An empty box (right = left, top = bottom or far = near) leaves the
// projection as it was.
void SetOrthoProjection(std::int32_t left, std::int32_t right, std::int32_t bottom, std::int32_t top,
                        float nearZ, float farZ);
void SetFrustumProjection(float left, float right, float bottom, float top, float nearZ, float farZ);
void SetPerspectiveProjection(float fovy, float aspect, float nearZ, float farZ);

// Display lists and vertex arrays (SoftGlLists.cpp).
// Returns the number of the first of n new lists.
std::int32_t AllocLists(std::int32_t n);
// Numbers outside the table are ignored.
void BeginList(std::int32_t list);
void EndList();
// Converts count vertices of packed floats, builds the triangles of mode
// (4 list, 5 strip, 6 fan) and records them into the current list, or draws
// them at once when no list is being recorded.
void DrawArrays(std::int32_t mode, std::int32_t count, const void* data, int hasZ, int hasNormals,
                int hasTexCoords, int hasColours, int hasColourSlot);

// List drawing and shader selection (ShaderSelection.cpp).
void DrawList(const SoftGlList& list);
// Numbers outside the table are skipped.
void DrawLists(std::int32_t first, std::int32_t count);
void SelectBlendedShader(const SoftGlList& list);
void SelectOpaqueShader(const SoftGlList& list);

}  // namespace SoftGl

// Fill all 16 entries of out and return it; an empty box leaves out as it was
// and returns null.
Fixed16* BuildOrthoMatrix(Fixed16* out, Fixed16 left, Fixed16 right, Fixed16 bottom, Fixed16 top,
                          Fixed16 nearZ, Fixed16 farZ);
Fixed16* BuildFrustumMatrix(Fixed16* out, Fixed16 left, Fixed16 right, Fixed16 bottom, Fixed16 top,
                            Fixed16 nearZ, Fixed16 farZ);
// The identity where far = near, the table sine of the half angle is 0 or
// aspect is 0.
Fixed16* BuildPerspectiveMatrix(Fixed16* out, Fixed16 fovy, Fixed16 aspect, Fixed16 nearZ, Fixed16 farZ);
