// The touch screen: a raw panel reading turned into screen pixels by the
// seven-number calibration "/etc/pointercal" (x = (c + a*X + b*Y) / s,
// y = (f + d*X + e*Y) / s).
#include <SDL/SDL.h>

#include <cstdint>
#include <fstream>

#include "consolesim/ConsoleInputSim.h"
#include "handheld/ConsoleSystemFiles.h"
#include "handheld/InputDeviceHardware.h"

namespace {

struct Calibration {
    std::int64_t a = 1, b = 0, c = 0, d = 0, e = 1, f = 0, s = 1;
};

Calibration ReadCalibration() {
    std::ifstream file(SystemFilePath("/etc/pointercal"));
    Calibration read;
    if (!(file >> read.a >> read.b >> read.c >> read.d >> read.e >> read.f >> read.s) || read.s == 0)
        return {};
    return read;
}

std::uint16_t ToPixel(std::int64_t value) { return static_cast<std::uint16_t>(value); }

PointerReading g_touch{false, 0, 0};

}  // namespace

void SimSetTouch(bool pressed, int rawX, int rawY) {
    const Calibration cal = ReadCalibration();
    g_touch = {pressed, ToPixel((cal.c + cal.a * rawX + cal.b * rawY) / cal.s),
               ToPixel((cal.f + cal.d * rawX + cal.e * rawY) / cal.s)};
}

PointerReading ReadTouchScreen() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_PumpEvents();
    return g_touch;
}
