// The line editor: a text typed at a screen position over the frozen screen, and its number forms.
#include "gfx2d/EngineObjects.h"
#include "gfx2d/InputDevice.h"
#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/PresentFrame.h"
#include "gfx2d/TextCommands.h"
#include "gfx2d/WaitCommands.h"

namespace {

// The layer that holds the screen as it was while the editor runs.
constexpr int kScreenLayer = 3;
// Frames without a key between two flips of the cursor, less one.
constexpr int kBlinkFrames = 20;
constexpr int kCharEnter = 10;
constexpr int kCharBackspace = 8;

}  // namespace

void InputText(RtString& text, int x, int y) {
    EngineDisplay->GrabScreenToLayer(kScreenLayer);
    EngineDisplay->DrawBackgroundLayer(kScreenLayer);
    PrintText(text, static_cast<RtNumber>(x), static_cast<RtNumber>(y));
    PresentFrame();
    int blink = 0;
    bool cursor = false;
    for (;;) {
        const int c = EngineInput->ReadKeyChar();
        if (c == kCharEnter) break;
        if (c == kCharBackspace) {
            if (text.length > 0) text.Truncate(static_cast<RtInteger>(text.length) - 1);
        } else if (c != 0) {
            const char typed[2] = {static_cast<char>(c), '\0'};
            text += typed;
        } else if (++blink > kBlinkFrames) {
            cursor = !cursor;
            blink = 0;
        }
        EngineDisplay->DrawBackgroundLayer(kScreenLayer);
        PrintText(cursor ? text + "_" : text, static_cast<RtNumber>(x), static_cast<RtNumber>(y));
        PresentFrame();
    }
    EngineDisplay->DeleteBackgroundLayer(kScreenLayer);
}

void InputInteger(RtInteger& value, int x, int y) {
    RtString text;
    InputText(text, x, y);
    value = text.ToInteger();
}

void InputNumber(RtNumber& value, int x, int y) {
    RtString text;
    InputText(text, x, y);
    value = text.ToNumber();
}
