// SoftScreen: the handhelds' software screen. An RGB565 back buffer and a
// 16-bit depth buffer, the current draw target and its viewport, the blend
// amount and its pixel-write function. One global instance, TheScreen.
// Opening, closing, showing a frame, clears, fills and sprite copies are the
// platform's: the Wiz (handheld/SoftScreen.cpp) copies its back buffer into
// the console's framebuffer, turned by 90 degrees for the portrait panel; the
// GP2X (gp2x/SoftScreen.cpp) draws into one of two hardware framebuffers and
// flips them, filling and copying with the blitter.
#pragma once

#include <cstdint>

#include "softrender/SoftGlState.h"

// A rectangle of target pixels: columns left to right - 1, rows top to bottom - 1.
struct TargetRect {
    std::int64_t left;
    std::int64_t top;
    std::int64_t right;
    std::int64_t bottom;

    bool IsEmpty() const { return right <= left || bottom <= top; }
};

class SoftScreen {
public:
    PixelWriteFunc pixelWrite = &SoftScreen::WritePixel;
    std::int32_t targetWidth = 0;  // also the target's row stride
    std::int32_t targetHeight = 0;
    // Drawing coordinate (x, y) is target pixel (x + viewportX, y + viewportY).
    std::int32_t viewportX = 0;
    std::int32_t viewportY = 0;
    std::int32_t viewportWidth = 0;
    std::int32_t viewportHeight = 0;
    std::int16_t* depth = nullptr;  // one entry per back-buffer pixel; reset to 0x7F7F
    std::int32_t depthDirty = 0;
    std::uint8_t rotated = 1;  // read only by GetSize
    std::int32_t blendAmount = 0;  // -255..255: 0 plain, negative translucent, positive additive
    std::int32_t pixelCount = 0;   // width x height of the last Open
    std::uint16_t* framebuffer = nullptr;  // the page on display
    std::uint16_t* backBuffer = nullptr;
    std::int32_t backWidth = 0;
    std::int32_t backHeight = 0;
    std::uint16_t* target = nullptr;  // the back buffer or a caller's pixel block
    std::uint16_t clearColour = 0;

    SoftScreen() = default;
    SoftScreen(const SoftScreen&) = delete;
    SoftScreen& operator=(const SoftScreen&) = delete;
    ~SoftScreen();

    // Wiz: maps the registers and the framebuffer, turns the panel to
    // portrait, starts the timer, allocates the buffers. GP2X: starts the
    // display hardware and takes the depth buffer from the pool. Then binds
    // the buffers to SoftGl. A step that fails is reported on the standard
    // output, everything is closed again and the result is false.
    bool Open(std::int32_t width, std::int32_t height, std::uint8_t rotated);
    // Frees the buffers; the Wiz also returns the panel to landscape, stops
    // the timer and closes the devices.
    void Close();
    bool IsOpen() const { return backBuffer != nullptr; }

    // Open's first and last steps on both consoles: the size, viewport and
    // back-buffer fields; then SoftGl bound to the buffers, the depth reset
    // and the back buffer made the target.
    void TakeSize(std::int32_t width, std::int32_t height, std::uint8_t rotated);
    void BindBuffers();

    void Present();
    void CopyToFramebuffer(const std::uint16_t* source);
    // destination is the portrait framebuffer, source a back-buffer picture:
    // source pixel (x, y) goes to destination (319 - x) x 240 + y. A back
    // buffer other than 320 x 240 gives its part inside that picture.
    void CopyRotated(std::uint16_t* destination, const std::uint16_t* source) const;

    void Clear();
    void ClearDepth();
    void SetBlendMode(std::int32_t amount);
    static void WritePixel(std::uint16_t* pixel, std::uint32_t colour);
    static void WritePixelTranslucent(std::uint16_t* pixel, std::uint32_t colour);
    static void WritePixelAdditive(std::uint16_t* pixel, std::uint32_t colour);
    // The two blending functions above, for SoftGl to recognise.
    static KnownBlends BlendFunctions();

    // A negative width or height extends left or up; clipped to the viewport.
    void FillRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::uint16_t colour);
    // FillRect's rectangle in target pixels, cut to the viewport and the target.
    TargetRect FillArea(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) const;
    // FillRect by the processor into the target, through the pixel-write
    // function while a blend amount is set.
    void FillInSoftware(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                        std::uint16_t colour);
    void DrawLine(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::uint16_t colour);
    // Passes target pixel (x + viewportX, y + viewportY) to the pixel-write
    // function when it lies inside the target.
    void PlotPixel(std::int64_t x, std::int64_t y, std::uint16_t colour);
    // A block with both sizes positive becomes the target with a viewport of
    // its own size; anything else returns to the back buffer and keeps the viewport.
    void SetTarget(std::uint16_t* pixels, std::int32_t width, std::int32_t height);
    void GetSize(std::int32_t& width, std::int32_t& height) const;
    // Turns the block by 90 degrees counter-clockwise in place: with the
    // panel's 76800 pixels open and a target of at least that many, its first
    // 76800 pixels as the panel's 320 x 240 picture; else the target-sized block.
    void RotateInPlace(std::uint16_t* pixels);
    void SetLandscapeScan(std::int32_t on);
    void WaitDisplayFlag();

    // The viewport cut to the target, in target pixels: where fills and
    // sprite copies may draw.
    TargetRect ClipRect() const;
};

extern SoftScreen TheScreen;
