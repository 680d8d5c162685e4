// The project settings that the game fills before the engine starts.
#pragma once

#include <cstdint>

#include "runtime/RtString.h"

struct ProjectSettingsRecord {
    std::int32_t screenWidth = 0;
    std::int32_t screenHeight = 0;
    std::int32_t frameRate = 0;
    std::int32_t fullscreen = 0;
    std::int32_t multisampleCount = 0;
    std::int32_t debugMode = 0;
    std::int32_t hidePointer = 0;
    RtString windowTitle;
};

// Defined once per platform shell.
extern ProjectSettingsRecord ProjectSettings;
