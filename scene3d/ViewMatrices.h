// The camera's viewing matrix, the projection's size and the view frustum's
// planes, computed as the 3D mode sets them up.
#pragma once

// The viewing matrix of the utility library's look-at, with the axes left
// unnormalised where their length is exactly 0.
void SetLookAtMatrix(float* m, float eyeX, float eyeY, float eyeZ, float targetX, float targetY,
                     float targetZ, float upX, float upY, float upZ);

// Half the height of the near plane's window: near x tan(fov / 2) for a
// positive field of view, 100 x near x tan(-fov / 2) for the orthographic
// box of a zero or negative one; tan is the series the engine uses.
float ProjectionHalfHeight(float nearZ, float fieldOfView);
// tan(fov + 5 degrees), or tan 89 degrees beyond that and for orthographic views.
float ViewConeFactor(float fieldOfView);

// Planes right, left, bottom, top, far, near of projection x modelview,
// each (a, b, c, d) with (a, b, c) of length 1.
void ExtractFrustumPlanes(float (*planes)[4], const float* projection, const float* modelview);
// False when the sphere lies wholly outside one of the planes.
bool SphereInsidePlanes(const float (*planes)[4], float x, float y, float z, float radius);

// Replaces the current modelview matrix by the viewing matrix; each program
// defines it for its own graphics library.
void LoadLookAtMatrix(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ, float upX,
                      float upY, float upZ);
