// Vector arithmetic on Vec3, with the threshold rule of the intersection
// tests: a squared length of at most 1e-7 is length 0, and normalising
// leaves a vector of length 0 as it is.
#pragma once

#include <cmath>

#include "scene3d/IntersectionGeometry.h"

inline Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator*(const Vec3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float Length(const Vec3& a) {
    const float squared = Dot(a, a);
    return squared > 1e-7f ? std::sqrt(squared) : 0.0f;
}

inline Vec3 Normalised(const Vec3& a) {
    const float length = Length(a);
    return length != 0 ? a * (1.0f / length) : a;
}
