// The handheld display device's record: construction, opening the display
// over SDL's video and the software screen, slot resets and teardown.
#include "handheld/OpenGLCorvane.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "handheld/SoftScreen.h"
#include "runtime/Timer.h"

namespace {

constexpr RtNumber kFastestFramePeriod = 2.0f;

// The frame period of a frame rate: 0 or less runs as fast as 2 ms allow.
RtNumber FramePeriod(int fps) {
    return fps <= 0 ? kFastestFramePeriod : RtNumber(1000.0f / static_cast<float>(fps));
}

}  // namespace

OpenGLCorvane::OpenGLCorvane() {
    sprites = new SpriteSlot[kSpriteSlotCount]();
    for (int slot = 0; slot < kSpriteSlotCount; ++slot) ResetSlot(slot);
    for (SoftSprite& layer : layers) layer.Clear();
}

OpenGLCorvane::~OpenGLCorvane() {
    EndOffscreenDrawing();
    for (OffscreenSurface& surface : surfaces) surface.Release();
    CloseDisplay();
    delete[] sprites;
    sprites = nullptr;
    vertexBuffer.Release();
}

int OpenGLCorvane::OpenDisplay(void*, int w, int h, int, int fps, int samples, int) {
    framePeriod = FramePeriod(fps);
    multisampleCount = samples;
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::printf("Couldn't initialize SDL:\n%s\n", SDL_GetError());
        std::exit(1);
    }
    std::printf("Set Vidmode\n");
    // Pixels reach the panel through the software screen; the surface only
    // gives the program its window.
    const SDL_Surface* surface = SDL_SetVideoMode(w, h, 16, SDL_DOUBLEBUF);
    if (surface == nullptr) std::printf("failed: %s\n", SDL_GetError());
    // A surface without OpenGL has no attributes to ask for: SDL's X11 video
    // would call into a GL library it never loaded.
    const bool openGl = surface != nullptr && (surface->flags & SDL_OPENGL) != 0;
    const auto report = [openGl](const char* name, SDL_GLattr attribute, int requested) {
        int value = 0;
        if (openGl) SDL_GL_GetAttribute(attribute, &value);
        std::printf("%s: requested %d, got %d\n", name, requested, value);
    };
    report("SDL_GL_RED_SIZE", SDL_GL_RED_SIZE, 5);
    report("SDL_GL_GREEN_SIZE", SDL_GL_GREEN_SIZE, 6);
    report("SDL_GL_BLUE_SIZE", SDL_GL_BLUE_SIZE, 5);
    report("SDL_GL_DEPTH_SIZE", SDL_GL_DEPTH_SIZE, 16);
    report("SDL_GL_DOUBLEBUFFER", SDL_GL_DOUBLEBUFFER, 1);
    colourDepth = 16;
    height = h;
    width = w;
    fullscreen = 0;
    // The frame clock runs on the screen's timer: without the screen the
    // program cannot go on. The screen has said which step failed.
    if (!TheScreen.Open(w, h, 0)) std::exit(1);
    nextFrameTime = static_cast<RtNumber>(GetRawMilliseconds());
    SetViewport2D(0, 0, 0, 0);
    displayOpen = 1;
    return 1;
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
    if (IsSpriteNumber(slot)) ResetSlot(slot);
}

void OpenGLCorvane::ClearAllSprites() {
    for (int slot = 0; slot < kSpriteSlotCount; ++slot) ResetSlot(slot);
    for (SoftSprite& layer : layers) layer.Clear();
}

void OpenGLCorvane::CloseDisplay() {
    ClearAllSprites();
    SDL_Quit();
}
