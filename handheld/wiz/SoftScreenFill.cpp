// The Wiz's clears and fills: by the processor, into the target.
#include <algorithm>

#include "handheld/SoftScreen.h"

void SoftScreen::FillRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                          std::uint16_t colour) {
    FillInSoftware(x, y, width, height, colour);
}

void SoftScreen::Clear() {
    SetTarget(nullptr, 0, 0);
    if (backBuffer == nullptr) return;
    std::fill_n(backBuffer, std::size_t(backWidth) * backHeight, clearColour);
}
