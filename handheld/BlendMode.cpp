// The blend-mode command on the handhelds: the software screen's blend
// amount, the same pixel-write function for SoftGl's blended shaders, and the
// device's alpha for polygon vertices.
#include <algorithm>
#include <cmath>

#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/ScreenCommands.h"
#include "handheld/SoftScreen.h"
#include "softrender/SoftGl.h"

void SetBlendMode(RtNumber mode) {
    const float alpha = static_cast<float>(mode);
    if (alpha == 0.0f || std::isnan(alpha)) {
        TheScreen.SetBlendMode(0);
        SoftGl::SetPixelWriteFunc(nullptr);
        EngineDisplay->globalAlpha = 1.0f;
        return;
    }
    // Truncated toward 0, then at least one step and at most 255.
    const double steps = std::clamp(std::trunc(double{alpha} * 255.0), -255.0, 255.0);
    const int amount =
        alpha < 0 ? std::min(static_cast<int>(steps), -1) : std::max(static_cast<int>(steps), 1);
    TheScreen.SetBlendMode(amount);
    SoftGl::SetPixelWriteFunc(TheScreen.pixelWrite);
    EngineDisplay->globalAlpha = std::min(std::fabs(alpha), 1.0f);
}
