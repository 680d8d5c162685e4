// Time demo: the game's own start-up and in-level loop in the real Windows or
// handheld program, on a level with a full enemy load, while
// bench/run-time-demo replays a recorded input script into it. The frames that the loop
// presents are counted on their way to the shell (the link wraps
// PresentFrame); after kMeasuredFrames, or when the level ends first, the
// program writes "time-demo.txt" in its folder and ends.
//   QVX_TIME_DEMO_LIMIT=0: frame limiter off (the platform's shortest period);
//   otherwise the project's 60 frames per second.
#ifdef _WIN32
#include <windows.h>
#else
#include <ctime>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/Bullets.h"
#include "game/GameEntry.h"
#include "game/GameGlobals.h"
#include "game/GameLog.h"
#include "game/GameTables.h"
#include "game/InLevelLoop.h"
#include "game/LevelGenerator.h"
#include "game/PlayerHelicopter.h"
#include "game/Screens.h"
#include "gfx2d/ScreenCommands.h"
#include "runtime/RuntimeError.h"
#include "runtime/Timer.h"

namespace {

constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 1800;
// Level 30 keeps every row of the enemy table busy.
constexpr RtNumber kDemoLevel = 60;

struct Measure {
    int frames = 0;
    double startMs = 0;
    double startCpuMs = 0;
    double enemySum = 0;
    // The game's own work: from one frame end's return to the next call.
    double workMs = 0;
    double lastFrameEndMs = 0;
} measure;

double ProcessCpuMilliseconds() {
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ms = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) /
               10000.0;
    };
    return ms(kernel) + ms(user);
#else
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) * 1000.0 + static_cast<double>(used.tv_nsec) / 1e6;
#endif
}

bool LimiterOn() {
    const char* limit = std::getenv("QVX_TIME_DEMO_LIMIT");
    return limit == nullptr || std::strcmp(limit, "0") != 0;
}

[[noreturn]] void Report() {
    const double wallMs = GetRawMilliseconds() - measure.startMs;
    const double cpuMs = ProcessCpuMilliseconds() - measure.startCpuMs;
    const int frames = measure.frames > kWarmUpFrames ? measure.frames - kWarmUpFrames : 0;
    if (FILE* out = std::fopen("time-demo.txt", "w")) {
        std::fprintf(out, "limiter %s, level %d, %d frames, %.1f enemies on average\n", LimiterOn() ? "on" : "off",
                     static_cast<int>(kDemoLevel), frames, frames > 0 ? measure.enemySum / frames : 0.0);
        if (frames > 0) {
            std::fprintf(out, "%.1f frames per second, %.3f ms CPU per frame, %.3f ms of game work per frame\n",
                         1000.0 * frames / wallMs, cpuMs / frames, measure.workMs / frames);
        }
        std::fclose(out);
    }
    EndProgramNormally();
}

}  // namespace

extern "C" void __real__Z12PresentFramev();

// Every frame that the game presents passes here first.
extern "C" void __wrap__Z12PresentFramev() {
    if (measure.frames > kWarmUpFrames) measure.workMs += GetRawMilliseconds() - measure.lastFrameEndMs;
    __real__Z12PresentFramev();
    measure.lastFrameEndMs = GetRawMilliseconds();
    ++measure.frames;
    if (measure.frames == kWarmUpFrames) {
        measure.startMs = GetRawMilliseconds();
        measure.startCpuMs = ProcessCpuMilliseconds();
    } else if (measure.frames > kWarmUpFrames) {
        measure.enemySum += LiveEnemies;
    }
    if (measure.frames == kWarmUpFrames + kMeasuredFrames) Report();
}

RtNumber GameMain() {
    DimGlobals();
    LoadFonts();
    LoadSettings();
    LoadSprites();
    LoadSounds();
    if (!LimiterOn()) LimitFrameRate(0);
    ResetNewGame();
    ResetBullets();
    Level = kDemoLevel;
    GenerateLevel();
    PlayLevel();
    Report();
}
