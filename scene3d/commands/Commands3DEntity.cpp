// The 3D commands on the current entry of the entity stack.
#include "gfx2d/EngineObjects.h"
#include "scene3d/Corvane3D.h"
#include "scene3d/commands/Commands3D.h"
#include "scene3d/commands/Commands3DArguments.h"

// Each command narrows its numbers to float and makes one call on the scene's entity stack. The
// Windows program resets that stack in Begin3D and in SetCamera, so entity commands have to follow
// the camera's.
void MoveEntity3D(RtNumber x, RtNumber y, RtNumber z) {
    EngineScene->EntityStack().SetPosition(FloatArgument(x), FloatArgument(y), FloatArgument(z));
}

void ScaleEntity3D(RtNumber x, RtNumber y, RtNumber z) {
    EngineScene->EntityStack().SetScale(FloatArgument(x), FloatArgument(y), FloatArgument(z));
}

void RotateEntity3D(RtNumber angle, RtNumber x, RtNumber y, RtNumber z) {
    EngineScene->EntityStack().AddRotation(FloatArgument(angle), FloatArgument(x), FloatArgument(y),
                                           FloatArgument(z));
}

void MultiplyEntityMatrix3D(const RtArray<RtNumber>& array) {
    // A second size of 0 marks a one-dimensional array. The checks come before the loop because it
    // reads exactly 16 elements.
    if (array.sizes[0] != 16 || array.sizes[1] != 0 || array.data == nullptr) return;
    float matrix[16];
    for (int k = 0; k < 16; ++k) matrix[k] = FloatArgument(array.data[k]);
    EngineScene->EntityStack().AddMatrix(matrix);
}

void PushEntity3D() { EngineScene->EntityStack().Push(); }

void PopEntity3D() { EngineScene->EntityStack().Pop(); }
