// The display device's life: construction, opening and closing the window and its GL context.
#include "gfx2d/OpenGLCorvane.h"

#include <windows.h>

#include <GL/gl.h>
#include <cstring>
#include <new>

#include "runtime/RuntimeError.h"
#include "runtime/Timer.h"
#include "win32/GlExtensions.h"
#include "win32/MainWindowProc.h"
#include "win32/WindowHandles.h"

namespace {

// The one string is both the class name and the window's first caption: CreateDisplayWindow passes
// it twice.
constexpr char kClassName[] = "Quorvix";
constexpr int kIconResource = 101;
constexpr char kSoftwareRenderer[] = "Mesa Windows GDI Driver";
constexpr char kSoftwareCaption[] = "!!OpenGL Software Emulation!!";
constexpr char kSoftwareMessage[] =
    "Please update your GFX adapter's driver\n"
    "so it can render OpenGL by HARDWARE\n"
    "\n"
    "\n"
    "Bitte aktualisieren Sie Ihren\n"
    "Grafkkartentreiber, damit er OpenGL\n"
    "per HARDWARE unterst\xfctzt!";

// Kept for the whole process, because a window class outlives its windows and registering the same
// name again would fail. A failed attempt leaves it false, so the next open tries again.
bool WindowClassRegistered = false;
bool SoftwareGlWarned = false;
bool RendererNameRead = false;
char RendererName[256] = {};

bool RegisterWindowClass(HINSTANCE instance) {
    if (WindowClassRegistered) return true;
    WNDCLASSA windowClass = {};
    // CS_OWNDC gives each window a device context of its own, so the pixel format and the current
    // GL context stay in force after ReleaseDC.
    windowClass.style = CS_BYTEALIGNWINDOW | CS_BYTEALIGNCLIENT | CS_OWNDC;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kIconResource));
    windowClass.lpszClassName = kClassName;
    WindowClassRegistered = RegisterClassA(&windowClass) != 0;
    return WindowClassRegistered;
}

HWND CreateDisplayWindow(HINSTANCE instance, int width, int height) {
    // Centred by the requested size, without the caption: 640 x 480 on a 1920 x 1080 screen gives
    // x = 640 and y = 300.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    // With a 23 pixel caption and 1 pixel borders, a height of 480 becomes 480 + 23 + 6 = 509.
    const int outerHeight = height + GetSystemMetrics(SM_CYCAPTION) + 6 * GetSystemMetrics(SM_CYBORDER);
    return CreateWindowExA(0, kClassName, kClassName, WS_CAPTION, x, y, width, outerHeight, nullptr, nullptr,
                           instance, nullptr);
}

PIXELFORMATDESCRIPTOR DisplayPixelFormat(int colourBits) {
    PIXELFORMATDESCRIPTOR format = {};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_SUPPORT_COMPOSITION;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = static_cast<BYTE>(colourBits);
    format.cDepthBits = 24;
    format.cStencilBits = 8;
    return format;
}

// Warns once per process when the chosen format is the system's software renderer.
void CheckSoftwareRenderer(HDC dc) {
    if (SoftwareGlWarned) return;
    PIXELFORMATDESCRIPTOR chosen = {};
    if (DescribePixelFormat(dc, GetPixelFormat(dc), sizeof chosen, &chosen) == 0) return;
    if (!RendererNameRead) {
        // Set before the query, so a null answer is not asked for again. glGetString needs a
        // current context, which OpenDisplay has by then.
        RendererNameRead = true;
        const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        // At most 255 characters are copied; the last byte of the zeroed array stays the
        // terminator.
        if (name != nullptr) std::strncpy(RendererName, name, sizeof RendererName - 1);
    }
    // Either sign is enough for the warning: the generic format flag or the renderer's exact name.
    if ((chosen.dwFlags & PFD_GENERIC_FORMAT) == 0 && std::strcmp(RendererName, kSoftwareRenderer) != 0) return;
    SoftwareGlWarned = true;
    MessageBoxA(nullptr, kSoftwareMessage, kSoftwareCaption, MB_ICONWARNING);
    AppendErrorLog("OpenGL Software Emulation");
}

}  // namespace

OpenGLCorvane::OpenGLCorvane() : nextFrameTime(GetRawMilliseconds()) {
    sprites = new SpriteSlot[kSpriteSlotCount]();
    for (int slot = 0; slot < kSpriteSlotCount; ++slot) ClearSpriteSlot(slot);
}

// Surfaces go first, since deleting their GL names needs the context that CloseDisplay detaches.
// The sprite array must outlast CloseDisplay, which clears each slot.
OpenGLCorvane::~OpenGLCorvane() {
    EndOffscreenDrawing();
    for (OffscreenSurface& surface : surfaces) surface.Release();
    CloseDisplay();
    if (glContext != nullptr) wglDeleteContext(AsContext(glContext));
    glContext = nullptr;
    delete[] sprites;
    vertexBuffer.Release();
}

// Returns 1 on success and 0 when the class or a window cannot be made. A zero depth takes the
// desktop's, a zero width or height the created window's outer size, and zero samples skips the
// multisample pass.
int OpenGLCorvane::OpenDisplay(void* moduleInstance, int w, int h, int depth, int fps, int samples) {
    SetFrameRateLimit(fps);
    HINSTANCE hinstance = AsInstance(moduleInstance);
    if (!RegisterWindowClass(hinstance)) return 0;
    instance = moduleInstance;
    multisampleCount = samples;
    HWND hwnd = CreateDisplayWindow(hinstance, w, h);
    window = hwnd;
    if (hwnd == nullptr) return 0;
    if (depth == 0) depth = DesktopBitsPerPixel();
    if (w == 0 || h == 0) {
        RECT outer;
        GetWindowRect(hwnd, &outer);
        if (w == 0) w = outer.right - outer.left;
        if (h == 0) h = outer.bottom - outer.top;
    }
    fullscreen = 0;
    colourDepth = depth;
    width = w;
    height = h;

    HDC dc = GetDC(hwnd);
    PIXELFORMATDESCRIPTOR format = DisplayPixelFormat(colourDepth);
    SetPixelFormat(dc, ChoosePixelFormat(dc, &format), &format);
    // CloseDisplay keeps the context, so a reopened display tries the old one first and replaces
    // it only if it cannot be made current on the new window.
    if (glContext == nullptr) glContext = wglCreateContext(dc);
    if (!wglMakeCurrent(dc, AsContext(glContext))) {
        wglDeleteContext(AsContext(glContext));
        glContext = wglCreateContext(dc);
        wglMakeCurrent(dc, AsContext(glContext));
    }
    ReleaseDC(hwnd, dc);

    if (multisampleCount != 0) {
        dc = GetDC(hwnd);
        const int multisampled = ChooseMultisampleFormat(dc, &format, multisampleCount);
        ReleaseDC(hwnd, dc);
        if (multisampled != 0) {
            // A window's pixel format can be set only once, so the multisample format needs a
            // second window and a context made for it.
            CloseDisplay();
            hwnd = CreateDisplayWindow(hinstance, w, h);
            window = hwnd;
            if (hwnd == nullptr) return 0;
            dc = GetDC(hwnd);
            SetPixelFormat(dc, multisampled, &format);
            glContext = wglCreateContext(dc);
            wglMakeCurrent(dc, AsContext(glContext));
            ReleaseDC(hwnd, dc);
        }
    }

    dc = GetDC(hwnd);
    CheckSoftwareRenderer(dc);
    ReleaseDC(hwnd, dc);

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Set again because CloseDisplay in the multisample pass zeroes the size; the locals still
    // hold the resolved values.
    width = w;
    height = h;
    colourDepth = depth;
    fullscreen = 0;
    nextFrameTime = GetRawMilliseconds();
    // Extension entry points depend on the current context, so they are loaded only once the final
    // one is in place.
    LoadGlExtensions();
    LoadFramebufferEntryPoints();

    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    SetViewport2D(0, 0, 0, 0);
    glReady = 1;
    return 1;
}

// Drops sprites and background layers while the context is still current, then destroys the
// window. Without a window that last step is skipped, so a repeated call is harmless there. The
// context itself survives for the next OpenDisplay or the destructor.
int OpenGLCorvane::CloseDisplay() {
    for (int slot = 0; slot < kSpriteSlotCount; ++slot) ClearSpriteSlot(slot);
    for (int layer = 0; layer < kBackgroundLayerCount; ++layer) DeleteBackgroundLayer(layer);
    SetWindowed();
    HWND hwnd = AsWindow(window);
    if (hwnd != nullptr) {
        HDC dc = GetDC(hwnd);
        // Detaches only this display's context; a different current one is left alone.
        if (wglGetCurrentContext() == AsContext(glContext)) wglMakeCurrent(dc, nullptr);
        ReleaseDC(hwnd, dc);
        InvalidateRect(nullptr, nullptr, TRUE);
        DestroyWindow(hwnd);
    }
    window = nullptr;
    width = 0;
    height = 0;
    return 0;
}
