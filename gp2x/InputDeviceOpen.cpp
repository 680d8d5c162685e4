// The GP2X's input device: the button device, and the F200's touch screen as
// the pointer (none on the F100).
#include "gp2x/TouchScreen.h"
#include "handheld/InputDevice.h"

std::uint32_t InputDevice::Open(void*, void*, bool) {
    OpenButtons();
    pointerDevice = OpenTouchScreen();
    return 1;
}

void InputDevice::Close() {
    pointerVisible = 1;
    CloseButtons();
    CloseTouchScreen(pointerDevice);
    pointerDevice = -1;
}

bool InputDevice::PollMouse(MouseSample& sample) {
    return PollTouchScreen(pointerDevice, mouseX, mouseY, sample) != 0;
}
