// The BASIC value types shared by the runtime and the game.
#pragma once

#include <cstdint>

// The BASIC number: a 64-bit double in the Windows program, a 32-bit float
// in the handheld programs. Every library that uses it is built once per width.
#if QVX_NUMBER_IS_FLOAT
using RtNumber = float;
#else
using RtNumber = double;
#endif

// The BASIC integer.
using RtInteger = std::int32_t;
