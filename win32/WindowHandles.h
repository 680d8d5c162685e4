// The display code's small Win32 helpers: its opaque handles as Win32 types, the desktop's depth.
#pragma once

#include <windows.h>

inline HWND AsWindow(void* handle) { return static_cast<HWND>(handle); }
inline HGLRC AsContext(void* handle) { return static_cast<HGLRC>(handle); }
inline HINSTANCE AsInstance(void* handle) { return static_cast<HINSTANCE>(handle); }

inline int DesktopBitsPerPixel() {
    HDC screen = GetDC(nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    return bits;
}
