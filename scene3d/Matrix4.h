// 4 x 4 float matrices in OpenGL's column order: element 4 x column + row.
#pragma once

void SetIdentityMatrix(float* m);
// out = a x b; out may be a or b.
void MultiplyMatrix(float* out, const float* a, const float* b);
// The rotation that glRotate defines for the angle (radians) about the unit axis.
void SetRotationMatrix(float* m, float angle, float x, float y, float z);
// (x, y, z, w) through m into out (4 floats).
void TransformPoint(float* out, const float* m, float x, float y, float z, float w);
// The inverse by cofactors; false (and out untouched) when the determinant is exactly 0.
bool InvertMatrix(float* out, const float* m);
