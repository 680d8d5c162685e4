// Between points in space and positions in the window, through the viewport
// and the projection and modelview matrices in force at the call.
//
// WorldToScreen counts screen y from the top of the viewport; ScreenToWorld
// takes it counted from the bottom of the window, as OpenGL counts it. On the
// handheld programs both return false and write nothing.
#pragma once

// The viewport (x, y, width, height) and the two column-order matrices.
struct ProjectionState {
    int viewport[4];
    float projection[16];
    float modelview[16];
};

// False, with nothing written, when the point's clip w is exactly 0.
bool ProjectPoint(const ProjectionState& state, float x, float y, float z, float& screenX, float& screenY,
                  float& depth);
// A singular projection x modelview unprojects through the identity; false,
// with nothing written, when the result's w is exactly 0.
bool UnprojectPoint(const ProjectionState& state, float screenX, float screenY, float depth, float& x,
                    float& y, float& z);

// The same over the state read back from the graphics library.
bool WorldToScreen(float x, float y, float z, float& screenX, float& screenY, float& depth);
bool ScreenToWorld(float screenX, float screenY, float depth, float& x, float& y, float& z);
