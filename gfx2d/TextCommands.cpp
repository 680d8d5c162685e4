// The font and text commands: the current font, loading font images, printing and the glyph size.
#include "gfx2d/TextCommands.h"

#include <algorithm>

#include "gfx2d/OpenGLCorvane.h"
#include "runtime/RtPackResolver.h"
#include "runtime/RuntimeError.h"

std::int32_t CurrentFont = 0;

namespace {

int ClampFont(int font) { return std::clamp(font, 0, kFontSlotCount - 1); }

}  // namespace

void SelectFont(int font) { CurrentFont = ClampFont(font); }

void LoadFontImage(const RtString& name, int font) {
    RtErrorState.errorCode = kErrorSuccess;
    const int slot = ClampFont(font);
    if (name.length == 0) {
        EngineDisplay->LoadFontImage(slot, "");
        return;
    }
    CurrentFont = slot;
    char resolved[kPackPathBytes];
    if (ResolveDataFile(name.buf, resolved) != 1 || !EngineDisplay->LoadFontImage(slot, resolved)) {
        SetRuntimeError(kErrorNoSuchFile);
        EngineDisplay->InstallBuiltinFont(slot);
    }
}

// The font command is given the file's own name, not the resolved one: it
// resolves the name again, which releases the memory file of this resolve.
void LoadDefaultFont() {
    char resolved[kPackPathBytes];
    for (const char* name : {"smalfont.png", "smalfont.bmp"}) {
        if (GeneralResolver->Resolve(name, resolved, true) == 1) {
            LoadFontImage(RtString(name), 0);
            return;
        }
    }
}

void PrintText(const RtString& text, RtNumber x, RtNumber y) {
    EngineDisplay->PrintText(CurrentFont, text.buf, static_cast<float>(x), static_cast<float>(y), 0.0f);
}

void PrintNumber(RtNumber value, RtNumber x, RtNumber y) { PrintText(RtString(value), x, y); }

void QueryFontCharSize(RtNumber& width, RtNumber& height) {
    const FontGlyphSize size = EngineDisplay->FontCharSize(CurrentFont);
    width = size.width;
    height = size.height;
}

void QueryFontCharSize(int& width, int& height) {
    const FontGlyphSize size = EngineDisplay->FontCharSize(CurrentFont);
    width = size.width;
    height = size.height;
}

int FindFreeFontSlot() {
    for (int font = 0; font < kFontSlotCount - 1; ++font)
        if (EngineDisplay->FontCharSize(font).width == 0) return font;
    return -1;
}
