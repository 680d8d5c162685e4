// The device step that the stand-in is told to fail.
#pragma once

#include "consolesim/ConsoleSim.h"

// True, with errno set, when step is the one made to fail.
bool SimStepFails(SimDeviceStep step);
