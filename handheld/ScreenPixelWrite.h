// The screen's pixel-write function for a loop over pixels: its two blends
// done in place, with the amount taken once; any other function called
// through its pointer.
#pragma once

#include "handheld/SoftScreen.h"
#include "softrender/SpanWrite.h"

// Calls loop(write), write(pixel, colour) doing what TheScreen.pixelWrite does.
template <class Loop>
void WithScreenPixelWrite(Loop loop) {
    const PixelWriteFunc write = TheScreen.pixelWrite;
    if (write == &SoftScreen::WritePixelTranslucent) {
        loop(span_write::Translucent{TranslucentFactors(TheScreen.blendAmount)});
    } else if (write == &SoftScreen::WritePixelAdditive) {
        loop(span_write::Additive{TheScreen.blendAmount});
    } else {
        loop(span_write::Call{write});
    }
}
