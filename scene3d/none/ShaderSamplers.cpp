// A scene without shader programs has no samplers to point.
#include "gfx2d/TextureSelection.h"

void SetShaderSamplers() {}
