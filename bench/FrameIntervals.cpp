// Frame-interval benchmark: the real shell presents frames at the project's
// rate and the intervals between frame ends are measured with the runtime's
// clock. Writes the median and the 5th and 95th percentiles in milliseconds
// to "frame-intervals.txt" in the program's folder (a GUI program has no
// console; the start-up has moved there), then ends the program.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "game/GameEntry.h"
#include "gfx2d/PresentFrame.h"
#include "gfx2d/ProjectSettings.h"
#include "runtime/CallableFunctions.h"
#include "runtime/RuntimeError.h"
#include "runtime/Timer.h"
#include "tests/win32/support/TestProgram.h"

namespace {

constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 600;

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(p * (values.size() - 1))];
}

}  // namespace

extern const RtCallableFunction ProgramFunctionTable[] = {{nullptr, nullptr}};

void SetProjectSettings() { qvxtest::SetTestScreen("Talvenor", 1); }

RtNumber GameMain() {
    for (int frame = 0; frame < kWarmUpFrames; ++frame) PresentFrame();
    std::vector<double> intervals;
    double last = GetRawMilliseconds();
    for (int frame = 0; frame < kMeasuredFrames; ++frame) {
        PresentFrame();
        const double now = GetRawMilliseconds();
        intervals.push_back(now - last);
        last = now;
    }
    if (FILE* out = std::fopen("frame-intervals.txt", "w")) {
        std::fprintf(out, "frames %d at %d per second\nmedian %.3f ms\np5 %.3f ms\np95 %.3f ms\n",
                     kMeasuredFrames, ProjectSettings.frameRate, Percentile(intervals, 0.5),
                     Percentile(intervals, 0.05), Percentile(intervals, 0.95));
        std::fclose(out);
    }
    EndProgramNormally();
}
