// The touch screen's calibration, "/etc/pointercal": seven numbers of which
// x = (c0 * rawX + c2) >> 16 and y = (c4 * rawY + c5) >> 16 use four.
#pragma once

#include <cstdint>

struct TouchCalibration {
    std::int32_t c[7] = {6203, 0, -1501397, 0, -4200, 16132680, 65536};
};

// The file's first 200 bytes as seven numbers separated by spaces; the
// defaults when the file is missing, holds fewer than seven numbers, one
// beyond 32 bits, or a divisor (c6) of 0 or less.
TouchCalibration ReadTouchCalibration(const char* path);

// The raw point on the 320 x 240 screen (mapped without wrapping); false
// when it maps outside it, and the outputs are left alone.
bool MapTouchPoint(const TouchCalibration& calibration, std::uint16_t rawX, std::uint16_t rawY, int& screenX,
                   int& screenY);
