// The keyboard through the key state of the messages this thread has pumped, mapped by scan code.
#include "win32/InputDevice.h"

#include <windows.h>

void InputDevice::Open(void* w, void*, int hidePointer) {
    window = w;
    for (int code = 1; code < 256; ++code) {
        const UINT scan = code < 128 ? static_cast<UINT>(code) : 0xE000u | static_cast<UINT>(code - 128);
        virtualKeys[code] = static_cast<std::uint8_t>(MapVirtualKeyA(scan, MAPVK_VSC_TO_VK_EX));
    }
    ShowSystemPointer(hidePointer != 0 ? 0 : 1);
}

void InputDevice::Close() {
    ShowSystemPointer(1);
    window = nullptr;
}

void InputDevice::PollKeyboard() {
    for (int code = 0; code < 256; ++code) {
        const int vk = virtualKeys[code];
        keys[code] = vk != 0 && (GetKeyState(vk) & 0x8000) != 0 ? 0x80 : 0;
    }
}

void InputDevice::ShowSystemPointer(int visible) {
    const std::uint8_t wanted = visible != 0 ? 1 : 0;
    if (wanted != pointerVisible) ShowCursor(wanted ? TRUE : FALSE);
    pointerVisible = wanted;
}
