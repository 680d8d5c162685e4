// The 3D commands of the BASIC dialect, over the one scene object and the
// display device.
//
// Numbers that name slots, frames, lights, programs or modes are truncated
// toward zero; colours (0x00BBGGRR) pass as the low 32 bits of the number
// taken as a 64-bit integer, so 4294967295 and -1 are the same colour.
// Slot numbers outside 0..4095 change nothing and find nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/RtArray.h"
#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

// 3D mode and camera.
void Begin3DCommand(RtNumber nearZ, RtNumber farZ, RtNumber fieldOfView);
void End3D();
void SetCameraUp3D(RtNumber x, RtNumber y, RtNumber z);
void SetCamera3D(RtNumber eyeX, RtNumber eyeY, RtNumber eyeZ, RtNumber targetX, RtNumber targetY, RtNumber targetZ);
void ClearDepth3D();

// Render settings.
void SetFog3D(RtNumber colour, RtNumber exponential, RtNumber a, RtNumber b);
void SetDefaultLight(RtNumber n, RtNumber colour);
void SetLight3D(RtNumber n, RtNumber colour, RtNumber x, RtNumber y, RtNumber z, RtNumber dx, RtNumber dy,
                RtNumber dz, RtNumber cutoff);
// 0 none, above 0 clockwise front faces, below 0 (or not a number) counter-clockwise.
void SetCullMode3D(RtNumber mode);
void SetSphereMapping3D(RtNumber on);
// The mode's remainder after division by 3, with the mode's sign.
void SetMeshBuildMode(RtNumber mode);
void DrawBillboard3D(RtNumber sprite, RtNumber x, RtNumber y, RtNumber z, RtNumber scale);
void DrawText3D(const RtString& text, RtNumber x, RtNumber y, RtNumber z, RtNumber mode);
// Width and size are brought into 1..512.
void DrawLine3D(RtNumber x1, RtNumber y1, RtNumber z1, RtNumber x2, RtNumber y2, RtNumber z2, RtNumber width,
                RtNumber colour);
void DrawDot3D(RtNumber x, RtNumber y, RtNumber z, RtNumber size, RtNumber colour);
void DrawAxes3D(RtNumber x, RtNumber y, RtNumber z);
void SetTextureOffset3D(RtNumber u, RtNumber v);
// The elements x 255, as 16-bit integers, give the ramp's bytes (their low 8
// bits); an empty array gives the one-entry ramp.
void SetShadingRamp3D(const RtArray<RtNumber>& array);
std::vector<std::uint8_t> ShadingRampBytes(const RtArray<RtNumber>& array);

// Shaders; the handheld programs have none (LoadShader3D gives 0).
void UseShader3D(RtNumber n);
RtInteger LoadShader3D(RtNumber n, const RtString& vertexFile, const RtString& fragmentFile);
void SetShaderFloat3D(const RtString& uniform, RtNumber value);
// The shader layer's error callback: the text and a line end to the debug
// output, in debug mode only.
void ShaderErrorCallback(const char* text);

// Objects.
void LoadObject3D(const RtString& name, RtNumber n);
// Both bind the selected textures first; a scene slot binds its own per part.
void DrawObject3D(RtNumber n, RtNumber frame);
void DrawObjectAnimated(RtNumber n, RtNumber frameA, RtNumber frameB, RtNumber weight, RtNumber positional);
// The lowest slot not loaded (one under construction counts as free); -1 for none.
RtInteger FindFreeObjectSlot();
// The triangles of frame 0 over the slot's parts.
RtInteger CountObjectTriangles(RtNumber n);
// array := [3][9]: per corner position, u, v, colour, normal of triangle t
// counted over the parts' triangles of that frame; parts without the frame
// are skipped; all 0 when no part holds t (or t is negative).
void GetObjectTriangle(RtNumber n, RtNumber frame, RtNumber t, RtArray<RtNumber>& array);
void ClearObject3D(RtNumber n);
void BeginObject3D();
void AddObjectVertex3D(RtNumber x, RtNumber y, RtNumber z, RtNumber u, RtNumber v, RtNumber colour);
void EndObject3D();
RtInteger SaveObject3D(const RtString& name, RtNumber n);

// The entity stack.
void MoveEntity3D(RtNumber x, RtNumber y, RtNumber z);
void ScaleEntity3D(RtNumber x, RtNumber y, RtNumber z);
void RotateEntity3D(RtNumber angle, RtNumber x, RtNumber y, RtNumber z);
// Only a one-dimensional array of exactly 16 elements (column order) is taken.
void MultiplyEntityMatrix3D(const RtArray<RtNumber>& array);
void PushEntity3D();
void PopEntity3D();

// Queries. The hit tests answer 1 or 0; in debug mode they draw the tested shape.
RtInteger ObjectHitsSphere3D(RtNumber n, RtNumber frame, RtNumber radius, RtNumber x, RtNumber y, RtNumber z);
RtInteger ObjectHitsBox3D(RtNumber n, RtNumber frame, RtNumber x, RtNumber y, RtNumber z, RtNumber width,
                          RtNumber height, RtNumber depth);
RtNumber RayDistance3D(RtNumber n, RtNumber frame, RtNumber x, RtNumber y, RtNumber z, RtNumber dx, RtNumber dy,
                       RtNumber dz);
RtInteger SphereHitsEntityBox3D(RtNumber x, RtNumber y, RtNumber z, RtNumber radius, RtNumber width,
                                RtNumber height, RtNumber depth);
RtInteger LastHitTriangle3D();
// The out arguments keep their values when there is no answer.
void WorldToScreen3D(RtNumber x, RtNumber y, RtNumber z, RtNumber& screenX, RtNumber& screenY, RtNumber& depth);
// screenY is counted from the top of the screen.
void ScreenToWorld3D(RtNumber screenX, RtNumber screenY, RtNumber depth, RtNumber& x, RtNumber& y, RtNumber& z);
