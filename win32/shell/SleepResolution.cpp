// The 1 ms timer period, asked for at start-up and given back at shutdown.
#include "win32/shell/SleepResolution.h"

#include <windows.h>

#include <mmsystem.h>

namespace {

constexpr UINT kFinePeriodMs = 1;
bool PeriodHeld = false;

}  // namespace

void RequestFineSleeps() {
    if (!PeriodHeld) PeriodHeld = timeBeginPeriod(kFinePeriodMs) == TIMERR_NOERROR;
}

void ReleaseFineSleeps() {
    if (PeriodHeld) timeEndPeriod(kFinePeriodMs);
    PeriodHeld = false;
}
