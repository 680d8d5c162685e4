// The touch screen on a desktop: SDL's mouse in the program's window, and a
// panel that a test touches. The panel's raw reading is turned into screen
// pixels by the seven-number calibration "/etc/pointercal"
// (x = (c + a*X + b*Y) / s, y = (f + d*X + e*Y) / s); while it is touched it
// is the pointer.
#include <SDL/SDL.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "consolesim/ConsoleInputSim.h"
#include "handheld/ConsoleSystemFiles.h"
#include "handheld/InputDeviceHardware.h"

namespace {

struct Calibration {
    std::int64_t a, b, c, d, e, f, s;
};

// A file without seven numbers or with a divisor of 0 or less gives none.
std::optional<Calibration> ReadCalibration() {
    std::ifstream file(SystemFilePath("/etc/pointercal"));
    Calibration read{};
    if (!(file >> read.a >> read.b >> read.c >> read.d >> read.e >> read.f >> read.s) || read.s <= 0)
        return std::nullopt;
    return read;
}

// (offset + p*X + q*Y) / s, or none when a step overflows.
std::optional<std::int64_t> Calibrated(std::int64_t offset, std::int64_t p, std::int64_t q, std::int64_t s,
                                       std::int64_t rawX, std::int64_t rawY) {
    std::int64_t px, qy, sum;
    if (__builtin_mul_overflow(p, rawX, &px) || __builtin_mul_overflow(q, rawY, &qy) ||
        __builtin_add_overflow(offset, px, &sum) || __builtin_add_overflow(sum, qy, &sum))
        return std::nullopt;
    return sum / s;
}

std::uint16_t ToPixel(std::int64_t value) { return static_cast<std::uint16_t>(value); }

PointerReading g_touch{false, 0, 0};

// The window's pointer stands for the touch screen, whose positions are
// absolute. SDL turns a hidden and grabbed mouse (the hidden-pointer
// setting) into relative motion, whose position no longer follows the
// pointer; the desktop keeps it absolute, unless the user set otherwise.
[[maybe_unused]] const bool g_absolutePointer = setenv("SDL_MOUSE_RELATIVE", "0", 0) == 0;

}  // namespace

void SimSetTouch(bool pressed, int rawX, int rawY) {
    const std::optional<Calibration> cal = ReadCalibration();
    std::optional<std::int64_t> x, y;
    if (cal) {
        x = Calibrated(cal->c, cal->a, cal->b, cal->s, rawX, rawY);
        y = Calibrated(cal->f, cal->d, cal->e, cal->s, rawX, rawY);
    }
    // A calibration that overflows is as unusable as a missing one.
    if (!x || !y) {
        x = rawX;
        y = rawY;
    }
    g_touch = {pressed, ToPixel(*x), ToPixel(*y)};
}

PointerReading ReadTouchScreen() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_PumpEvents();
    if (g_touch.pressed) return g_touch;
    int x = 0, y = 0;
    const Uint8 buttons = SDL_GetMouseState(&x, &y);
    return {(buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0, static_cast<std::uint16_t>(x),
            static_cast<std::uint16_t>(y)};
}
