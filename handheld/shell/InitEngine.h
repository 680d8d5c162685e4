// The handheld engine start-up.
#pragma once

#include <cstdint>

// Creates the engine objects and leaves the display, clock, buttons, sound,
// pack resolvers and default font ready; always returns 0.
std::int32_t InitEngine(void* instance, int show, const char* title);
