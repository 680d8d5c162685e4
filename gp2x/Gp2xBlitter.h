// The page flip at the vertical sync and the blitter's drawing into the back
// framebuffer. Rectangles are clipped to the 320 x 240 screen in 64 bits,
// and a copy whose source leaves its block draws nothing.
#pragma once

#include <cstdint>

// False when the sync does not come within the poll limit.
bool WaitVerticalSync();
// Shows the back framebuffer; the shown one becomes the back one, and the
// two pointers are swapped with the pages.
void FlipPages(std::uint16_t*& frontBuffer, std::uint16_t*& backBuffer);
// FlipPages unless the first framebuffer is already on display, in which
// case no register is written and nothing is swapped.
void ShowFirstPage(std::uint16_t*& frontBuffer, std::uint16_t*& backBuffer);

void BlitterClearScreen();
void BlitterFillRect(int x, int y, int width, int height, std::uint32_t colour);

struct BlitterSource {
    std::uint32_t physical;  // of the block's first byte
    std::uint32_t bytes;     // the block's size
    std::uint32_t pitch;     // bytes per row
};
// The width x height rectangle at (sourceX, sourceY) of the source to (x, y);
// keyed: source pixels equal to key leave the destination as it was.
void BlitterCopy(const BlitterSource& source, int sourceX, int sourceY, int x, int y, int width, int height);
void BlitterCopyKeyed(const BlitterSource& source, int sourceX, int sourceY, int x, int y, int width, int height,
                      std::uint16_t key);
