// The screen commands: the clear colour.
#include "gfx2d/ScreenCommands.h"

#include "gfx2d/OpenGLCorvane.h"

void SetClearColour(std::uint32_t colour) {
    EngineDisplay->DeleteBackgroundLayer(0);
    EngineDisplay->ClearToColour(colour);
}
