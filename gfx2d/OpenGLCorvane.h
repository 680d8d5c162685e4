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

// The sprite table's record of one slot. A loaded slot's texture sides are the
// powers of two (at least 16) that hold its image, which the texture keeps
// upside down; an empty slot has texture sides -1 and image sides 0.
struct SpriteSlot {
    std::uint32_t texture = 0;
    std::uint32_t mipmappedTexture = 0;  // square, mipmapped copy; loaded sprite slots only
    float uExtent = 1.0f;                // image width / texture width
    float vExtent = 1.0f;                // image height / texture height
    std::int16_t textureWidth = -1;
    std::int16_t textureHeight = -1;
    std::int16_t imageWidth = 0;
    std::int16_t imageHeight = 0;
    std::int16_t frameWidth = 0;  // anim frames; emptying a slot keeps them
    std::int16_t frameHeight = 0;

    // Records the image and texture sides and the extents they give.
    void SetSides(int imageW, int imageH, int textureW, int textureH) {
        imageWidth = static_cast<std::int16_t>(imageW);
        imageHeight = static_cast<std::int16_t>(imageH);
        textureWidth = static_cast<std::int16_t>(textureW);
        textureHeight = static_cast<std::int16_t>(textureH);
        uExtent = static_cast<float>(imageWidth) / static_cast<float>(textureWidth);
        vExtent = static_cast<float>(imageHeight) / static_cast<float>(textureHeight);
    }
};

// A slot's image width and height.
struct SpriteExtent {
    std::int32_t width;
    std::int32_t height;
};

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

// Glyph width and height of a font; 0 and 0 for an empty font slot.
struct FontGlyphSize {
    std::int32_t width;
    std::int32_t height;
};

constexpr int kSpriteSlotCount = 65536;
constexpr int kFontSlotCount = 32;
constexpr int kFontSpriteBase = kSpriteSlotCount - kFontSlotCount;
constexpr int kBackbufferSaveSlot = kFontSpriteBase - 1;
constexpr int kOffscreenSurfaceCount = 32;
constexpr int kBackgroundLayerCount = 8;

constexpr bool IsSpriteNumber(int n) { return n >= 0 && n < kSpriteSlotCount; }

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
    void ClearAllSpritesAndLayers();

    // Background layers.
    bool LoadBackgroundLayer(int layer, const char* name);
    void DrawBackgroundLayer(int layer);
    void DeleteBackgroundLayer(int layer);
    void GrabScreenToLayer(int layer);

    // Off-screen surfaces.
    void CreateOffscreenSurface(int surface, int slot, int width, int height);
    int UseOffscreenSurface(int surface);
    void EndOffscreenDrawing();

    // Flat drawing, polygons and screen read-back. Colours are 0x00BBGGRR.
    void BeginPolygon(int sprite, int mode);
    void AddPolygonVertex(float x, float y, float u, float v, std::uint32_t colour);
    void NewPolygonStrip();
    void FlushPolygon();
    void PlotPixel(int x, int y, std::uint32_t colour);
    void DrawLineSegment(int x1, int y1, int x2, int y2, std::uint32_t colour);
    void FillRect(int x, int y, int w, int h, std::uint32_t colour);
    std::uint32_t ReadPixel(int x, int y);
    // The sprite key colour as the framebuffer stores it, packed 0xRRGGBB00.
    std::uint32_t ProbeKeyColour();
    bool GrabScreenToSprite(int sprite, int x, int y, int w, int h);
    void SetKeyColours(std::uint32_t colour);

    // Pixel-exact collision of two sprites, or of one frame of each.
    bool TestSpriteCollision(int sprite1, int sprite2, int x1, int y1, int x2, int y2);
    bool TestAnimCollision(int sprite1, int frame1, int x1, int y1, int sprite2, int frame2, int x2, int y2);

    // Saving pixels: the format follows the name's extension.
    bool WriteImageFile(const char* name, const std::uint8_t* source, int width, int height, int rowLength,
                        int rows, bool topDown);
    bool WriteSpriteImage(int sprite, const char* name);
    bool WriteScreenImage(const char* name);

    // Fonts.
    void PrintText(int font, const char* text, float x, float y, float z);
    void PrintText3D(int font, const char* text, float x, float y, float z, float size);
    FontGlyphSize FontCharSize(int font) const;
    void InstallBuiltinFont(int font);
    // Draws the whole device vertex buffer in the GL primitive mode.
    void DrawVertexArray(std::uint32_t mode);
    // The slot as a camera-facing quad standing on the 3D point.
    void DrawSpriteBillboard(int sprite, float x, float y, float z, float scale);
    // first < 0: untextured. A table, when given, holds the texture names to bind.
    void BindSpriteTextures(int first, int second, int mipmapped, const std::uint32_t* table = nullptr);
    // True when the slot holds the image; a failed load leaves the slot empty.
    // key is 0x00BBGGRR or -1 for none.
    bool LoadSpriteFromFile(int slot, const char* name, std::int32_t key, bool normalMap);
    // Sprite numbers outside the table draw nothing and have size 0 x 0;
    // frame methods draw nothing while the slot's frame size has a 0 side.
    void BlitSprite(int sprite, int x, int y);
    void BlitSpriteStretched(int sprite, int x, int y, int w, int h);
    void BlitSpriteRotatedZoomed(int sprite, int x, int y, float angle, float zoom);
    SpriteExtent SpriteSize(int sprite) const;
    void SetAnimFrameSize(int sprite, int frameWidth, int frameHeight);
    void BlitAnimFrame(int sprite, int frame, int x, int y);
    void BlitAnimFrameStretched(int sprite, int frame, int x, int y, int w, int h);
    void BlitAnimFrameRotatedZoomed(int sprite, int frame, int x, int y, float angle, float zoom);
    // Clamp-to-edge on the bound texture, then a fan of the four corners.
    static void DrawTexturedQuad(const QuadVertex (&corners)[4]);
    // An empty name empties the font's slot and gives false; any other name is
    // loaded with the font key colour: true when the slot holds the image.
    bool LoadFontImage(int font, const char* name);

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
