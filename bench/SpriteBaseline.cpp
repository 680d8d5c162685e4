// The baseline of the time demo: the least that a 320 x 240 OpenGL program
// does per frame: take its window's messages, clear, draw 100 textured,
// alpha-tested 32 x 32 sprites, swap. No engine code. After kMeasuredFrames
// it writes "sprite-baseline.txt" in its folder: frames per second and CPU
// time per frame.
#include <windows.h>

#include <GL/gl.h>

#include <cstdint>
#include <cstdio>

#include "bench/ProcessCpuTime.h"

namespace {

// Control runs straight through WinMain: OpenWindow leaves a GL context current on this thread,
// LoadSpriteTexture sets the state that later frames rely on, and the loop then pumps messages,
// draws and swaps. DrawFrame binds no texture and sets no matrix, because what was set up once
// stays in force. Both clocks are read when the warm-up ends and again after the last swap, and
// the report is made from the differences.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kSprites = 100;
constexpr int kSpriteSize = 32;
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 1800;

double WallMilliseconds() {
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    // The counter's zero point is arbitrary, so WinMain uses the difference of two readings. At a
    // frequency of 10,000,000, a count of 25,000,000 gives 2500 ms.
    return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND OpenWindow(HINSTANCE instance) {
    WNDCLASSA windowClass{};
    // With its own DC the window hands out the same one here and in WinMain, so the pixel format
    // and context set below also serve SwapBuffers.
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "SpriteBaseline";
    RegisterClassA(&windowClass);
    RECT frame{0, 0, kWidth, kHeight};
    // Grows the rectangle so that the client area is 320 x 240; left and top turn negative, hence
    // the differences below.
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    HWND window = CreateWindowA("SpriteBaseline", "Sprite baseline", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
                                nullptr);
    HDC dc = GetDC(window);
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 32;
    format.cDepthBits = 16;
    SetPixelFormat(dc, ChoosePixelFormat(dc, &format), &format);
    wglMakeCurrent(dc, wglCreateContext(dc));
    return window;
}

// A sprite with a transparent border, as the game's are.
void LoadSpriteTexture() {
    static std::uint32_t pixels[kSpriteSize * kSpriteSize];
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            const bool inside = x > 3 && x < kSpriteSize - 4 && y > 3 && y < kSpriteSize - 4;
            // In memory the low byte is red: x = 10, y = 5 gives 0xFF005028, red 40, green 80,
            // blue 0, opaque. The border stays 0, so its alpha fails the test set below.
            pixels[y * kSpriteSize + x] = inside ? 0xFF000000u | static_cast<std::uint32_t>(x * 8 << 8 | y * 8) : 0;
        }
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter needs mipmaps; with level 0 alone the texture would be
    // incomplete and not be applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSpriteSize, kSpriteSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel, with y running down from the top left corner.
    glOrtho(0, kWidth, kHeight, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void DrawFrame(int frame) {
    glClearColor(0.1f, 0.2f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBegin(GL_QUADS);
    for (int sprite = 0; sprite < kSprites; ++sprite) {
        // The remainder keeps the whole sprite in the window: x ends at 287, its right edge at
        // 319. Sprite 10 in frame 100 lands at 470 % 288 = 182 and 580 % 208 = 164.
        const float x = static_cast<float>((sprite * 37 + frame) % (kWidth - kSpriteSize));
        const float y = static_cast<float>((sprite * 53 + frame / 2) % (kHeight - kSpriteSize));
        glTexCoord2f(0, 0);
        glVertex2f(x, y);
        glTexCoord2f(1, 0);
        glVertex2f(x + kSpriteSize, y);
        glTexCoord2f(1, 1);
        glVertex2f(x + kSpriteSize, y + kSpriteSize);
        glTexCoord2f(0, 1);
        glVertex2f(x, y + kSpriteSize);
    }
    glEnd();
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    HWND window = OpenWindow(instance);
    HDC dc = GetDC(window);
    LoadSpriteTexture();
    double startMs = 0, startCpuMs = 0;
    for (int frame = 0; frame < kWarmUpFrames + kMeasuredFrames; ++frame) {
        // Read before frame 60 is drawn, so frames 60 to 1859 are measured, exactly the 1800 that
        // the report divides by.
        if (frame == kWarmUpFrames) {
            startMs = WallMilliseconds();
            startCpuMs = ProcessCpuMilliseconds();
        }
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        DrawFrame(frame);
        SwapBuffers(dc);
    }
    const double wallMs = WallMilliseconds() - startMs;
    const double cpuMs = ProcessCpuMilliseconds() - startCpuMs;
    if (FILE* out = std::fopen("sprite-baseline.txt", "w")) {
        std::fprintf(out, "%d frames, %.1f frames per second, %.3f ms CPU per frame\n", kMeasuredFrames,
                     1000.0 * kMeasuredFrames / wallMs, cpuMs / kMeasuredFrames);
        std::fclose(out);
    }
    return 0;
}
