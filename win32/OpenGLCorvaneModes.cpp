// The display's screen modes: windowed, full-screen and hidden, and the screen-mode command.
#include <windows.h>

#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/ProjectSettings.h"
#include "runtime/RuntimeError.h"
#include "win32/EngineGlobals.h"
#include "win32/InputDevice.h"
#include "gfx2d/PresentFrame.h"
#include "win32/SoundDevice.h"
#include "win32/WindowHandles.h"

namespace {

// Switches the display between windowed, full-screen and hidden, using the size and colour depth
// stored in the device. The fullscreen flag tells whether the desktop's mode has to be restored,
// so it is read before it is changed. Going full-screen opens a new window and destroys the old
// one, whereas the other two modes restyle the window they have. ChangeScreenMode therefore passes
// the current handle on to input, sound and MainWindow after the switch.
constexpr DWORD kModeRestoreWaitMs = 500;
constexpr int kCaptionBytes = 512;
constexpr int kFramesAfterModeChange = 5;

}  // namespace

int OpenGLCorvane::SetWindowed() {
    if (fullscreen == 1) {
        ChangeDisplaySettingsA(nullptr, 0);
        Sleep(kModeRestoreWaitMs);
    }
    HWND hwnd = AsWindow(window);
    if (hwnd != nullptr) {
        SetWindowLongA(hwnd, GWL_EXSTYLE, 0);
        SetWindowLongA(hwnd, GWL_STYLE, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
        UpdateWindow(hwnd);
        WINDOWPLACEMENT placement = {};
        placement.length = sizeof placement;
        int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
        int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
        // Keeps the window where it was; the centred position above serves only when the placement
        // cannot be read.
        if (GetWindowPlacement(hwnd, &placement)) {
            x = placement.rcNormalPosition.left;
            y = placement.rcNormalPosition.top;
        }
        // Adds three border widths on each side and the caption: 640 x 480 with a border of 1 and
        // a caption of 23 needs 646 x 509.
        const int outerWidth = width + 6 * GetSystemMetrics(SM_CXBORDER);
        const int outerHeight = height + GetSystemMetrics(SM_CYCAPTION) + 6 * GetSystemMetrics(SM_CYBORDER);
        // SWP_FRAMECHANGED is needed for the new styles to take effect on the frame.
        SetWindowPos(hwnd, HWND_NOTOPMOST, x, y, outerWidth, outerHeight, SWP_SHOWWINDOW | SWP_FRAMECHANGED);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        InvalidateRect(nullptr, nullptr, TRUE);
        UpdateWindow(hwnd);
        BringWindowToTop(hwnd);
    }
    SetViewport2D(0, 0, 0, 0);
    fullscreen = 0;
    return 1;
}

int OpenGLCorvane::SetFullscreen() {
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = static_cast<DWORD>(width);
    mode.dmPelsHeight = static_cast<DWORD>(height);
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    if (colourDepth != 0 && colourDepth != DesktopBitsPerPixel()) {
        mode.dmBitsPerPel = static_cast<DWORD>(colourDepth);
        mode.dmFields |= DM_BITSPERPEL;
    }
    if (ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) != DISP_CHANGE_SUCCESSFUL) {
        // Second try with the size alone, in case the colour depth was what the driver refused.
        mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
        if (ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) != DISP_CHANGE_SUCCESSFUL) {
            MessageBeep(MB_ICONWARNING);
            AppendErrorLog("No Fullscreen Mode available");
            SetWindowed();
            return 0;
        }
    }
    // OpenDisplay puts the new window in the same field, so the old handle and caption must be
    // saved first.
    HWND oldWindow = AsWindow(window);
    char caption[kCaptionBytes] = {};
    if (oldWindow != nullptr) GetWindowTextA(oldWindow, caption, sizeof caption);
    // OpenDisplay is given a frame rate of 0 here; saving the period and putting it back keeps the
    // frame limit.
    const double period = framePeriod;
    const int opened = OpenDisplay(instance, width, height, colourDepth, 0, multisampleCount);
    framePeriod = period;
    if (opened == 0) return 0;
    HWND hwnd = AsWindow(window);
    SetWindowTextA(hwnd, caption);
    if (oldWindow != nullptr) DestroyWindow(oldWindow);
    SetViewport2D(0, 0, 0, 0);
    SetWindowLongA(hwnd, GWL_STYLE, WS_POPUP | WS_MAXIMIZE);
    ShowWindow(hwnd, SW_RESTORE);
    UpdateWindow(hwnd);
    SetForegroundWindow(hwnd);
    SetFocus(hwnd);
    SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, width, height, 0);
    fullscreen = 1;
    return 1;
}

// The window is hidden, not destroyed, so SetWindowed can show it again.
int OpenGLCorvane::HideDisplay() {
    if (fullscreen == 1) ChangeDisplaySettingsA(nullptr, 0);
    HWND hwnd = AsWindow(window);
    if (hwnd != nullptr) {
        SetWindowLongA(hwnd, GWL_EXSTYLE, 0);
        SetWindowLongA(hwnd, GWL_STYLE, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
        ShowWindow(hwnd, SW_HIDE);
        UpdateWindow(hwnd);
    }
    fullscreen = 0;
    return 1;
}

// A 0 keeps the current width, height or depth; ChangeScreenMode passes depth 0 to leave the
// colour depth alone.
int OpenGLCorvane::SetScreenMode(int w, int h, int depth, int full) {
    if (w != 0) width = w;
    if (h != 0) height = h;
    if (depth != 0) colourDepth = depth;
    return full != 0 ? SetFullscreen() : SetWindowed();
}

void ChangeScreenMode(int w, int h, int full) {
    ProjectSettings.screenWidth = w;
    ProjectSettings.screenHeight = h;
    ProjectSettings.fullscreen = full;
    EngineDisplay->SetScreenMode(w, h, 0, full);
    EngineInput->ShowSystemPointer(EngineInput->pointerVisible);
    // Must follow SetScreenMode and precede the frames below, since the handle held until now may
    // belong to a destroyed window.
    EngineInput->window = EngineDisplay->window;
    MainWindow = EngineDisplay->window;
    EngineSound->SetWindow(EngineDisplay->window);
    for (int frame = 0; frame < kFramesAfterModeChange; ++frame) PresentFrame();
}
