// The entity stack: 16 transformation records with which the 3D commands
// place each object before it is drawn or tested.
//
// An entry keeps a base matrix and the operations added to it; composing
// gives base x L0 x ... x Ln-1 x T x R(last) x ... x R(first) x S, so the
// rotation added first turns the object first. Pushes beyond the sixteenth
// entry and a seventeenth matrix or rotation of an entry are ignored.
#pragma once

#include <cstdint>

#include "scene3d/EntityStackEntry.h"

constexpr int kEntityStackDepth = 16;
constexpr int kEntityListLength = 16;

// Empty lists, scale 1, position 0, composed, with the given matrix.
void ResetEntityEntry(EntityStackEntry& entry, const float* matrix);
void ComposeEntityEntry(EntityStackEntry& entry);

// The stack's operations on entries 0..15 with the current index.
struct EntityStackView {
    EntityStackEntry* entries;
    std::int32_t& index;

    EntityStackEntry& Current() const { return entries[index]; }
    // Pops to the bottom and resets entry 0 to the identity.
    void Reset() const;
    // Composes the current entry; a new one above it starts from its matrix.
    void Push() const;
    // Above the bottom only lowers the index; at the bottom resets entry 0.
    void Pop() const;
    void SetPosition(float x, float y, float z) const;
    void SetScale(float x, float y, float z) const;
    void AddRotation(float degrees, float x, float y, float z) const;
    void AddMatrix(const float* matrix) const;

private:
    void RestartFromBelow() const;
};
