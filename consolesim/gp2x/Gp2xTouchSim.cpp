// The F200's touch screen on a desktop: a queue of event records.
#include <cerrno>
#include <cstring>
#include <deque>

#include "consolesim/gp2x/Gp2xSim.h"
#include "gp2x/TouchFilter.h"
#include "gp2x/TouchScreenDevice.h"

namespace {

// Answers reads of the touch screen from one queue, which SimGp2xQueueTouch fills. A read that
// finds it empty asks the pen source for one event and fails when that adds none. Events queued by
// a test therefore go out before the pen is asked.
constexpr int kTouchHandle = 31;
constexpr std::uint16_t kPenDownPressure = 60000;

bool g_present = true;
std::deque<TouchEvent> g_events;
int g_reads = 0;
SimGp2xPenSource g_pen = nullptr;
bool g_penDown = false;

// The pen source's reading, and one pen-up event after its last.
void QueueFromPen() {
    std::uint16_t rawX = 0, rawY = 0;
    const bool down = g_pen != nullptr && g_pen(rawX, rawY);
    // g_penDown holds the source's previous answer. Answers of down, down, up, up queue pressures
    // 60000, 60000 and 0, then nothing.
    if (down || g_penDown) SimGp2xQueueTouch(down ? kPenDownPressure : 0, rawX, rawY);
    g_penDown = down;
}

}  // namespace

int OpenTouchScreenDevice() {
    if (!g_present) {
        errno = ENODEV;
        return -1;
    }
    return kTouchHandle;
}

ssize_t ReadTouchScreenDevice(int handle, void* buffer, std::size_t size) {
    ++g_reads;
    if (handle != kTouchHandle) {
        errno = EBADF;
        return -1;
    }
    if (g_events.empty()) QueueFromPen();
    if (g_events.empty()) {
        errno = EAGAIN;
        return -1;
    }
    // A buffer shorter than a record gets its first bytes; the rest is lost, as the record leaves
    // the queue either way.
    const std::size_t count = size < sizeof(TouchEvent) ? size : sizeof(TouchEvent);
    std::memcpy(buffer, &g_events.front(), count);
    g_events.pop_front();
    return static_cast<ssize_t>(count);
}

void CloseTouchScreenDevice(int) {}

void SimGp2xSetTouchScreen(bool present) { g_present = present; }

void SimGp2xSetPenSource(SimGp2xPenSource source) { g_pen = source; }

void SimGp2xQueueTouch(std::uint16_t pressure, std::uint16_t rawX, std::uint16_t rawY) {
    TouchEvent event{};
    event.pressure = pressure;
    event.rawX = rawX;
    event.rawY = rawY;
    g_events.push_back(event);
}

void SimGp2xClearTouchQueue() { g_events.clear(); }

int SimGp2xQueuedTouches() { return static_cast<int>(g_events.size()); }

int SimGp2xTouchReads() { return g_reads; }
