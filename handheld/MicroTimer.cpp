// The microsecond timer: a 32-bit counter latched and read through the
// register block. Every reading adds the ticks since the previous one, so a
// wrap of the counter drops no ticks and the sum never wraps.
#include "handheld/MicroTimer.h"

#include "handheld/ConsoleHardware.h"
#include "handheld/WizRegisters.h"

namespace {

bool g_started = false;
std::uint32_t g_lastReading = 0;
std::uint64_t g_total = 0;

}  // namespace

void StartMicroTimer() {
    WriteRegister32(kTimerClock, kTimerMicrosecondClock);
    g_started = true;
    WriteRegister32(kTimerEnable, kTimerEnableValue);
    WriteRegister32(kTimerControl, kTimerStart);
    WriteRegister32(kTimerControl, kTimerLatch);
    g_lastReading = ReadRegister32(kTimerCounter);
}

void StopMicroTimer() {
    if (!g_started) return;
    ReadMicroTimer();
    g_started = false;
    WriteRegister32(kTimerEnable, kTimerEnableValue);
    WriteRegister32(kTimerControl, kTimerStop);
    WriteRegister32(kTimerCounter, 0);
    WriteRegister32(kTimerEnable, 0);
    WriteRegister32(kTimerClock, 0);
}

bool MicroTimerStarted() { return g_started; }

std::uint64_t ReadMicroTimer() {
    if (!g_started) return g_total;
    WriteRegister32(kTimerControl, kTimerLatch);
    const std::uint32_t reading = ReadRegister32(kTimerCounter);
    g_total += static_cast<std::uint32_t>(reading - g_lastReading);
    g_lastReading = reading;
    return g_total;
}
