// DirectInput 7 keyboard, mouse and joysticks, with the system key state, cursor and WinMM as fallbacks.
#define DIRECTINPUT_VERSION 0x0700
#include "win32/InputDevice.h"

#include <windows.h>

#include <dinput.h>
#include <mmsystem.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "gfx2d/InputMapping.h"
#include "runtime/RuntimeError.h"
#include "runtime/Timer.h"
#include "win32/WindowHandles.h"
#include "win32/WindowMessageCount.h"

namespace {

// Opens the input devices and turns their readings into key, mouse and joystick states, with
// system calls standing in where DirectInput or a device is not available. Open comes first: it
// records the window and the cursor position, fills the key table and collects the joysticks;
// Close gives the devices back. Key tests on a DirectInput keyboard read the buffer that
// PollKeyboard last filled. The mouse methods share the position, the visibility flag and the
// cached movement, so the order in which these change matters. A lost device is set up and
// acquired again during polling.
constexpr DWORD kForegroundExclusive = DISCL_FOREGROUND | DISCL_EXCLUSIVE;  // 5
constexpr DWORD kForegroundShared = DISCL_FOREGROUND | DISCL_NONEXCLUSIVE;  // 6
// Screen point to which PollMouse returns a hidden cursor when there is no DirectInput mouse;
// movement is measured from it.
constexpr int kCursorParkX = 200;
constexpr int kCursorParkY = 200;
// The key and character messages that a DirectInput keyboard makes redundant.
constexpr UINT kFirstKeyMessage = 0x100;
constexpr UINT kLastKeyMessage = 0x108;

// Reaches the callback as its context pointer; the entries below count are filled without gaps.
struct JoystickEnumeration {
    int count;
    IDirectInputA* directInput;
    IDirectInputDevice2A* devices[kMaxJoysticks];
    char names[kMaxJoysticks][InputDevice::kJoystickNameSize];
    HWND window;
};

// Holds a device only while EnumJoystickCallback runs, which nulls it again before returning.
IDirectInputDeviceA* EnumeratedDevice = nullptr;
// Fetched at the first layout lookup and then kept, so a later switch of layout is not followed.
HKL KeyboardLayout = nullptr;
// Lower-case form of the character that ReadKeyChar last found, 0 for none.
int LastKeyChar = 0;

// The header must be the one inside the full property structure, because DirectInput reads on past
// it. The result is ignored, so a missing axis does not rule a joystick out.
void SetAxisProperty(IDirectInputDevice2A* device, REFGUID property, DWORD offset, DIPROPHEADER& header) {
    header.dwObj = offset;
    device->SetProperty(property, &header);
}

// Range -32768 .. 32768 on the six axes; dead zone 0 on X and Y, which must
// take it for the joystick to count.
bool SetJoystickProperties(IDirectInputDevice2A* device) {
    DIPROPRANGE range{};
    range.diph.dwSize = sizeof range;
    range.diph.dwHeaderSize = sizeof range.diph;
    range.diph.dwHow = DIPH_BYOFFSET;
    range.lMin = -32768;
    range.lMax = 32768;
    for (DWORD offset : {DIJOFS_X, DIJOFS_Y, DIJOFS_Z, DIJOFS_RX, DIJOFS_RY, DIJOFS_RZ}) {
        SetAxisProperty(device, DIPROP_RANGE, offset, range.diph);
    }
    DIPROPDWORD deadZone{};
    deadZone.diph.dwSize = sizeof deadZone;
    deadZone.diph.dwHeaderSize = sizeof deadZone.diph;
    deadZone.diph.dwHow = DIPH_BYOFFSET;
    deadZone.dwData = 0;
    for (DWORD offset : {DIJOFS_X, DIJOFS_Y}) {
        deadZone.diph.dwObj = offset;
        if (FAILED(device->SetProperty(DIPROP_DEADZONE, &deadZone.diph))) return false;
    }
    return true;
}

// Takes the pointer by reference to leave it null, so a second call does nothing.
template <typename Device>
void Release(Device*& device) {
    if (device == nullptr) return;
    device->Unacquire();
    device->Release();
    device = nullptr;
}

// A joystick is recorded only when it takes its properties; one that does
// not is released, and its slot stays free for the next.
BOOL CALLBACK EnumJoystickCallback(LPCDIDEVICEINSTANCEA instance, LPVOID context) {
    auto& record = *static_cast<JoystickEnumeration*>(context);
    if (FAILED(record.directInput->CreateDevice(instance->guidInstance, &EnumeratedDevice, nullptr))) {
        EnumeratedDevice = nullptr;
        return DIENUM_CONTINUE;
    }
    IDirectInputDevice2A* device = nullptr;
    // A device beyond the last slot is still released below before the enumeration stops.
    const bool full = record.count >= kMaxJoysticks;
    // The second interface holds a reference of its own.
    if (!full) EnumeratedDevice->QueryInterface(IID_IDirectInputDevice2A, reinterpret_cast<void**>(&device));
    Release(EnumeratedDevice);
    if (full) return DIENUM_STOP;
    if (device == nullptr) return DIENUM_CONTINUE;
    device->SetDataFormat(&c_dfDIJoystick);
    device->SetCooperativeLevel(record.window, kForegroundExclusive);
    if (!SetJoystickProperties(device)) {
        Release(device);
        return DIENUM_CONTINUE;
    }
    device->Acquire();
    record.devices[record.count] = device;
    std::snprintf(record.names[record.count], InputDevice::kJoystickNameSize, "%s, %s",
                  instance->tszInstanceName, instance->tszProductName);
    ++record.count;
    return DIENUM_CONTINUE;
}

std::int16_t Sign(LONG value) { return static_cast<std::int16_t>((value > 0) - (value < 0)); }

// Any non-zero result counts: besides the bit for a key that is down now, the system may set the
// low bit for a press since an earlier query.
bool AsyncDown(int virtualKey) { return GetAsyncKeyState(virtualKey) != 0; }

}  // namespace

// Returns 1, or a code for what could not be had. A later failure overwrites an earlier one, so a
// mouse failure hides that of the keyboard; joystick failures do not change the result.
std::uint32_t InputDevice::Open(void* w, void* instance, bool pointerHidden) {
    selectedMouse = 0;
    std::uint32_t result = 1;
    if (FAILED(DirectInputCreateA(static_cast<HINSTANCE>(instance), 0x0700, &directInput, nullptr))) {
        directInput = nullptr;
        AppendErrorLog("No DX_Input");
        result = kNoDirectInput;
    }
    window = w;
    HWND hwnd = AsWindow(window);
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(hwnd, &cursor);
    mouseX = cursor.x;
    mouseY = cursor.y;
    // Without DirectInput the joystick count and names come from WinMM, and the device set-up
    // below is skipped.
    if (directInput == nullptr) {
        joystickCount = std::min<int>(static_cast<int>(joyGetNumDevs()), kMaxJoysticks);
        for (int n = 0; n < joystickCount; ++n) {
            JOYCAPSA caps{};
            joyGetDevCapsA(static_cast<UINT_PTR>(n), &caps, sizeof caps);
            std::snprintf(joystickNames[n], kJoystickNameSize, "%s", caps.szPname);
        }
        BuildKeyTable(false);
        return result;
    }
    if (SUCCEEDED(directInput->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr))) {
        keyboard->SetDataFormat(&c_dfDIKeyboard);
        if (SUCCEEDED(keyboard->SetCooperativeLevel(hwnd, DISCL_FOREGROUND)) && FAILED(keyboard->Acquire())) {
            AppendErrorLog("No DX_KB");
            result = kKeyboardNotAcquired;
        }
    } else {
        keyboard = nullptr;
    }
    BuildKeyTable(keyboard != nullptr);
    // MoveCursorToMouse does nothing while the pointer counts as visible, so the flag is cleared
    // before that call and set after it.
    pointerVisible = 0;
    if (pointerHidden) {
        if (SUCCEEDED(directInput->CreateDevice(GUID_SysMouse, &mouse, nullptr))) {
            mouse->SetDataFormat(&c_dfDIMouse);
            mouseLevel = static_cast<std::int32_t>(kForegroundExclusive);
            if (SUCCEEDED(mouse->SetCooperativeLevel(hwnd, kForegroundExclusive)) &&
                FAILED(mouse->Acquire())) {
                AppendErrorLog("No DX_Mouse");
                result = kMouseNotAcquired;
            }
        } else {
            mouse = nullptr;
        }
    } else {
        MoveCursorToMouse();
        SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
        pointerVisible = 1;
    }
    // Collected in a local record first, so a failed enumeration leaves the members as they were.
    JoystickEnumeration record{};
    record.directInput = directInput;
    record.window = hwnd;
    if (SUCCEEDED(directInput->EnumDevices(DIDEVTYPE_JOYSTICK, EnumJoystickCallback, &record,
                                           DIEDFL_ATTACHEDONLY))) {
        joystickCount = record.count;
        std::copy(std::begin(record.devices), std::end(record.devices), joysticks);
        std::memcpy(joystickNames, record.names, sizeof joystickNames);
    }
    return result;
}

// The mouse first goes back to shared use, and a hidden cursor moves to the tracked position so
// that the pointer reappears there. Devices are released before the DirectInput object that
// created them.
void InputDevice::Close() {
    if (mouse != nullptr) {
        mouse->Unacquire();
        mouse->SetCooperativeLevel(AsWindow(window), kForegroundShared);
        mouse->Acquire();
        MoveCursorToMouse();
        SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
        pointerVisible = 1;
    }
    Release(mouse);
    Release(keyboard);
    for (IDirectInputDevice2A*& joystick : joysticks) Release(joystick);
    if (directInput != nullptr) directInput->Release();
    directInput = nullptr;
}

// A DirectInput keyboard takes the codes as they are, so each maps to itself. Otherwise keyboard
// becomes null, which the other methods test to choose the system calls, and the table supplies
// virtual keys.
void InputDevice::BuildKeyTable(bool directKeyboard) {
    if (directKeyboard) {
        for (int code = 0; code < 256; ++code) keyTable[code] = static_cast<std::uint16_t>(code);
        return;
    }
    keyboard = nullptr;
    constexpr std::array<std::uint16_t, 256> kTable = FallbackKeyTable();
    std::copy(kTable.begin(), kTable.end(), keyTable);
}

// Each reading of the keyboard costs the system several round trips, and the
// game asks for a key many times a frame: within one clock millisecond and
// with no window message taken since the last reading, that reading stands.
void InputDevice::PollKeyboard() {
    const double millisecond = std::floor(GetRawMilliseconds());
    if (millisecond == lastPollMillisecond && WindowMessagesTaken == lastPollMessages) return;
    lastPollMillisecond = millisecond;
    lastPollMessages = WindowMessagesTaken;
    HWND hwnd = AsWindow(window);
    // While this window is not the active one, keyState keeps its last reading.
    if (GetActiveWindow() != hwnd) return;
    if (keyboard == nullptr) {
        GetKeyboardState(keyState);
        return;
    }
    // Pending key messages are thrown away, since the state is read from the device itself. The
    // loop body is empty because PeekMessageA does the removing.
    if (GetInputState()) {
        MSG message;
        while (PeekMessageA(&message, hwnd, kFirstKeyMessage, kLastKeyMessage, PM_REMOVE)) {
        }
    }
    // Acquire also succeeds when the keyboard is already acquired, so the set-up is repeated only
    // after a real failure.
    if (FAILED(keyboard->Acquire())) {
        keyboard->SetDataFormat(&c_dfDIKeyboard);
        keyboard->SetCooperativeLevel(hwnd, DISCL_FOREGROUND);
        keyboard->Acquire();
    }
    keyboard->GetDeviceState(sizeof keyState, keyState);
}

// Codes wrap to one byte, so 300 asks for 44. DirectInput sets the top bit of a key that is down;
// without its keyboard, the system is asked for the mapped virtual key at the moment of the call.
bool InputDevice::IsKeyHeld(int code) const {
    code &= 0xFF;
    if (keyboard != nullptr) return (keyState[code] & 0x80) != 0;
    return AsyncDown(keyTable[code]);
}

void InputDevice::MoveCursorToMouse() {
    if (pointerVisible != 0) return;
    POINT point{mouseX, mouseY};
    ClientToScreen(AsWindow(window), &point);
    SetCursorPos(point.x, point.y);
}

// Movement is the distance from the stored position, which then becomes the cursor's: stored 100
// and cursor 130 give 30, and a second call with a still cursor gives 0.
void InputDevice::MovementFromCursor(MouseSample& sample) {
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(AsWindow(window), &cursor);
    sample.moveX = static_cast<std::int16_t>(cursor.x - mouseX);
    sample.moveY = static_cast<std::int16_t>(cursor.y - mouseY);
    mouseX = cursor.x;
    mouseY = cursor.y;
}

// Movement and wheel are taken once per mouseRefresh and cached; calls in between get the cached
// values with fresh buttons. False means that the mouse was lost and the first attempt to
// reacquire it failed; the sample is then zeroed.
bool InputDevice::PollMouse(MouseSample& sample) {
    if (mouseRefresh == 0) {
        sample.moveX = cachedMove[0];
        sample.moveY = cachedMove[1];
        sample.wheel = cachedMove[2];
    }
    if (mouse != nullptr) {
        DIMOUSESTATE state{};
        if (FAILED(mouse->GetDeviceState(sizeof state, &state))) {
            if (FAILED(mouse->Acquire())) {
                mouse->SetDataFormat(&c_dfDIMouse);
                mouse->SetCooperativeLevel(AsWindow(window), static_cast<DWORD>(mouseLevel));
                mouse->Acquire();
                sample = MouseSample{};
                return false;
            }
            // Acquired but still unreadable: a pending mouseRefresh stays set, so the next call
            // tries again.
            if (FAILED(mouse->GetDeviceState(sizeof state, &state))) return true;
        }
        if (mouseRefresh != 0) {
            mouseRefresh = 0;
            // Only the direction is kept: a wheel delta of 240 gives 1, and -120 gives -1.
            sample.wheel = Sign(state.lZ);
            // A visible pointer is followed itself, which keeps the stored position on it; with a
            // hidden one the device's relative counts are added up.
            if (pointerVisible != 0) {
                MovementFromCursor(sample);
            } else {
                sample.moveX = static_cast<std::int16_t>(state.lX);
                sample.moveY = static_cast<std::int16_t>(state.lY);
                mouseX += sample.moveX;
                mouseY += sample.moveY;
            }
            cachedMove[0] = sample.moveX;
            cachedMove[1] = sample.moveY;
            cachedMove[2] = sample.wheel;
        }
        sample.button1 = state.rgbButtons[0] != 0 ? 1 : 0;
        sample.button2 = state.rgbButtons[1] != 0 ? 1 : 0;
        sample.button3 = state.rgbButtons[2] != 0 ? 1 : 0;
        return true;
    }
    if (mouseRefresh != 0) {
        mouseRefresh = 0;
        if (pointerVisible != 0) {
            MovementFromCursor(sample);
        } else {
            // Returning the cursor to the parking point each time keeps a screen edge from ending
            // the movement. Found at x = 215, it has moved 15.
            POINT cursor{};
            GetCursorPos(&cursor);
            SetCursorPos(kCursorParkX, kCursorParkY);
            sample.moveX = static_cast<std::int16_t>(cursor.x - kCursorParkX);
            sample.moveY = static_cast<std::int16_t>(cursor.y - kCursorParkY);
            mouseX += sample.moveX;
            mouseY += sample.moveY;
        }
        sample.wheel = 0;
        cachedMove[0] = sample.moveX;
        cachedMove[1] = sample.moveY;
        cachedMove[2] = sample.wheel;
    }
    sample.button1 = AsyncDown(VK_LBUTTON) ? 1 : 0;
    sample.button2 = AsyncDown(VK_RBUTTON) ? 1 : 0;
    sample.button3 = AsyncDown(VK_MBUTTON) ? 1 : 0;
    return true;
}

// Forces a fresh reading; the movement it takes goes into cachedMove, where a following PollMouse
// can still find it.
int InputDevice::AnyMouseButton() {
    mouseRefresh = 1;
    MouseSample sample{};
    PollMouse(sample);
    return sample.button1 != 0 || sample.button2 != 0 || sample.button3 != 0 ? 1 : 0;
}

void InputDevice::ShowSystemPointer(int visible) {
    const DWORD level = visible != 0 ? kForegroundShared : kForegroundExclusive;
    if (mouse != nullptr) {
        // DirectInput refuses a new cooperative level while the device is acquired. mouseLevel
        // keeps the level for when PollMouse must set the mouse up again.
        mouse->Unacquire();
        mouseLevel = static_cast<std::int32_t>(level);
        mouse->SetCooperativeLevel(AsWindow(window), level);
        mouse->Acquire();
    }
    if (visible != 0) {
        MoveCursorToMouse();
        SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
    } else {
        SetCursor(nullptr);
    }
    // Set last, because MoveCursorToMouse above acts only if the pointer was hidden until now.
    pointerVisible = visible != 0 ? 1 : 0;
}

void InputDevice::GetJoystickState(int joystick, JoystickState& state) {
    // Only the low byte counts, read as signed: 256 means joystick 0, while 200 becomes -56 and
    // gets the idle state.
    const int n = static_cast<std::int8_t>(static_cast<std::uint8_t>(joystick));
    IDirectInputDevice2A* device = n >= 0 && n < kMaxJoysticks ? joysticks[n] : nullptr;
    state = kIdleJoystick;
    if (device != nullptr) {
        if (FAILED(device->Poll())) {
            device->SetDataFormat(&c_dfDIJoystick);
            device->SetCooperativeLevel(AsWindow(window), kForegroundExclusive);
            device->Acquire();
            if (FAILED(device->Poll())) return;
        }
        // The state is filled directly, so JoystickState must match the size and layout of the
        // c_dfDIJoystick format.
        if (FAILED(device->GetDeviceState(sizeof state, &state))) state = kIdleJoystick;
        return;
    }
    // An empty slot 0 or 1 falls back to WinMM; other numbers, or a failed query, leave the idle
    // state.
    if (n != 0 && n != 1) return;
    JOYINFOEX info{};
    info.dwSize = sizeof info;
    info.dwFlags = JOY_RETURNALL;
    if (joyGetPosEx(n == 0 ? JOYSTICKID1 : JOYSTICKID2, &info) != JOYERR_NOERROR) return;
    state.x = static_cast<std::int32_t>(info.dwXpos);
    state.y = static_cast<std::int32_t>(info.dwYpos);
    state.z = static_cast<std::int32_t>(info.dwZpos);
    state.hats[0] = info.dwPOV;
    for (int button = 0; button < 4; ++button) {
        // A held button stores its own bit (1, 2, 4 or 8), so test for non-zero rather than for
        // one value.
        state.buttons[button] = static_cast<std::uint8_t>(info.dwButtons & (1u << button));
    }
    for (int button = 4; button < 8; ++button) state.buttons[button] = state.buttons[0];
}

int InputDevice::GetJoystickCount() const { return joystickCount; }

int InputDevice::GetMouseCount() const { return 1; }

// Positive numbers become 1; zero and negative ones are kept.
void InputDevice::SelectMouse(int n) { selectedMouse = n > 0 ? 1 : n; }

// The whole slot is copied, so the caller's buffer must hold kJoystickNameSize bytes. A number
// outside the count gives an empty name.
void InputDevice::GetJoystickName(char* name, int joystick) const {
    name[0] = 0;
    if (joystick < 0 || joystick >= joystickCount) return;
    std::memcpy(name, joystickNames[joystick], kJoystickNameSize);
}

void InputDevice::PlayForceFeedback(int joystick, int iterations, double durationMs, double x, double y) {
    IDirectInputDevice2A* device = joystick >= 0 && joystick < kMaxJoysticks ? joysticks[joystick] : nullptr;
    if (device == nullptr) return;
    device->Acquire();
    DIDEVCAPS caps{};
    caps.dwSize = sizeof caps;
    device->GetCapabilities(&caps);
    if ((caps.dwFlags & DIDC_FORCEFEEDBACK) == 0) return;
    device->SendForceFeedbackCommand(DISFFC_RESET);
    x = std::clamp(x, -1.0, 1.0);
    y = std::clamp(y, -1.0, 1.0);
    // Strength grows with the square of the deflection: x = 1, y = 0 gives 5000, and both at 1
    // give 10000. The clamping keeps it within that DirectInput maximum.
    DICONSTANTFORCE force{static_cast<LONG>((x * x + y * y) * 10000 * 0.5)};
    DWORD axes[2] = {DIJOFS_X, DIJOFS_Y};
    LONG direction[2] = {static_cast<LONG>(x * 32767), static_cast<LONG>(y * 32767)};
    DIEFFECT effect{};
    effect.dwSize = sizeof effect;
    effect.dwFlags = DIEFF_CARTESIAN | DIEFF_OBJECTOFFSETS;
    // DirectInput counts in microseconds: 250 ms becomes 250000.
    effect.dwDuration = static_cast<DWORD>(durationMs * 1000);
    effect.dwSamplePeriod = 0;
    effect.dwGain = DI_FFNOMINALMAX;
    effect.dwTriggerButton = DIEB_NOTRIGGER;
    effect.dwTriggerRepeatInterval = 0;
    effect.cAxes = 2;
    effect.rgdwAxes = axes;
    effect.rglDirection = direction;
    effect.lpEnvelope = nullptr;
    effect.cbTypeSpecificParams = sizeof force;
    effect.lpvTypeSpecificParams = &force;
    IDirectInputEffect* created = nullptr;
    if (SUCCEEDED(device->CreateEffect(GUID_ConstantForce, &effect, &created, nullptr))) {
        // An iteration count of -1 converts to INFINITE, which repeats the effect until it is
        // stopped.
        created->Start(static_cast<DWORD>(iterations), 0);
    }
}

// A fixed character wins over the layout; otherwise the layout translates the key together with
// the current modifier state. 0 means no character.
int InputDevice::ScanCodeToChar(int code) {
    const int fixed = FixedKeyChar(code);
    if (fixed >= 0) return fixed;
    if (KeyboardLayout == nullptr) KeyboardLayout = GetKeyboardLayout(0);
    BYTE state[256];
    if (!GetKeyboardState(state)) return 0;
    const UINT virtualKey = MapVirtualKeyExA(static_cast<UINT>(code), MAPVK_VSC_TO_VK, KeyboardLayout);
    WORD out = 0;
    // Zero means no translation and a negative result a dead key; both count as no character.
    if (ToAsciiEx(virtualKey, static_cast<UINT>(code), state, &out, 0, KeyboardLayout) <= 0) return 0;
    return KeepLayoutChar(out & 0xFF);
}

// Reports a character once per press, taking the held key with the lowest scan code that yields
// one.
int InputDevice::ReadKeyChar() {
    PollKeyboard();
    int result = 0;
    int lower = 0;
    for (int code = 0; code < 255; ++code) {
        if (!IsKeyHeld(code)) continue;
        const int c = ScanCodeToChar(code);
        if (c == 0) continue;
        lower = ToLowerLetter(c);
        result = IsKeyHeld(kScanShiftLeft) || IsKeyHeld(kScanShiftRight) ? ToUpperLetter(c) : c;
        break;
    }
    // An unchanged character means a held key and gives 0; with no key held, 0 is stored, so the
    // same key counts again. If A is pressed while B is held, A is reported for its lower scan
    // code, and releasing it reports B once more.
    if (lower == LastKeyChar) return 0;
    LastKeyChar = lower;
    return result;
}
