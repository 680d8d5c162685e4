// The handheld display device's record: construction, slot resets and
// teardown. Opening the display is the platform's (OpenGLCorvaneOpen.cpp).
#include "handheld/OpenGLCorvane.h"

#include <SDL/SDL.h>

namespace {

// Keeps the display's sprite slots, layers and frame settings, and resets them at construction, on
// request and at closing. ResetSlot is the shared step that empties one slot's record together
// with its image. Teardown runs through CloseDisplay, which still needs the slot array.
constexpr RtNumber kFastestFramePeriod = 2.0f;

}  // namespace

// The period is in milliseconds: 50 frames a second give 20, while 0 or a negative rate gives the
// 2 ms floor rather than a division by zero.
RtNumber OpenGLCorvane::FramePeriod(int fps) {
    return fps <= 0 ? kFastestFramePeriod : RtNumber(1000.0f / static_cast<float>(fps));
}

OpenGLCorvane::OpenGLCorvane() {
    sprites = new SpriteSlot[kSpriteSlotCount]();
    for (int slot = 0; slot < kSpriteSlotCount; ++slot) ResetSlot(slot);
    for (SoftSprite& layer : layers) layer.Clear();
}

OpenGLCorvane::~OpenGLCorvane() {
    // Offscreen drawing ends before the surfaces go, and the array is deleted only after
    // CloseDisplay, which writes to every slot.
    EndOffscreenDrawing();
    for (OffscreenSurface& surface : surfaces) surface.Release();
    CloseDisplay();
    delete[] sprites;
    sprites = nullptr;
}

int OpenGLCorvane::EnterFullscreen() {
    fullscreen = 1;
    return 1;
}

int OpenGLCorvane::LeaveFullscreen() {
    fullscreen = 0;
    return 1;
}

void OpenGLCorvane::SetScreenSize(int w, int h) {
    width = w;
    height = h;
    SetViewport2D(0, 0, 0, 0);
}

void OpenGLCorvane::SetFrameRateLimit(int fps) { framePeriod = FramePeriod(fps); }

void OpenGLCorvane::SetSmoothing(int) {}

void OpenGLCorvane::ResetSlot(int slot) {
    SpriteSlot& s = sprites[slot];
    // With the display closed, the two texture fields keep their values.
    if (displayOpen != 0) {
        s.texture = 0;
        s.mipmappedTexture = 0;
    }
    s.uExtent = 1.0f;
    s.vExtent = 1.0f;
    s.textureWidth = -1;
    s.textureHeight = -1;
    s.imageWidth = 0;
    s.imageHeight = 0;
    images[slot].Clear();
}

void OpenGLCorvane::ClearSpriteSlot(int slot) {
    // ResetSlot indexes without a check, so the caller's number is tested here and a bad one is
    // ignored.
    if (IsSpriteNumber(slot)) ResetSlot(slot);
}

void OpenGLCorvane::ClearAllSprites() {
    for (int slot = 0; slot < kSpriteSlotCount; ++slot) ResetSlot(slot);
    for (SoftSprite& layer : layers) layer.Clear();
}

void OpenGLCorvane::CloseDisplay() {
    ClearAllSprites();
    // Shuts down all of SDL, not just video, which is why ReleaseEngineObjects closes the input
    // device before deleting the display.
    SDL_Quit();
}
