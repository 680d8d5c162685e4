// The path-finding command against Boost.Graph's astar_search on the same
// random 4-connected maps (20 % walls, costs 1 to 4), corner to corner with
// weight 0.5 (A*): prints each one's time and the ratio.
//
//   bench_path_finding [--maps n] [size ...]   n maps (3) of each size (1024)
//
// Times are the processor time of the calling thread, so that other work on
// the machine counts as little as it can. Boost's graph is built before its
// clock starts; the command's time includes its set-up (the normalised cost
// map and the storage), as a caller sees it.
#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "astar/GridOracle.h"
#include "astar/PathFindingCommands.h"

namespace {

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The way's cost from its rows of the path array.
double WayCost(const RtArray<RtInteger>& path, const gridoracle::GridMap& map,
               const std::vector<double>& costs) {
    double cost = 0;
    for (RtInteger i = 1; i < path.DimensionSize(0); ++i)
        cost += costs[map.Index(path.At(i, 0, 0, 0), path.At(i, 1, 0, 0))];
    return cost;
}

void RunSize(std::int32_t size, int maps) {
    double ours = 0;
    double boost = 0;
    for (int m = 0; m < maps; ++m) {
        const std::uint32_t seed = static_cast<std::uint32_t>(size) * 16 + static_cast<std::uint32_t>(m);
        gridoracle::GridMap map =
            gridoracle::RandomGridMap(size, size, 0.2, gridoracle::CostKind::Integers1To4, seed);
        // The ends of the way are the corners, which are never walled in.
        for (std::int32_t d = 0; d <= 2; ++d) {
            for (std::int32_t x = 0; x <= d; ++x) {
                map.values[map.Index(x, d - x)] = 1;
                map.values[map.Index(size - 1 - x, size - 1 - (d - x))] = 1;
            }
        }
        RtArray<RtNumber> numbers;
        numbers.Dim(size, size, 0, 0);
        for (std::int32_t y = 0; y < size; ++y) {
            for (std::int32_t x = 0; x < size; ++x) numbers.At(x, y, 0, 0) = map.values[map.Index(x, y)];
        }
        gridoracle::BoostGridSearch oracle(map);

        double start = ThreadSeconds();
        const double cheapest = oracle.Cost(0, 0, size - 1, size - 1);
        const double boostSeconds = ThreadSeconds() - start;

        RtArray<RtInteger> path;
        start = ThreadSeconds();
        const RtInteger cells = FindPath(numbers, path, 0.5, 0, 0, size - 1, size - 1);
        const double ourSeconds = ThreadSeconds() - start;

        const double cost = cells > 0 ? WayCost(path, map, gridoracle::NormalisedCosts(map)) : INFINITY;
        std::printf("%5d x %-5d map %d  command %9.3f s  Boost %7.3f s  x%8.1f  cells %6d  cost %10.2f %s\n",
                    size, size, m, ourSeconds, boostSeconds, ourSeconds / boostSeconds, cells, cost,
                    cost == cheapest ? "(cheapest)" : "COST DIFFERS FROM BOOST'S");
        std::fflush(stdout);
        ours += ourSeconds;
        boost += boostSeconds;
    }
    std::printf("%5d x %-5d all   command %9.3f s  Boost %7.3f s  x%8.1f\n", size, size, ours, boost,
                ours / boost);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    int maps = 3;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--maps") == 0) {
        maps = std::atoi(argv[2]);
        first = 3;
    }
    std::vector<int> sizes;
    for (int i = first; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes.push_back(1024);
    for (const int size : sizes) {
        if (size < 4 || maps < 1) {
            std::fprintf(stderr, "usage: %s [--maps n] [size ...]  (n at least 1, sizes at least 4)\n",
                         argv[0]);
            return 2;
        }
    }
    for (const int size : sizes) RunSize(size, maps);
    return 0;
}
