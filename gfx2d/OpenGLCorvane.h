// The display device: window, GL context, sprite table, layers, surfaces and frame timing.
//
// Declared once for every program; each platform defines the methods in its own
// folder. Window, instance and context handles are opaque here, so this header
// stays free of the platform's headers.
#pragma once

#include <cstdint>

#include "runtime/GrowArray.h"
#include "runtime/RtTypes.h"

// One vertex of the device's vertex buffer: position and texture coordinates.
struct DeviceVertex {
    float x, y, z, u, v;
};

// The sprite table's record of one slot; the display code needs its texture only.
struct SpriteSlot {
    std::uint32_t texture;
};

// One off-screen surface; the display code needs its texture only.
struct OffscreenSurface {
    std::uint32_t texture;
};

// One background layer; the display code needs its tile textures only.
struct BackgroundLayer {
    std::uint32_t* tileTextures;
    std::int32_t tileCount;
};

constexpr int kSpriteSlotCount = 65536;
constexpr int kFontSlotCount = 32;
constexpr int kFontSpriteBase = kSpriteSlotCount - kFontSlotCount;
constexpr int kBackbufferSaveSlot = kFontSpriteBase - 1;
constexpr int kOffscreenSurfaceCount = 32;
constexpr int kBackgroundLayerCount = 8;

// The program's message hook as the frame end passes it on; null for none.
using MessageHook = RtNumber (*)();

class OpenGLCorvane {
public:
    OpenGLCorvane();
    OpenGLCorvane(const OpenGLCorvane&) = delete;
    OpenGLCorvane& operator=(const OpenGLCorvane&) = delete;
    virtual ~OpenGLCorvane();

    // 1 when the window and the GL context exist; 0 when the window class or
    // the window cannot be made. Colour depth 0 takes the desktop's.
    int OpenDisplay(void* instance, int width, int height, int depth, int fps, int samples);
    int CloseDisplay();
    int SetWindowed();
    // 0 after falling back to windowed mode.
    int SetFullscreen();
    int HideDisplay();
    int SetScreenMode(int width, int height, int depth, int full);
    void SetFrameRateLimit(int fps);
    // Width or height 0 or less: the whole screen.
    void SetViewport2D(int x, int y, int w, int h);
    void SetDisplaySize(int w, int h);
    void ClearToColour(std::uint32_t colour);
    void SetSmoothing(int flag);
    void ApplySmoothing();
    // A multisampled pixel-format number for the device context, or 0.
    int ChooseMultisampleFormat(void* deviceContext, const void* pixelFormat, int samples);
    int HasWglExtension(const char* name);

    // Shows the frame and waits for the next one's due time; returns 1.
    int SwapAndLimitFrame(MessageHook hook);
    // Dispatches the queued messages of the device's window; returns 1.
    int PumpMessages(MessageHook hook);

    void ClearSpriteSlot(int slot);
    void EndOffscreenDrawing();
    void DeleteBackgroundLayer(int layer);
    void DrawBackgroundLayer(int layer);
    void BindSpriteTextures(int first, int second, int mipmapped);
    // An empty name empties the font's slot.
    void LoadFontImage(int font, const char* name);

    GrowArray<DeviceVertex> vertexBuffer{128, 512};
    std::int32_t firstBoundSprite;
    std::int32_t secondBoundSprite;
    std::int32_t boundMipmapped;
    SpriteSlot* sprites = nullptr;
    float globalAlpha = 0.0f;
    OffscreenSurface surfaces[kOffscreenSurfaceCount] = {};
    std::int32_t currentSurface = -1;
    void* alphaMasks[kSpriteSlotCount] = {};
    BackgroundLayer layers[kBackgroundLayerCount] = {};
    std::uint8_t smoothing = 1;
    void* window = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t colourDepth = 0;
    std::uint8_t fullscreen = 0;
    std::int32_t multisampleCount = 0;
    std::int32_t viewportX = 0;
    std::int32_t viewportY = 0;
    std::int32_t viewportWidth = 0;
    std::int32_t viewportHeight = 0;
    std::int32_t rotated = 0;
    std::uint32_t spriteKeyColour = 0x8000ff;
    std::uint32_t fontKeyColour = 0;
    std::int32_t glReady = 0;
    double nextFrameTime;
    double framePeriod = 0;
    void* instance = nullptr;
    void* glContext = nullptr;
};

// The engine's one display device; null before start-up and after shutdown.
extern OpenGLCorvane* EngineDisplay;

// The screen-mode command: stores the mode in ProjectSettings, switches the
// display and runs five frame ends.
void ChangeScreenMode(int width, int height, int full);
