// The platform-free rules of the input layer: the scan-code key table, pointer clamping, joystick scaling.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "runtime/RtTypes.h"

constexpr int kScanEscape = 1;
constexpr int kScanEscapeExtended = 129;
constexpr int kScanShiftLeft = 42;
constexpr int kScanShiftRight = 54;

// Scan code to Windows virtual-key code for a keyboard read through the
// system key state; codes without a key give 255. The letter rows follow a
// German layout (21 is Z, 44 is Y).
constexpr std::array<std::uint16_t, 256> FallbackKeyTable() {
    std::array<std::uint16_t, 256> table{};
    table.fill(255);
    struct Entry {
        std::uint8_t code;
        std::uint8_t key;
    };
    constexpr Entry kEntries[] = {
        {0, 13},   {1, 27},   {11, 48},  {12, 219}, {13, 221}, {14, 8},   {15, 9},   {16, 81},   {17, 87},
        {18, 69},  {19, 82},  {20, 84},  {21, 90},  {22, 85},  {23, 73},  {24, 79},  {25, 80},   {26, 186},
        {27, 187}, {28, 13},  {29, 17},  {30, 65},  {31, 83},  {32, 68},  {33, 70},  {34, 71},   {35, 72},
        {36, 74},  {37, 75},  {38, 76},  {39, 192}, {40, 222}, {41, 220}, {42, 16},  {43, 191},  {44, 89},
        {45, 88},  {46, 67},  {47, 86},  {48, 66},  {49, 78},  {50, 77},  {51, 188}, {52, 190},  {53, 189},
        {54, 16},  {55, 106}, {56, 18},  {57, 32},  {58, 0},   {69, 144}, {70, 145}, {71, 103},  {72, 104},
        {73, 105}, {74, 109}, {75, 100}, {76, 101}, {77, 102}, {78, 107}, {79, 97},  {80, 98},   {81, 99},
        {82, 96},  {83, 110}, {86, 226}, {87, 122}, {88, 123}, {156, 28}, {157, 17}, {181, 111}, {184, 18},
        {199, 36}, {200, 38}, {201, 33}, {203, 37}, {205, 39}, {207, 35}, {208, 40}, {209, 34},  {210, 45},
        {211, 46}, {219, 91}, {220, 92}, {221, 93},
    };
    for (int code = 2; code <= 10; ++code) table[code] = static_cast<std::uint16_t>(47 + code);
    for (int code = 59; code <= 68; ++code) table[code] = static_cast<std::uint16_t>(53 + code);
    for (const Entry& entry : kEntries) table[entry.code] = entry.key;
    return table;
}

// A pointer coordinate kept on a screen of the given size: at most size - 1,
// then at least 0.
constexpr std::int32_t ClampToScreen(std::int32_t value, std::int32_t size) {
    return std::max(std::min(value, size - 1), 0);
}

// The character that a scan code gives without the keyboard layout: 8 for
// Backspace, 10 for both Enter keys, 0 for the modifier and lock keys; -1
// when the layout decides.
constexpr int FixedKeyChar(int code) {
    switch (code) {
        case 14:
            return 8;
        case 28:
        case 156:
            return 10;
        case 29:
        case 42:
        case 54:
        case 56:
        case 58:
        case 69:
        case 221:
            return 0;
        default:
            return -1;
    }
}

// A character from the layout as the key reader keeps it: control codes
// other than 8 and 10 give 0; codes 128 to 255 come out negative.
constexpr int KeepLayoutChar(int c) {
    if (c >= 1 && c <= 31 && c != 8 && c != 10) return 0;
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(c));
}

constexpr int ToLowerLetter(int c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }
constexpr int ToUpperLetter(int c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; }

// A joystick axis of -32768 .. 32768 as -1 .. 1.
constexpr RtNumber JoystickAxisValue(std::int32_t raw) {
    return std::clamp(static_cast<RtNumber>(raw) / static_cast<RtNumber>(32767), RtNumber(-1), RtNumber(1));
}

// The digital reading of an axis: -1, 0 or 1 from 30000 on either side.
constexpr int JoystickDigitalValue(std::int32_t raw) { return raw / 30000; }

// The first hat in hundredths of a degree clockwise from up, as -1, 0 or 1.
constexpr int HatToX(std::uint32_t hat) {
    if (hat == 4500 || hat == 9000 || hat == 13500) return 1;
    if (hat == 22500 || hat == 27000 || hat == 31500) return -1;
    return 0;
}
constexpr int HatToY(std::uint32_t hat) {
    if (hat == 0 || hat == 4500 || hat == 31500) return -1;
    if (hat == 13500 || hat == 18000 || hat == 22500) return 1;
    return 0;
}
