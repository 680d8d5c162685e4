// The software screen's drawing by the processor: pixel-write functions,
// blend mode, fills, lines, the depth clear and the draw target. Nothing
// writes outside the target.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "handheld/ScreenPixelWrite.h"
#include "handheld/SoftScreen.h"
#include "softrender/Rgb565Blend.h"
#include "softrender/SoftGl.h"

namespace {

// Draws into whichever pixel block is the current target, with shared state deciding where and
// how: SetTarget picks the block, the viewport shifts coordinates, and SetBlendMode picks the
// write function. FillInSoftware cuts its rectangle once, through FillArea and ClipRect, and then
// writes without further tests. DrawLine sends its points through PlotPixel, which tests each
// against the target but not the viewport. TakeSize has to run before BindBuffers, which relies on
// its sizes and on both buffers being in place.
constexpr std::int16_t kDepthReset = 0x7F7F;

}  // namespace

void SoftScreen::WritePixel(std::uint16_t* pixel, std::uint32_t colour) { *pixel = static_cast<std::uint16_t>(colour); }

// Static, so that it fits a plain function pointer; having no object, it takes the amount from
// TheScreen.
void SoftScreen::WritePixelTranslucent(std::uint16_t* pixel, std::uint32_t colour) {
    *pixel = BlendTranslucent(*pixel, colour, TheScreen.blendAmount);
}

void SoftScreen::WritePixelAdditive(std::uint16_t* pixel, std::uint32_t colour) {
    *pixel = BlendAdditive(*pixel, colour, TheScreen.blendAmount);
}

KnownBlends SoftScreen::BlendFunctions() {
    // The amount goes out by address, so it can be read as it stands after any later SetBlendMode.
    return {&SoftScreen::WritePixelTranslucent, &SoftScreen::WritePixelAdditive, &TheScreen.blendAmount};
}

void SoftScreen::SetBlendMode(std::int32_t amount) {
    // Only the low 16 bits count, read as signed: 65535 becomes -1 and 65536 becomes 0.
    const std::int32_t a = static_cast<std::int16_t>(amount & 0xFFFF);
    blendAmount = std::clamp(a, -255, 255);
    // Amount and function have to change together, because fills and blits test blendAmount while
    // WithScreenPixelWrite goes by the pointer.
    pixelWrite = a == 0 ? &SoftScreen::WritePixel : a > 0 ? &SoftScreen::WritePixelAdditive : &SoftScreen::WritePixelTranslucent;
}

TargetRect SoftScreen::ClipRect() const {
    if (target == nullptr) return {0, 0, 0, 0};
    // The sums are 64-bit so that a far-off viewport cannot overflow. A viewport at (300, 10) of
    // 50 x 20 on a 320 x 240 target gives columns 300 to 319 and rows 10 to 29. The result may be
    // inverted, which IsEmpty also catches.
    return {std::max<std::int64_t>(viewportX, 0), std::max<std::int64_t>(viewportY, 0),
            std::min<std::int64_t>(std::int64_t{viewportX} + viewportWidth, targetWidth),
            std::min<std::int64_t>(std::int64_t{viewportY} + viewportHeight, targetHeight)};
}

TargetRect SoftScreen::FillArea(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) const {
    if (targetWidth == 0 || targetHeight == 0) return {0, 0, 0, 0};
    std::int64_t left = x, top = y, w = width, h = height;
    // x = 10 with width -4 becomes left 6 and width 4, columns 6 to 9.
    if (w < 0) left += w, w = -w;
    if (h < 0) top += h, h = -h;
    // The size shrinks before the edge moves to 0: left -3 with width 10 leaves width 7. A
    // rectangle wholly outside ends with a negative size and so comes out empty.
    if (left < 0) w += left, left = 0;
    if (top < 0) h += top, top = 0;
    const TargetRect clip = ClipRect();
    return {std::max(left + viewportX, clip.left), std::max(top + viewportY, clip.top),
            std::min(left + viewportX + w, clip.right), std::min(top + viewportY + h, clip.bottom)};
}

void SoftScreen::FillInSoftware(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                std::uint16_t colour) {
    const TargetRect area = FillArea(x, y, width, height);
    if (area.IsEmpty()) return;
    for (std::int64_t row = area.top; row < area.bottom; ++row) {
        std::uint16_t* out = target + row * targetWidth;
        if (blendAmount == 0) {
            std::fill(out + area.left, out + area.right, colour);
        } else {
            // The write function is chosen once per row, not once per pixel.
            WithScreenPixelWrite([&](auto write) {
                for (std::int64_t col = area.left; col < area.right; ++col) write(out + col, colour);
            });
        }
    }
}

void SoftScreen::PlotPixel(std::int64_t x, std::int64_t y, std::uint16_t colour) {
    const std::int64_t col = x + viewportX;
    const std::int64_t row = y + viewportY;
    if (target == nullptr || col < 0 || row < 0 || col >= targetWidth || row >= targetHeight) return;
    pixelWrite(target + row * targetWidth + col, colour);
}

void SoftScreen::DrawLine(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::uint16_t colour) {
    // Integer error stepping along the longer axis, with both end points drawn. From (0, 0) to (4,
    // 2), e starts at 0 and the points are (0, 0), (1, 0), (2, 1), (3, 1), (4, 2). Equal end
    // points take the second branch and plot one pixel.
    const std::int64_t dx = std::llabs(std::int64_t{x1} - x0);
    const std::int64_t dy = std::llabs(std::int64_t{y1} - y0);
    const std::int64_t sx = x1 > x0 ? 1 : x1 < x0 ? -1 : 0;
    const std::int64_t sy = y1 > y0 ? 1 : y1 < y0 ? -1 : 0;
    std::int64_t x = x0, y = y0;
    if (dx > dy) {
        std::int64_t e = 2 * dy - dx;
        for (std::int64_t i = 0; i <= dx; ++i) {
            PlotPixel(x, y, colour);
            if (e > 0) {
                y += sy;
                e += 2 * dy - 2 * dx;
            } else {
                e += 2 * dy;
            }
            x += sx;
        }
    } else {
        std::int64_t e = 2 * dx - dy;
        for (std::int64_t i = 0; i <= dy; ++i) {
            PlotPixel(x, y, colour);
            if (e > 0) {
                x += sx;
                e += 2 * dx - 2 * dy;
            } else {
                e += 2 * dx;
            }
            y += sy;
        }
    }
}

void SoftScreen::SetTarget(std::uint16_t* pixels, std::int32_t width, std::int32_t height) {
    if (pixels != nullptr && width > 0 && height > 0) {
        target = pixels;
        targetWidth = width;
        targetHeight = height;
        viewportX = viewportY = 0;
        viewportWidth = width;
        viewportHeight = height;
        return;
    }
    // The viewport of a previous block stays in force here; ClipRect cuts off what hangs over the
    // back buffer.
    target = backBuffer;
    targetWidth = backBuffer != nullptr ? backWidth : 0;
    targetHeight = backBuffer != nullptr ? backHeight : 0;
}

void SoftScreen::GetSize(std::int32_t& width, std::int32_t& height) const {
    width = rotated != 0 ? targetHeight : targetWidth;
    height = rotated != 0 ? targetWidth : targetHeight;
}

void SoftScreen::TakeSize(std::int32_t width, std::int32_t height, std::uint8_t turned) {
    pixelCount = width * height;
    viewportX = viewportY = 0;
    viewportWidth = width;
    viewportHeight = height;
    backWidth = width;
    backHeight = height;
    rotated = turned;
    framebuffer = nullptr;
}

void SoftScreen::BindBuffers() {
    SoftGl::Init(backBuffer, depth, backWidth, backHeight);
    SoftGl::SetKnownBlends(BlendFunctions());
    // Filled directly, since ClearDepth would skip a buffer whose dirty mark is 0.
    std::fill_n(depth, pixelCount, kDepthReset);
    depthDirty = 0;
    SetTarget(nullptr, 0, 0);
}

void SoftScreen::ClearDepth() {
    // Whatever writes depth has to set depthDirty, or the next clear is skipped.
    if (depthDirty == 0 || depth == nullptr) return;
    std::fill_n(depth, std::size_t(backWidth) * backHeight, kDepthReset);
    depthDirty = 0;
}
