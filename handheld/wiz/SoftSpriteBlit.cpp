// The Wiz's sprite copies: by the processor, into the target.
#include <cstring>

#include "handheld/SoftScreen.h"
#include "handheld/SoftSprite.h"

void SoftSprite::Blit(std::int32_t x, std::int32_t y, std::int32_t srcLeft, std::int32_t srcTop,
                      std::int32_t srcRight, std::int32_t srcBottom) const {
    BlitInSoftware(x, y, srcLeft, srcTop, srcRight, srcBottom);
}

void SoftSprite::CopyToScreen() const {
    if (IsEmpty() || TheScreen.target == nullptr) return;
    // Equal sizes allow one block copy at two bytes a pixel, 153600 bytes for 320 x 240. Any other
    // size goes through Blit, with the whole sprite placed at the target's top left corner.
    if (width == TheScreen.targetWidth && height == TheScreen.targetHeight) {
        std::memcpy(TheScreen.target, pixels, std::size_t(width) * height * 2);
        return;
    }
    Blit(0, 0, 0, 0, width, height);
}
