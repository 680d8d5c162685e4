// A scene without shader programs has no samplers to point.
#include "scene3d/TextureSelection.h"

void SetShaderSamplers() {}
