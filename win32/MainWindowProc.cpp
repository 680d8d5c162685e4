// The main window's procedure: pause on losing the focus, the end of the program on closing.
#include "win32/MainWindowProc.h"

#include "gfx2d/ProjectSettings.h"
#include "runtime/RuntimeError.h"
#include "win32/EngineGlobals.h"

namespace {

// Losing the focus pauses only outside debug mode and with auto-pause on.
bool PausesOnFocus() { return ProjectSettings.debugMode == 0 && AutoPause == 1; }

void OnActivate(HWND window, WORD state) {
    if (!PausesOnFocus()) return;
    if (state == WA_ACTIVE || state == WA_CLICKACTIVE) {
        SetWindowTextA(window, WindowCaption.buf);
        Paused = 0;
    } else if (state == WA_INACTIVE && IsWindowVisible(window)) {
        // Hiding the active window deactivates it: a hidden window runs on.
        const RtString caption = WindowCaption + " <pause>";
        SetWindowTextA(window, caption.buf);
        Paused = 1;
    }
}

}  // namespace

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_ACTIVATE:
            OnActivate(window, LOWORD(wparam));
            return 0;
        case WM_CLOSE:
            EndProgram();
        case WM_ERASEBKGND:
            return 1;
        case WM_SYSKEYDOWN:
            // The frame end reads Alt+F4 from the keyboard. The default
            // procedure would close the window on it whenever the message
            // pump took the key before the keyboard poll did, so a screen
            // that waits for a press ended or stayed by chance.
            if (wparam == VK_F4) return 0;
            break;
        case WM_SYSCOMMAND:
            switch (wparam & 0xFFF0) {
                case SC_SCREENSAVE:
                case SC_MONITORPOWER:
                    return 0;
                case SC_CLOSE:
                    EndProgram();
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}
