// The GP2X's sprite copies: unblended copies into the back framebuffer go to
// the blitter, which reads the sprite's pixels by their physical address in
// the upper-memory pool; blended copies and copies into another target are
// the processor's.
#include <algorithm>

#include "gp2x/Gp2xBlitter.h"
#include "gp2x/UpperMemoryPool.h"
#include "handheld/SoftScreen.h"
#include "handheld/SoftSprite.h"

namespace {

constexpr std::int32_t kScreenWidth = 320;
constexpr std::int32_t kScreenHeight = 240;

// The sprite's pixels as the blitter's source; false when they lie outside
// the pool.
bool BlitterSourceOf(const SoftSprite& sprite, BlitterSource& source) {
    source.physical = GetUpperPhysical(sprite.pixels);
    source.bytes = static_cast<std::uint32_t>(sprite.width) * static_cast<std::uint32_t>(sprite.height) * 2u;
    source.pitch = static_cast<std::uint32_t>(sprite.width) * 2u;
    return source.physical != 0;
}

bool DrawsOnBackPage() { return TheScreen.target != nullptr && TheScreen.target == TheScreen.backBuffer; }

}  // namespace

void SoftSprite::Blit(std::int32_t x, std::int32_t y, std::int32_t srcLeft, std::int32_t srcTop,
                      std::int32_t srcRight, std::int32_t srcBottom) const {
    BlitterSource source{};
    if (TheScreen.blendAmount != 0 || !DrawsOnBackPage() || IsEmpty() || !BlitterSourceOf(*this, source)) {
        BlitInSoftware(x, y, srcLeft, srcTop, srcRight, srcBottom);
        return;
    }
    BlitRun run{};
    if (!BlitArea(x, y, srcLeft, srcTop, srcRight, srcBottom, run)) return;
    const TargetRect& s = run.source;
    const int sx = static_cast<int>(s.left), sy = static_cast<int>(s.top);
    const int dx = static_cast<int>(s.left + run.shiftX), dy = static_cast<int>(s.top + run.shiftY);
    const int columns = static_cast<int>(s.right - s.left), rows = static_cast<int>(s.bottom - s.top);
    if (hasTransparency != 0) {
        BlitterCopyKeyed(source, sx, sy, dx, dy, columns, rows, key);
    } else {
        BlitterCopy(source, sx, sy, dx, dy, columns, rows);
    }
}

void SoftSprite::CopyToScreen() const {
    BlitterSource source{};
    if (IsEmpty()) return;
    if (!DrawsOnBackPage() || !BlitterSourceOf(*this, source)) {
        BlitInSoftware(0, 0, 0, 0, width, height);
        return;
    }
    BlitterCopy(source, 0, 0, 0, 0, std::min(width, kScreenWidth), std::min(height, kScreenHeight));
}
