// Entity-stack entries and their composition.
#include "scene3d/EntityStack.h"

#include <cmath>
#include <cstring>

#include "scene3d/Matrix4.h"

namespace {

// Keeps a stack of transforms whose parts are recorded first and multiplied out later. Setters
// store position, scale, rotations and matrices in the current entry and clear its composed flag;
// composing folds them into the entry's matrix and sets the flag. Push composes the current entry
// because the new one starts from its matrix.
constexpr float kDegreesToRadians = 0.017453292f;

void MultiplyOnto(float* m, const float* right) { MultiplyMatrix(m, m, right); }

void ApplyRotation(float* m, const EntityRotation& r) {
    float angle = r.angle * kDegreesToRadians;
    float x = r.axis[0], y = r.axis[1], z = r.axis[2];
    const int nonZero = (x != 0) + (y != 0) + (z != 0);
    // Needs no square root: axis (0, 0, -2) with 90 degrees becomes (0, 0, 1) with -90.
    if (nonZero == 1) {
        // A coordinate axis: its sign turns the angle.
        const float component = x != 0 ? x : (y != 0 ? y : z);
        if (component < 0) angle = -angle;
        x = x != 0 ? 1.0f : 0.0f;
        y = y != 0 ? 1.0f : 0.0f;
        z = z != 0 ? 1.0f : 0.0f;
    } else {
        const float length = std::sqrt(x * x + y * y + z * z);
        // A zero axis lands here too and adds no rotation, which also avoids dividing by zero.
        if (length <= 0.0001f) return;
        x /= length;
        y /= length;
        z /= length;
    }
    float rotation[16];
    SetRotationMatrix(rotation, angle, x, y, z);
    MultiplyOnto(m, rotation);
}

}  // namespace

void ResetEntityEntry(EntityStackEntry& entry, const float* matrix) {
    entry.matrixCount = 0;
    entry.rotationCount = 0;
    for (int k = 0; k < 3; ++k) {
        entry.scale[k] = 1;
        entry.position[k] = 0;
    }
    std::memmove(entry.matrix, matrix, sizeof entry.matrix);
    entry.composed = 1;
}

void ComposeEntityEntry(EntityStackEntry& entry) {
    // Composing multiplies in place, so a second pass would apply the same parts twice.
    if (entry.composed == 1) return;
    float* m = entry.matrix;
    for (int k = 0; k < entry.matrixCount; ++k) MultiplyOnto(m, entry.matrices[k]);
    const float* p = entry.position;
    if (p[0] != 0 || p[1] != 0 || p[2] != 0) {
        float translation[16];
        SetIdentityMatrix(translation);
        translation[12] = p[0];
        translation[13] = p[1];
        translation[14] = p[2];
        MultiplyOnto(m, translation);
    }
    // Runs from the last added to the first: A added before B gives m * B * A, with the scale then
    // to the right of both.
    for (int k = entry.rotationCount - 1; k >= 0; --k) ApplyRotation(m, entry.rotations[k]);
    const float* s = entry.scale;
    if (s[0] != 1 || s[1] != 1 || s[2] != 1) {
        float scaling[16];
        SetIdentityMatrix(scaling);
        scaling[0] = s[0];
        scaling[5] = s[1];
        scaling[10] = s[2];
        MultiplyOnto(m, scaling);
    }
    entry.composed = 1;
}

void EntityStackView::Reset() const {
    index = 0;
    float identity[16];
    SetIdentityMatrix(identity);
    ResetEntityEntry(entries[0], identity);
}

void EntityStackView::Push() const {
    if (index >= kEntityStackDepth - 1) return;
    ComposeEntityEntry(Current());
    ++index;
    ResetEntityEntry(entries[index], entries[index - 1].matrix);
}

// At the bottom entry there is nothing to drop, so it goes back to identity instead.
void EntityStackView::Pop() const {
    if (index > 0) {
        --index;
        return;
    }
    Reset();
}

// Discards the rotations and matrices but keeps position and scale, so SetPosition and SetScale
// can follow each other in either order, while AddRotation and AddMatrix must come after both. The
// matrix below is ready to copy because Push composed it.
void EntityStackView::RestartFromBelow() const {
    EntityStackEntry& entry = Current();
    if (index > 0) {
        std::memcpy(entry.matrix, entries[index - 1].matrix, sizeof entry.matrix);
    } else {
        SetIdentityMatrix(entry.matrix);
    }
    entry.composed = 0;
    entry.rotationCount = 0;
    entry.matrixCount = 0;
}

void EntityStackView::SetPosition(float x, float y, float z) const {
    RestartFromBelow();
    float* p = Current().position;
    p[0] = x;
    p[1] = y;
    p[2] = z;
}

void EntityStackView::SetScale(float x, float y, float z) const {
    RestartFromBelow();
    float* s = Current().scale;
    s[0] = x;
    s[1] = y;
    s[2] = z;
}

void EntityStackView::AddRotation(float degrees, float x, float y, float z) const {
    EntityStackEntry& entry = Current();
    entry.composed = 0;
    if (entry.rotationCount >= kEntityListLength) return;
    entry.rotations[entry.rotationCount++] = {degrees, {x, y, z}};
}

void EntityStackView::AddMatrix(const float* matrix) const {
    EntityStackEntry& entry = Current();
    // A full list ignores the matrix and leaves the entry as it was, composed flag included.
    if (entry.matrixCount >= kEntityListLength) return;
    entry.composed = 0;
    std::memcpy(entry.matrices[entry.matrixCount++], matrix, sizeof entry.matrices[0]);
}
