// The projection queries over the viewport and matrices read back from OpenGL.
#include "scene3d/ScreenProjection.h"

#include "scene3d/gl/SceneGl.h"

namespace {

// Converts points between the scene and the screen with the viewport, projection and modelview
// that OpenGL holds at the moment of the call. The caller therefore needs a current context with
// the wanted matrices already loaded.
ProjectionState ReadProjectionState() {
    ProjectionState state;
    glGetIntegerv(GL_VIEWPORT, state.viewport);
    glGetFloatv(GL_PROJECTION_MATRIX, state.projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, state.modelview);
    return state;
}

}  // namespace

bool WorldToScreen(float x, float y, float z, float& screenX, float& screenY, float& depth) {
    return ProjectPoint(ReadProjectionState(), x, y, z, screenX, screenY, depth);
}

bool ScreenToWorld(float screenX, float screenY, float depth, float& x, float& y, float& z) {
    return UnprojectPoint(ReadProjectionState(), screenX, screenY, depth, x, y, z);
}
