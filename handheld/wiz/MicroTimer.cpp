// The microsecond timer: a 32-bit counter latched and read through the
// register block.
#include "handheld/wiz/MicroTimer.h"

#include "handheld/ConsoleHardware.h"
#include "handheld/wiz/WizRegisters.h"

namespace {

bool g_started = false;
std::uint32_t g_lastReading = 0;
std::uint32_t g_wrapOffset = 0;

}  // namespace

void StartMicroTimer() {
    WriteRegister32(kTimerClock, kTimerMicrosecondClock);
    g_started = true;
    WriteRegister32(kTimerEnable, kTimerEnableValue);
    WriteRegister32(kTimerControl, kTimerStart);
}

void StopMicroTimer() {
    // A repeated stop touches no register, which matters once the register block is unmapped.
    if (!g_started) return;
    g_started = false;
    WriteRegister32(kTimerEnable, kTimerEnableValue);
    WriteRegister32(kTimerControl, kTimerStop);
    WriteRegister32(kTimerCounter, 0);
    WriteRegister32(kTimerEnable, 0);
    WriteRegister32(kTimerClock, 0);
}

bool MicroTimerStarted() { return g_started; }

std::uint32_t ReadMicroTimer() {
    // Stopping keeps both values, so the count stands still instead of dropping to zero.
    if (!g_started) return g_lastReading + g_wrapOffset;
    WriteRegister32(kTimerControl, kTimerLatch);
    const std::uint32_t reading = ReadRegister32(kTimerCounter);
    // Readings of 100, 4000 and 50 return 100, 4000 and 4050. The zeroed counter after a stop and
    // restart is taken the same way when its first reading is below the last one.
    if (reading < g_lastReading) g_wrapOffset += g_lastReading;
    g_lastReading = reading;
    return reading + g_wrapOffset;
}
