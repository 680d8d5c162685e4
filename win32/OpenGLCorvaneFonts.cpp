// The display's fonts.
#include "gfx2d/OpenGLCorvane.h"

void OpenGLCorvane::LoadFontImage(int font, const char* name) {
    if (name[0] == '\0') ClearSpriteSlot(kFontSpriteBase + font);
}
