// The options screen: pointer, music and sound switches, volumes and saving.
#pragma once

#include "runtime/RtTypes.h"

// Runs until "Return to Menu" is activated; returns 0.
RtNumber OptionsMenu();
