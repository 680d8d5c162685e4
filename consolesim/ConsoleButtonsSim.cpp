// The button device "/dev/GPIO": one 32-bit word per read, from the word a
// test set, the word in the file that QVX_BUTTON_FILE names (read anew at
// every read, so another process can press the buttons) and the desktop
// keyboard's held keys.
#include <SDL/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "consolesim/ConsoleInputSim.h"
#include "handheld/InputDeviceHardware.h"

namespace {

std::uint32_t g_word = 0;
bool g_missing = false;
constexpr int kHandle = 1000;

struct KeyBits {
    SDLKey key;
    std::uint32_t bits;
};

// The desktop keys of the console's buttons; Escape is the escape pair.
constexpr KeyBits kKeyBits[] = {
    {SDLK_UP, 1u << 0},      {SDLK_LEFT, 1u << 2},
    {SDLK_DOWN, 1u << 4},    {SDLK_RIGHT, 1u << 6},
    {SDLK_RETURN, 1u << 8},  {SDLK_TAB, 1u << 9},
    {SDLK_LSHIFT, 1u << 10}, {SDLK_RSHIFT, 1u << 11},
    {SDLK_z, 1u << 12},      {SDLK_x, 1u << 13},
    {SDLK_s, 1u << 14},      {SDLK_w, 1u << 15},
    {SDLK_PAGEUP, 1u << 16}, {SDLK_PAGEDOWN, 1u << 17},
    {SDLK_SPACE, 1u << 18},  {SDLK_ESCAPE, (1u << 16) | (1u << 17)},
};

std::uint32_t HeldKeyBits() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return 0;
    // The held keys as of now, also where no event pump runs (the GP2X).
    SDL_PumpEvents();
    int count = 0;
    const Uint8* keys = SDL_GetKeyState(&count);
    std::uint32_t bits = 0;
    for (const KeyBits& entry : kKeyBits) {
        if (entry.key < count && keys[entry.key] != 0) bits |= entry.bits;
    }
    return bits;
}

// The file's text as a number ("0x2000" or "8192"); 0 without a file.
std::uint32_t ScriptedBits() {
    const char* name = std::getenv("QVX_BUTTON_FILE");
    if (name == nullptr || *name == '\0') return 0;
    const int file = open(name, O_RDONLY | O_NONBLOCK);
    if (file < 0) return 0;
    char text[32] = {};
    const ssize_t n = read(file, text, sizeof text - 1);
    close(file);
    return n > 0 ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 0)) : 0;
}

}  // namespace

void SimSetButtonWord(std::uint32_t word) { g_word = word; }

void SimSetButtonDeviceMissing(bool missing) { g_missing = missing; }

int OpenButtonDevice() {
    if (g_missing) {
        errno = ENODEV;
        return -1;
    }
    return kHandle;
}

ssize_t ReadButtonDevice(int handle, void* buffer, std::size_t size) {
    if (handle != kHandle) {
        errno = EBADF;
        return -1;
    }
    if (g_missing) return 0;
    const std::uint32_t word = g_word | ScriptedBits() | HeldKeyBits();
    const std::size_t count = size < sizeof word ? size : sizeof word;
    std::memcpy(buffer, &word, count);
    return static_cast<ssize_t>(count);
}

void CloseButtonDevice(int) {}
