/*
 * Reads the calibration file and maps raw pen readings to screen pixels with it. The text is cut
 * into tokens at spaces, each parsed into the next coefficient, and one bad token drops the whole
 * file in favour of the defaults, so a half-read set is never returned.
 */
#include "gp2x/TouchCalibration.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kReadBytes = 200;
constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;

// The token's decimal number (white space first, a sign allowed); false
// when it holds no digits or the number leaves 32 bits.
bool ParseNumber(const char* token, std::int32_t& value) {
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(token, &end, 10);
    if (end == token || errno == ERANGE || number < INT32_MIN || number > INT32_MAX) return false;
    value = static_cast<std::int32_t>(number);
    return true;
}

// (factor * raw + offset) >> 16 in 64 bits, so that no product wraps onto
// the screen.
std::int64_t MapAxis(std::int32_t factor, std::uint16_t raw, std::int32_t offset) {
    // The shift rounds down, so a point just left of the screen stays negative: with the defaults
    // raw x 242 gives -271 >> 16 = -1, not 0, while 1000 gives 4701603 >> 16 = 71.
    return (std::int64_t{factor} * raw + offset) >> 16;
}

}  // namespace

TouchCalibration ReadTouchCalibration(const char* path) {
    const TouchCalibration defaults;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return defaults;
    char text[kReadBytes + 1];
    const std::size_t count = std::fread(text, 1, kReadBytes, file);
    std::fclose(file);
    text[count] = '\0';

    TouchCalibration read;
    int numbers = 0;
    char* rest = text;
    while (numbers < 7) {
        while (*rest == ' ') ++rest;
        if (*rest == '\0') break;
        char* token = rest;
        while (*rest != ' ' && *rest != '\0') ++rest;
        // Ends the token in place and steps past it; at the text's end rest stays on the
        // terminator, which stops the next round.
        if (*rest == ' ') *rest++ = '\0';
        if (!ParseNumber(token, read.c[numbers])) return defaults;
        ++numbers;
    }
    return numbers == 7 && read.c[6] > 0 ? read : defaults;
}

bool MapTouchPoint(const TouchCalibration& calibration, std::uint16_t rawX, std::uint16_t rawY, int& screenX,
                   int& screenY) {
    const std::int64_t x = MapAxis(calibration.c[0], rawX, calibration.c[2]);
    const std::int64_t y = MapAxis(calibration.c[4], rawY, calibration.c[5]);
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return false;
    screenX = static_cast<int>(x);
    screenY = static_cast<int>(y);
    return true;
}
