// INI load and write-back speed against the file's size: a file of many
// one-key sections and a file of one section of many keys, from 16 KB up. The
// time per byte should stay flat as the file grows; the complexity fit that
// closes each family's report says which power of N the times follow.
#include <benchmark/benchmark.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <string>

#include "runtime/RtIni.h"

namespace {

constexpr const char* kFileName = "bench-ini-files.ini";

// About `bytes` bytes of "kN=N" entries under "[s]" headers, one header
// before every keysPerSection entries.
std::string IniText(std::int64_t bytes, int keysPerSection) {
    std::string text;
    for (int n = 0; static_cast<std::int64_t>(text.size()) < bytes; ++n) {
        if (n % keysPerSection == 0) text += "[s]\n";
        text += "k" + std::to_string(n) + "=" + std::to_string(n) + "\n";
    }
    return text;
}

void LoadAndWriteBack(benchmark::State& state, int keysPerSection) {
    const std::string text = IniText(state.range(0), keysPerSection);
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(kFileName, std::ios::binary) << text;
        state.ResumeTiming();
        RtIni ini;
        ini.Load(RtString(kFileName));
        ini.WriteBack();
    }
    std::remove(kFileName);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.SetComplexityN(state.range(0));
}

void ManySections(benchmark::State& state) { LoadAndWriteBack(state, 1); }
void ManyKeys(benchmark::State& state) { LoadAndWriteBack(state, INT_MAX); }

}  // namespace

BENCHMARK(ManySections)->RangeMultiplier(4)->Range(16 << 10, 4 << 20)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(ManyKeys)->RangeMultiplier(4)->Range(16 << 10, 4 << 20)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
