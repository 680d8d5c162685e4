// The Wiz's input device: the button device, and SDL's mouse through the
// stand-in of the touch pointer, filtered.
#include <SDL/SDL.h>

#include <chrono>

#include "handheld/InputDevice.h"
#include "handheld/InputDeviceHardware.h"

namespace {

// The pointer's sampling clock: monotonic, so a change of the time of day
// cannot hold the pointer still.
std::uint32_t MonotonicMilliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

std::uint32_t InputDevice::Open(void*, void*, bool) {
    OpenButtons();
    pointerVisible = 0;
    SDL_ShowCursor(SDL_DISABLE);
    pointerDevice = 1;
    return 1;
}

void InputDevice::Close() {
    pointerVisible = 1;
    CloseButtons();
    pointerDevice = -1;
}

bool InputDevice::PollMouse(MouseSample& sample) {
    return pointer.Poll(MonotonicMilliseconds(), pointerDevice >= 0, mouseX, mouseY, sample,
                        ReadTouchScreen) != 0;
}
