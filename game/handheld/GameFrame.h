// The handheld programs' frame of a game function: no debugger, no code.
#pragma once

#include <cstdint>

#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

class GameFrame {
public:
    void Declare(const char*, const RtNumber&) {}
    void Declare(const char*, const RtString&) {}
    void Forget(const void*) {}
    void Line(std::int32_t) {}
};
