// The Windows display device: window, GL context, sprite textures, layers,
// surfaces and frame timing. The command layer's view of it is
// gfx2d/OpenGLCorvane.h; window, instance and context handles are opaque
// here, so this header stays free of <windows.h>.
#pragma once

#include <cstdint>

#include "gfx2d/DisplayDeviceState.h"
#include "gfx2d/DisplayDeviceTypes.h"
#include "runtime/GrowArray.h"
#include "runtime/RtTypes.h"

// One corner of a textured 2D quad: position and texture coordinates.
struct QuadVertex {
    float x, y, u, v;
};

// One off-screen surface. A width of 0 means no framebuffer object: the
// surface then draws on the back buffer and copies the result.
struct OffscreenSurface {
    std::uint32_t framebuffer = 0;
    std::uint32_t depthRenderbuffer = 0;
    std::int32_t savedFramebuffer = 0;  // the binding in force when it was made current
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t spriteSlot = 0;

    // True when a framebuffer object of w x h was made.
    bool Init(int w, int h, bool withDepth);
    void Release();
};

constexpr int kLayerGridSide = 8;
constexpr int kLayerTileCount = kLayerGridSide * kLayerGridSide;

// One background layer: an 8 x 8 grid of tile textures; the tile in column c
// and row r (row 0 at the top) is entry c x 8 + r. All zero when empty.
struct BackgroundLayer {
    std::uint32_t textures[kLayerTileCount];
    std::int32_t textureWidths[kLayerTileCount];
    std::int32_t textureHeights[kLayerTileCount];
    std::int32_t tileWidths[kLayerTileCount];
    std::int32_t tileHeights[kLayerTileCount];
    std::int32_t columnCount;
    std::int32_t rowCount;
};

// The fonts' textures live in the top sprite slots; the one below them keeps
// the saved back buffer.
constexpr int kBackbufferSaveSlot = kFontSpriteBase - 1;

// The program's message hook as the frame end passes it on; null for none.
using MessageHook = RtNumber (*)();

class OpenGLCorvane : public DisplayDeviceState {
public:
    OpenGLCorvane();
    OpenGLCorvane(const OpenGLCorvane&) = delete;
    OpenGLCorvane& operator=(const OpenGLCorvane&) = delete;
    virtual ~OpenGLCorvane();

#include "gfx2d/DisplayDeviceOperations.inc"

    // 1 when the window and the GL context exist; 0 when the window class or
    // the window cannot be made. Colour depth 0 takes the desktop's.
    int OpenDisplay(void* instance, int width, int height, int depth, int fps, int samples);
    int CloseDisplay();
    int SetWindowed();
    // 0 after falling back to windowed mode.
    int SetFullscreen();
    int HideDisplay();
    int SetScreenMode(int width, int height, int depth, int full);
    void SetDisplaySize(int w, int h);
    void ApplySmoothing();
    // A multisampled pixel-format number for the device context, or 0.
    int ChooseMultisampleFormat(void* deviceContext, const void* pixelFormat, int samples);
    int HasWglExtension(const char* name);

    // Shows the frame and waits for the next one's due time; returns 1.
    int SwapAndLimitFrame(MessageHook hook);
    // Dispatches the queued messages of the device's window; returns 1.
    int PumpMessages(MessageHook hook);

    void ClearAllSpritesAndLayers();
    // The texture that BindSpriteTextures binds for sprite n: the table's
    // entry when a table is given, else the slot's mip-mapped or plain
    // texture; 0 for a number outside the sprite table.
    std::uint32_t SpriteTexture(int n, int mipmapped, const std::uint32_t* table) const;

    // Draws the whole device vertex buffer in the GL primitive mode.
    void DrawVertexArray(std::uint32_t mode);
    // Clamp-to-edge on the bound texture, then a fan of the four corners.
    static void DrawTexturedQuad(const QuadVertex (&corners)[4]);

    GrowArray<DeviceVertex> vertexBuffer{128, 512};
    std::int32_t firstBoundSprite;
    std::int32_t secondBoundSprite;
    std::int32_t boundMipmapped;
    float globalAlpha = 0.0f;
    OffscreenSurface surfaces[kOffscreenSurfaceCount] = {};
    std::int32_t currentSurface = -1;
    void* alphaMasks[kSpriteSlotCount] = {};
    BackgroundLayer layers[kBackgroundLayerCount] = {};
    std::uint8_t smoothing = 1;
    void* window = nullptr;
    std::int32_t colourDepth = 0;
    std::int32_t multisampleCount = 0;
    std::uint32_t fontKeyColour = 0;
    std::int32_t glReady = 0;
    double nextFrameTime;
    double framePeriod = 0;
    void* instance = nullptr;
    void* glContext = nullptr;
};
