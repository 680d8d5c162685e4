/*
 * Keeps one calibration and one filter for the program and joins them to the device. Opening loads
 * the calibration that each later poll hands to the filter, together with the wall clock.
 */
#include "gp2x/TouchScreen.h"

#include <sys/time.h>

#include <cstdio>

#include "gp2x/TouchCalibration.h"
#include "gp2x/TouchFilter.h"
#include "gp2x/TouchScreenDevice.h"
#include "handheld/ConsoleSystemFiles.h"

namespace {

TouchCalibration g_calibration;
TouchFilter g_filter;

// Cut to 32 bits, the count wraps about every 49.7 days; the filter compares times by signed
// difference, so its interval still works across the wrap.
std::uint32_t WallMilliseconds() {
    timeval now{};
    gettimeofday(&now, nullptr);
    return static_cast<std::uint32_t>(static_cast<unsigned long long>(now.tv_sec) * 1000u +
                                      static_cast<unsigned long long>(now.tv_usec) / 1000u);
}

}  // namespace

int OpenTouchScreen() {
    const int handle = OpenTouchScreenDevice();
    if (handle < 0) {
        std::puts("touchscreen device not present");
        return -1;
    }
    g_calibration = ReadTouchCalibration(SystemFilePath("/etc/pointercal").c_str());
    return handle;
}

void CloseTouchScreen(int handle) {
    if (handle >= 0) CloseTouchScreenDevice(handle);
}

int PollTouchScreen(int handle, std::int32_t& pointerX, std::int32_t& pointerY, MouseSample& out) {
    return g_filter.Poll(WallMilliseconds(), handle, g_calibration, pointerX, pointerY, out);
}
