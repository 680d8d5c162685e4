// Device steps made to fail, for the tests of a console that lacks a device.
#include "consolesim/SimFaults.h"

#include <cerrno>

namespace {
SimDeviceStep g_failing = SimDeviceStep::None;
}

void SimFailDeviceStep(SimDeviceStep step) { g_failing = step; }

bool SimStepFails(SimDeviceStep step) {
    if (step != g_failing) return false;
    errno = step == SimDeviceStep::RegisterMap || step == SimDeviceStep::FramebufferMap ? ENOMEM : ENODEV;
    return true;
}
