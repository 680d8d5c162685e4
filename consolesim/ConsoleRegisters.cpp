// The register block on a desktop: plain storage, except the microsecond
// timer, whose latch reads the monotonic clock, and the display flag, which
// is always raised.
#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "consolesim/ConsoleSim.h"
#include "consolesim/SimFaults.h"
#include "handheld/ConsoleHardware.h"
#include "handheld/wiz/WizRegisters.h"

namespace {

// Register accesses go through WordIndex into one array of 32-bit words, and the timer is layered
// on top. Its live value is not kept in the array: it is worked out from a base value and the
// moment that base was set, and reaches the array when the counter is set or latched. The 32-bit
// calls drive and record the timer; the 16-bit ones touch just the stored words.
std::uint32_t g_words[kSocRegisterBytes / 4];
bool g_open = false;
bool g_mapped = false;

bool g_recording = false;
std::vector<SimRegisterAccess> g_timerAccesses;

void Record(bool write, std::uint32_t offset, std::uint32_t value) {
    if (g_recording && offset >= kTimerCounter && offset <= kTimerClock)
        g_timerAccesses.push_back({write, offset, value});
}

bool g_running = false;
std::uint32_t g_counterAtSet = 0;  // the counter when it was last set or started
std::uint64_t g_setAt = 0;         // monotonic microseconds at that moment

std::uint64_t NowMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::uint64_t(now.tv_sec) * 1000000u + std::uint64_t(now.tv_nsec) / 1000u;
}

std::uint32_t LiveCounter() {
    if (!g_running) return g_counterAtSet;
    // The sum wraps at 32 bits: set to 0xFFFFFFF0 and read 32 microseconds later, the counter
    // gives 0x10.
    return g_counterAtSet + static_cast<std::uint32_t>(NowMicroseconds() - g_setAt);
}

void SetCounter(std::uint32_t value) {
    g_counterAtSet = value;
    g_setAt = NowMicroseconds();
    g_words[kTimerCounter / 4] = value;
}

// The handheld code touches registers only while the block is mapped.
std::uint32_t WordIndex(std::uint32_t offset) {
    if (!g_mapped || offset >= kSocRegisterBytes) {
        std::fprintf(stderr, "consolesim: register 0x%X used while the block is not mapped\n", offset);
        std::abort();
    }
    return offset / 4;
}

void TimerControl(std::uint32_t value) {
    if (value == kTimerStart && !g_running) {
        // Sets the same value again to move g_setAt to now; otherwise the time spent stopped would
        // be counted. A start while running changes nothing.
        SetCounter(g_counterAtSet);
        g_running = true;
    } else if (value == kTimerLatch) {
        g_words[kTimerCounter / 4] = LiveCounter();
    } else if (value == kTimerStop && g_running) {
        // The live value must be taken while g_running is still true, since LiveCounter gives the
        // old base once it is false.
        SetCounter(LiveCounter());
        g_running = false;
    }
}

}  // namespace

bool OpenRegisterDevice() {
    if (SimStepFails(SimDeviceStep::RegisterOpen)) return false;
    g_open = true;
    return true;
}

bool MapRegisterBlock() {
    if (!g_open || SimStepFails(SimDeviceStep::RegisterMap)) return false;
    g_mapped = true;
    return true;
}

void CloseRegisterDevice() {
    g_mapped = false;
    g_open = false;
}

std::uint32_t ReadRegister32(std::uint32_t offset) {
    const std::uint32_t value = g_words[WordIndex(offset)];
    Record(false, offset, value);
    return value;
}

void WriteRegister32(std::uint32_t offset, std::uint32_t value) {
    // Comes before Record, so an access outside the mapped block aborts without being recorded.
    const std::uint32_t index = WordIndex(offset);
    Record(true, offset, value);
    if (offset == kTimerCounter) {
        SetCounter(value);
    } else {
        g_words[index] = value;
        if (offset == kTimerControl) TimerControl(value);
    }
}

std::uint16_t ReadRegister16(std::uint32_t offset) {
    const std::uint32_t word = g_words[WordIndex(offset)];
    // The upper half sits at the offset that is not a multiple of 4: of the word 0x12345678,
    // offset 2 gives 0x1234.
    const std::uint16_t half = static_cast<std::uint16_t>(offset % 4 == 0 ? word : word >> 16);
    // The flag is added to the result alone; the stored word keeps what was written.
    return offset == kDisplayStatus ? half | kDisplayFlag : half;
}

void WriteRegister16(std::uint32_t offset, std::uint16_t value) {
    std::uint32_t& word = g_words[WordIndex(offset)];
    word = offset % 4 == 0 ? (word & 0xFFFF0000u) | value : (word & 0xFFFFu) | std::uint32_t(value) << 16;
}

void SimSetTimerCounter(std::uint32_t microseconds) { SetCounter(microseconds); }

// Needs no mapping, so a test can look after the device is closed; the remainder keeps the index
// inside the array.
std::uint32_t SimRegisterWord(std::uint32_t offset) { return g_words[(offset % kSocRegisterBytes) / 4]; }

bool SimRegistersMapped() { return g_mapped; }

void SimRecordTimerAccesses(bool on) {
    g_recording = on;
    if (on) g_timerAccesses.clear();
}

const std::vector<SimRegisterAccess>& SimTimerAccesses() { return g_timerAccesses; }
