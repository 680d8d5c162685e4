// Time demo: the game's own start-up and in-level loop in the real Windows or
// handheld program, on a level with a full enemy load, the same frames on
// every run: the generator's seed is fixed, and the keys that the game reads
// come from "time-demo-input.txt" by frame number (the link wraps IsKeyDown;
// the real poll still runs, so its cost stays in the frame). The frames that
// the loop presents are counted on their way to the shell (the link wraps
// PresentFrame); a level that ends is played again from a new game, and after
// kMeasuredFrames the program writes "time-demo.txt" in its folder and ends.
//   QVX_TIME_DEMO_LIMIT=0: frame limiter off (the platform's shortest period);
//   otherwise the project's 60 frames per second.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/ProcessCpuTime.h"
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
#include "runtime/MathCommands.h"
#include "runtime/RuntimeError.h"
#include "runtime/Timer.h"

namespace {

constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 1800;
// Level 60 keeps every row of the enemy table busy.
constexpr RtNumber kDemoLevel = 60;
constexpr RtInteger kDemoSeed = 20260101;

// The keys that the input script names, by scan code.
struct ScriptKey {
    const char* name;
    std::uint32_t scanCode;
};
constexpr ScriptKey kScriptKeys[] = {{"space", 57}, {"up", 200}, {"down", 208}, {"left", 203}, {"right", 205}};

// From `frame` on, the keys of `held` (one bit per entry of kScriptKeys).
struct ScriptStep {
    int frame;
    unsigned held;
};
std::vector<ScriptStep> InputScript;

struct Measure {
    int frames = 0;
    double startMs = 0;
    double startCpuMs = 0;
    double enemySum = 0;
    // The game's own work: from one frame end's return to the next call.
    double workMs = 0;
    double lastFrameEndMs = 0;
    std::vector<double> intervalsMs;
} measure;

void LoadInputScript() {
    FILE* in = std::fopen("time-demo-input.txt", "r");
    if (in == nullptr) return;
    char line[256];
    while (std::fgets(line, sizeof line, in) != nullptr) {
        if (line[0] == '#') continue;
        char* word = std::strtok(line, " \t\r\n");
        if (word == nullptr) continue;
        ScriptStep step{std::atoi(word), 0};
        while ((word = std::strtok(nullptr, " \t\r\n")) != nullptr) {
            for (unsigned key = 0; key < std::size(kScriptKeys); ++key) {
                if (std::strcmp(word, kScriptKeys[key].name) == 0) step.held |= 1u << key;
            }
        }
        InputScript.push_back(step);
    }
    std::fclose(in);
}

// The script's keys held in the current frame; the frames only go forward.
bool ScriptHolds(std::uint32_t scanCode) {
    static std::size_t next = 0;
    static unsigned held = 0;
    while (next < InputScript.size() && InputScript[next].frame <= measure.frames) held = InputScript[next++].held;
    for (unsigned key = 0; key < std::size(kScriptKeys); ++key) {
        if (kScriptKeys[key].scanCode == scanCode) return (held >> key & 1u) != 0;
    }
    return false;
}

bool LimiterOn() {
    const char* limit = std::getenv("QVX_TIME_DEMO_LIMIT");
    return limit == nullptr || std::strcmp(limit, "0") != 0;
}

// The value below which `share` of the sorted values lie.
double Percentile(const std::vector<double>& sorted, double share) {
    if (sorted.empty()) return 0;
    const auto index = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

[[noreturn]] void Report() {
    const double wallMs = GetRawMilliseconds() - measure.startMs;
    const double cpuMs = ProcessCpuMilliseconds() - measure.startCpuMs;
    const int frames = measure.frames > kWarmUpFrames ? measure.frames - kWarmUpFrames : 0;
    std::vector<double> intervals = measure.intervalsMs;
    std::sort(intervals.begin(), intervals.end());
    if (FILE* out = std::fopen("time-demo.txt", "w")) {
        std::fprintf(out, "limiter %s, level %d, %d frames, %.1f enemies on average\n", LimiterOn() ? "on" : "off",
                     static_cast<int>(kDemoLevel), frames, frames > 0 ? measure.enemySum / frames : 0.0);
        if (frames > 0) {
            std::fprintf(out, "%.1f frames per second, %.3f ms CPU per frame, %.3f ms of game work per frame\n",
                         1000.0 * frames / wallMs, cpuMs / frames, measure.workMs / frames);
            std::fprintf(out, "frame interval: median %.2f ms, 99th percentile %.2f ms, longest %.2f ms\n",
                         Percentile(intervals, 0.5), Percentile(intervals, 0.99), intervals.back());
        }
        std::fclose(out);
    }
    EndProgramNormally();
}

}  // namespace

extern "C" RtInteger __real__Z9IsKeyDownj(std::uint32_t scanCode);

// Every key that the game reads: polled as the game would, answered by the script.
extern "C" RtInteger __wrap__Z9IsKeyDownj(std::uint32_t scanCode) {
    __real__Z9IsKeyDownj(scanCode);
    return ScriptHolds(scanCode & 0xFF) ? 1 : 0;
}

extern "C" void __real__Z12PresentFramev();

// Every frame that the game presents passes here first.
extern "C" void __wrap__Z12PresentFramev() {
    if (measure.frames > kWarmUpFrames) measure.workMs += GetRawMilliseconds() - measure.lastFrameEndMs;
    __real__Z12PresentFramev();
    const double now = GetRawMilliseconds();
    if (measure.frames > kWarmUpFrames) measure.intervalsMs.push_back(now - measure.lastFrameEndMs);
    measure.lastFrameEndMs = now;
    ++measure.frames;
    if (measure.frames == kWarmUpFrames) {
        measure.startMs = now;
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
    LoadInputScript();
    if (!LimiterOn()) LimitFrameRate(0);
    SeedRandom(kDemoSeed);
    measure.intervalsMs.reserve(kMeasuredFrames);
    for (;;) {
        ResetNewGame();
        ResetBullets();
        Level = kDemoLevel;
        GenerateLevel();
        PlayLevel();
    }
}
