// The projection matrix, the modelview stack and the projection builders.
// Matrices are 16 Fixed16 values row after row, points column vectors; a
// product entry is the 64-bit sum of its four products shifted right once.
#include <cstring>

#include "softrender/MatrixProduct.h"
#include "softrender/SoftGl.h"

namespace {

// The top of the modelview stack. A pointer taken before PushMatrix or PopMatrix goes on naming
// the old slot.
Fixed16* Current() { return SoftGlState.modelview[SoftGlState.modelviewDepth]; }

void SetIdentity(Fixed16* m) {
    // Every fifth element, 0, 5, 10 and 15, is the diagonal.
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? kFixedOne : 0;
}

// Scales v to unit length. The squares are summed in 64 bits; a vector too
// long for the sum to fit in Fixed16 is first shrunk to about unit length,
// which keeps the precision of the inverse square root.
void Normalise(Fixed16 (&v)[3]) {
    auto squares = [&v] {
        std::uint64_t sum = 0;
        // Each square is at most 2^62, so three of them fit in 64 unsigned bits but could pass the
        // signed limit.
        for (Fixed16 c : v) sum += static_cast<std::uint64_t>(std::int64_t{c} * c);
        return sum >> 16;
    };
    std::uint64_t length2 = squares();
    if (length2 > INT32_MAX) {
        constexpr std::uint64_t kFour = 4 * kFixedOne;  // length 2.0
        while (length2 > kFour) {
            // Each halving quarters length2, so the loop stops with a length between about 1 and
            // 2. A vector (200, 0, 0) has a squared length of 40000, past Fixed16, and is halved
            // seven times to 1.5625.
            for (Fixed16& c : v) c >>= 1;
            length2 = squares();
        }
    }
    const Fixed16 g = FixedInvSqrt(static_cast<Fixed16>(length2));
    for (Fixed16& c : v) c = FixedMul(c, g);
}

// (a x b) with each component the 64-bit sum of its two products.
void Cross(Fixed16 (&out)[3], const Fixed16 (&a)[3], const Fixed16 (&b)[3]) {
    // out must be a different array from a and b: out[0] is written before the later components
    // read a[0] and b[0].
    out[0] = FixedFromSum(std::int64_t{a[1]} * b[2] - std::int64_t{a[2]} * b[1]);
    out[1] = FixedFromSum(std::int64_t{a[2]} * b[0] - std::int64_t{a[0]} * b[2]);
    out[2] = FixedFromSum(std::int64_t{a[0]} * b[1] - std::int64_t{a[1]} * b[0]);
}

}  // namespace

namespace SoftGl {

void LoadIdentity() { SetIdentity(Current()); }

void PushMatrix() {
    const std::int32_t d = SoftGlState.modelviewDepth;
    if (d + 1 >= kModelviewSlots) return;  // no slot above the deepest
    // The new top starts as a copy, so later changes touch it alone and PopMatrix brings the old
    // matrix back.
    std::memcpy(SoftGlState.modelview[d + 1], SoftGlState.modelview[d], sizeof SoftGlState.modelview[d]);
    SoftGlState.modelviewDepth = d + 1;
}

void PopMatrix() {
    if (SoftGlState.modelviewDepth > 0) --SoftGlState.modelviewDepth;
}

void MultMatrix(const float* matrix) {
    // Column order in, row order here: float 4c + r is entry (r, c).
    Fixed16 m[16];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) m[4 * r + c] = FixedFromFloat(matrix[4 * c + r]);
    }
    // The new matrix goes on the right, so points pass through it before the transforms already in
    // place.
    MultiplyMatrices(Current(), Current(), m);
}

// Replaces the current matrix rather than multiplying into it. up needs neither unit length nor a
// right angle to the view direction, but must not be parallel to it, or the cross product has no
// direction.
void LookAt(float eyeX, float eyeY, float eyeZ, float centreX, float centreY, float centreZ, float upX,
            float upY, float upZ) {
    const Fixed16 e[3] = {FixedFromFloat(eyeX), FixedFromFloat(eyeY), FixedFromFloat(eyeZ)};
    const Fixed16 up[3] = {FixedFromFloat(upX), FixedFromFloat(upY), FixedFromFloat(upZ)};
    Fixed16 f[3] = {FixedFromFloat(centreX) - e[0], FixedFromFloat(centreY) - e[1],
                    FixedFromFloat(centreZ) - e[2]};
    Normalise(f);
    Fixed16 s[3];
    Cross(s, f, up);
    Normalise(s);
    Fixed16 v[3];
    // Needs no Normalise: s and f are already perpendicular and of unit length.
    Cross(v, s, f);

    // The third row is -f, so points ahead of the eye get a negative z.
    const Fixed16 rotation[16] = {s[0],  s[1],  s[2],  0, v[0], v[1], v[2], 0,
                                  -f[0], -f[1], -f[2], 0, 0,    0,    0,    kFixedOne};
    Fixed16 translation[16];
    SetIdentity(translation);
    translation[3] = -e[0];
    translation[7] = -e[1];
    translation[11] = -e[2];
    // The translation acts first, moving the eye to the origin. With the eye at (0, 0, 5), the
    // centre at the origin and up (0, 1, 0), the rotation is the identity and the origin lands at
    // z = -5.
    MultiplyMatrices(Current(), rotation, translation);
}

void SetOrthoProjection(std::int32_t left, std::int32_t right, std::int32_t bottom, std::int32_t top,
                        float nearZ, float farZ) {
    // With an empty range the builder writes nothing, so the previous projection stays in force.
    BuildOrthoMatrix(SoftGlState.projection, FixedFromInt(left), FixedFromInt(right), FixedFromInt(bottom),
                     FixedFromInt(top), FixedFromFloat(nearZ), FixedFromFloat(farZ));
}

void SetFrustumProjection(float left, float right, float bottom, float top, float nearZ, float farZ) {
    BuildFrustumMatrix(SoftGlState.projection, FixedFromFloat(left), FixedFromFloat(right),
                       FixedFromFloat(bottom), FixedFromFloat(top), FixedFromFloat(nearZ),
                       FixedFromFloat(farZ));
}

void SetPerspectiveProjection(float fovy, float aspect, float nearZ, float farZ) {
    BuildPerspectiveMatrix(SoftGlState.projection, FixedFromFloat(fovy), FixedFromFloat(aspect),
                           FixedFromFloat(nearZ), FixedFromFloat(farZ));
}

}  // namespace SoftGl

void MultiplyMatrices(Fixed16* out, const Fixed16* a, const Fixed16* b) {
    // Collected apart from out because callers such as MultMatrix pass the same matrix as out and
    // a.
    Fixed16 product[16];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            std::int64_t sum = 0;
            for (int k = 0; k < 4; ++k) sum += std::int64_t{a[4 * i + k]} * b[4 * k + j];
            product[4 * i + j] = FixedFromSum(sum);
        }
    }
    std::memcpy(out, product, sizeof product);
}

// Maps l..r, b..t and the distances n..f ahead of the eye to -1..1. For l = 0 and r = 320 the x
// scale is about 0.00625 and the offset -1. Returns null, with out untouched, when a range is
// empty.
Fixed16* BuildOrthoMatrix(Fixed16* out, Fixed16 l, Fixed16 r, Fixed16 b, Fixed16 t, Fixed16 n, Fixed16 f) {
    if (r - l == 0 || t - b == 0 || f - n == 0) return nullptr;
    std::memset(out, 0, 16 * sizeof *out);
    out[0] = FixedDiv(131072, r - l);
    out[3] = FixedDiv(-(l + r), r - l);
    out[5] = FixedDiv(131072, t - b);
    out[7] = FixedDiv(-(t + b), t - b);
    out[10] = FixedDiv(-131072, f - n);
    out[11] = FixedDiv(-(f + n), f - n);
    out[15] = kFixedOne;
    return out;
}

Fixed16* BuildFrustumMatrix(Fixed16* out, Fixed16 l, Fixed16 r, Fixed16 b, Fixed16 t, Fixed16 n, Fixed16 f) {
    if (r - l == 0 || t - b == 0 || f - n == 0) return nullptr;
    std::memset(out, 0, 16 * sizeof *out);
    out[0] = FixedDiv(2 * n, r - l);
    out[2] = FixedDiv(r + l, r - l);
    out[5] = FixedDiv(2 * n, t - b);
    out[6] = FixedDiv(t + b, t - b);
    out[10] = FixedDivWide(-(std::int64_t{f} + n), f - n);
    // The product can pass Fixed16 although the quotient fits: n = 10 and f = 2000 give 40000,
    // then about -20.1.
    out[11] = FixedDivWide(-FixedMulWide(2 * std::int64_t{f}, n), f - n);
    // Makes w equal to -z, the distance ahead, while out[15] stays 0. With n = 1 and f = 3 the
    // depth row is -2, -3: z = -1 gives -1 / 1 and z = -3 gives 3 / 3, the two ends of the range.
    out[14] = -kFixedOne;
    return out;
}

// fovy is the full vertical angle in degrees; 90 with aspect 2 gives scales of about 0.5 in x and
// 1 in y.
Fixed16* BuildPerspectiveMatrix(Fixed16* out, Fixed16 fovy, Fixed16 aspect, Fixed16 n, Fixed16 f) {
    const Fixed16 angle = FixedMul(fovy / 2, 1143);  // degrees to radians, just under pi / 180
    const Fixed16 sine = FixedSin(angle);
    if (f - n == 0 || sine == 0 || aspect == 0) {
        // Unlike the other two builders, this one overwrites out on unusable input and never
        // returns null.
        SetIdentity(out);
        return out;
    }
    const Fixed16 cotangent = FixedDiv(FixedCos(angle), sine);
    std::memset(out, 0, 16 * sizeof *out);
    out[0] = FixedDiv(cotangent, aspect);
    out[5] = cotangent;
    out[10] = FixedDivWide(-(std::int64_t{f} + n), f - n);
    out[11] = FixedDivWide(FixedMulWide(-2 * std::int64_t{n}, f), f - n);
    out[14] = -kFixedOne;
    return out;
}
