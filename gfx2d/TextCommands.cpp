// The font commands: the current font and loading a font image into its slot.
#include "gfx2d/TextCommands.h"

#include <algorithm>

#include "gfx2d/OpenGLCorvane.h"

std::int32_t CurrentFont = 0;

void SelectFont(int font) { CurrentFont = std::clamp(font, 0, kFontSlotCount - 1); }

void LoadFontImage(const RtString& name, int font) {
    if (name.length == 0) {
        EngineDisplay->LoadFontImage(std::clamp(font, 0, kFontSlotCount - 1), "");
        return;
    }
    SelectFont(font);
    EngineDisplay->LoadFontImage(CurrentFont, name.buf);
}
