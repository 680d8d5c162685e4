// Scan codes of a PC keyboard, as the game's tests press them.
#pragma once

namespace gametest::scancodes {

constexpr int kEquals = 13, kMinus = 12, kLeftCtrl = 29, kA = 30, kS = 31, kZ = 44, kX = 45, kSpace = 57,
              kUp = 200, kPageUp = 201, kLeft = 203, kRight = 205, kDown = 208, kPageDown = 209;

}  // namespace gametest::scancodes
