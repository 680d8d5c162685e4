// How many window messages the display's pump has taken so far: the keyboard
// poll tells by it whether a message came since its last reading.
#pragma once

#include <cstdint>

extern std::uint32_t WindowMessagesTaken;
