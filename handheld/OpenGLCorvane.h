// The handheld display device: the sprite table and its software images,
// background layers, fonts and off-screen surfaces over the software screen
// (TheScreen) and SoftGl, and the frame timing. The command layer's view of
// it is gfx2d/OpenGLCorvane.h.
#pragma once

#include <cstdint>

#include "gfx2d/DisplayDeviceState.h"
#include "gfx2d/DisplayDeviceTypes.h"
#include "handheld/BitmapFont.h"
#include "handheld/SoftSprite.h"
#include "runtime/RtTypes.h"

// An off-screen surface: the image of its sprite slot is the draw target
// while the surface is in use. The two handles stay 0 on the handheld.
struct OffscreenSurface {
    std::uint32_t framebuffer = 0;
    std::uint32_t depthRenderbuffer = 0;
    std::int32_t spriteSlot = 0;

    // Framebuffer objects have no work on the handheld.
    void Release() {}
};

class OpenGLCorvane : public DisplayDeviceState {
public:
    OpenGLCorvane();
    OpenGLCorvane(const OpenGLCorvane&) = delete;
    OpenGLCorvane& operator=(const OpenGLCorvane&) = delete;
    virtual ~OpenGLCorvane();

#include "gfx2d/DisplayDeviceOperations.inc"

    // Opens the software screen at width x height; instance and fullscreen
    // have no effect. The Wiz starts SDL's video first and returns 1, or ends
    // the process when SDL or the screen cannot start; the GP2X starts its
    // display hardware instead and returns 0 when that fails.
    int OpenDisplay(void* instance, int width, int height, int depth, int fps, int samples, int full);
    int EnterFullscreen();
    int LeaveFullscreen();
    // Stores the screen size and resets the viewport; the screen keeps its size.
    void SetScreenSize(int w, int h);
    void ClearAllSprites();
    void CloseDisplay();
    // The frame end (PresentFrameWait.cpp) and the event pump (FrameEvents.cpp
    // of the platform): 0 when a quit event arrived, which only the Wiz's
    // window gives. The callbacks have no use on the handheld.
    int SwapAndLimitFrame(void* callback);
    int PumpMessages(void* callback);

    float globalAlpha = 0.0f;  // the alpha of polygon vertices
    OffscreenSurface surfaces[kOffscreenSurfaceCount] = {};
    std::int32_t currentSurface = -1;
    SoftSprite images[kSpriteSlotCount];  // one per sprite slot
    SoftSprite layers[kBackgroundLayerCount];
    // The last turned sprite, regrown as needed; it goes with the device, so
    // that its pixels return to the GP2X's pool before the pool is released.
    SoftSprite turnedSprite;
    BitmapFont fonts[kFontSlotCount];
    std::int32_t colourDepth = 0;
    std::int32_t multisampleCount = 0;
    std::uint32_t fontKeyColour = 0;
    std::int32_t displayOpen = 0;
    RtNumber nextFrameTime = 0;  // on the GetRawMilliseconds clock
    RtNumber framePeriod = 0;

    // The milliseconds between frames at a frame rate; 0 or less runs as
    // fast as 2 ms allow.
    static RtNumber FramePeriod(int fps);

private:
    // Empties the slot; its handles are zeroed once the display is open.
    void ResetSlot(int slot);
};
