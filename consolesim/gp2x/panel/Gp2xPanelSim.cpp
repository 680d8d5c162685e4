// The GP2X's panel on a desktop: at every frame the page that the display
// address registers name is shown upright, as it is, in an SDL window that
// the stand-in opens itself (the program starts no video). The console has
// no event pump, so the window's close is caught by SDL's event filter: it
// ends the program at the next pass over the window's events, which the
// stand-in makes at every frame and at every read of the buttons, so also
// while a menu waits for a key. The desktop pointer is the touch screen's
// pen: held down in the window, it touches the panel where it points.
#include <SDL/SDL.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>

#include "consolesim/gp2x/Gp2xSim.h"
#include "consolesim/PanelPicture.h"
#include "gp2x/Gp2xRegisters.h"
#include "gp2x/TouchCalibration.h"
#include "handheld/ConsoleSystemFiles.h"
#include "handheld/ConsoleHardware.h"

namespace {

constexpr std::uint32_t kUpperAddress = 0x2000000u;
constexpr std::uint32_t kUpperBytes = 0x2000000u;

int EndAtClose(const SDL_Event* event) {
    if (event->type == SDL_QUIT) std::exit(0);
    return 1;
}

// The raw reading of one axis that (factor * raw + offset) >> 16 maps onto
// the middle of the pixel; false when none fits in 16 bits.
bool RawReading(std::int32_t factor, std::int32_t offset, int pixel, std::uint16_t& raw) {
    if (factor == 0) return false;
    const double value = std::round(((pixel + 0.5) * 65536.0 - offset) / factor);
    if (value < 0 || value > 65535) return false;
    raw = static_cast<std::uint16_t>(value);
    return true;
}

// While the left button is held in the window: the raw reading that the
// calibration file maps onto the pointer's pixel.
bool PointerPen(std::uint16_t& rawX, std::uint16_t& rawY) {
    if (SDL_GetVideoSurface() == nullptr) return false;
    SDL_PumpEvents();
    int x = 0, y = 0;
    if ((SDL_GetMouseState(&x, &y) & SDL_BUTTON(SDL_BUTTON_LEFT)) == 0) return false;
    const TouchCalibration calibration = ReadTouchCalibration(SystemFilePath("/etc/pointercal").c_str());
    int mappedX = -1, mappedY = -1;
    return RawReading(calibration.c[0], calibration.c[2], x, rawX) &&
           RawReading(calibration.c[4], calibration.c[5], y, rawY) &&
           MapTouchPoint(calibration, rawX, rawY, mappedX, mappedY) && mappedX == x && mappedY == y;
}

// Tried once: without a display the frames are only dumped. SDL's video
// turns SIGINT and SIGTERM into quit events, which the console program,
// without video, never has: they end it as they would there.
bool OpenWindow() {
    static bool tried = false;
    if (SDL_GetVideoSurface() != nullptr || tried) return SDL_GetVideoSurface() != nullptr;
    tried = true;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) return false;
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    if (SDL_SetVideoMode(320, 240, 16, 0) == nullptr) return false;
    SDL_SetEventFilter(EndAtClose);
    SimGp2xSetPenSource(PointerPen);
    // The program's caption came before the window; the console has none.
    SDL_WM_SetCaption(program_invocation_short_name, nullptr);
    return true;
}

// Nothing reads the queue otherwise; a close never reaches it.
void TakeWindowEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
    }
}

}  // namespace

void FramebufferWritten() {
    const std::uint32_t page =
        std::uint32_t{SimGp2xSocRegister(kDisplayHigh2)} << 16 | SimGp2xSocRegister(kDisplayLow2);
    if (page < kUpperAddress || page - kUpperAddress > kUpperBytes - kPageBytes) return;
    if (OpenWindow()) TakeWindowEvents();
    SimShowPanelPicture(
        reinterpret_cast<const std::uint16_t*>(SimGp2xUpperMemory() + (page - kUpperAddress)));
}
