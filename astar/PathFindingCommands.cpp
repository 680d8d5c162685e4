// The path-finding commands over one AStarPlanner per call.
#include "astar/PathFindingCommands.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

#include "astar/AStarPlanner.h"
#include "runtime/MathCommands.h"

namespace {

// The map's first width x height values as the planner reads them: the
// array's own storage when RtNumber is a double, else a widened copy in
// `copy` (null for no cells or when it cannot be allocated).
template <typename Number>
const double* PlannerMap(const Number* values, std::int64_t cells, std::unique_ptr<double[]>& copy) {
    if constexpr (std::is_same_v<Number, double>) {
        return values;
    } else {
        // No cells also covers sizes of 0 or less, so the array size below is positive.
        if (cells <= 0) return nullptr;
        copy.reset(new (std::nothrow) double[cells]);
        if (copy == nullptr) return nullptr;
        for (std::int64_t i = 0; i < cells; ++i) copy[i] = values[i];
        return copy.get();
    }
}

}  // namespace

std::uint32_t ClosedSetBits(std::int32_t width, std::int32_t height) {
    constexpr std::uint32_t kMostBits = 24;
    const std::int64_t side = std::max(width, height);
    const std::int64_t cells = std::int64_t{width} * height;
    std::uint32_t bits = 0;
    // Each round adds one bit per coordinate. A 16 x 16 map stops at 8 bits, where 2^4 reaches the
    // side. A 100 x 3 map stops at 10, because 1024 buckets already cover its 300 cells although
    // 2^5 is still below 100.
    while (bits < kMostBits && (std::int64_t{1} << (bits / 2)) < side && (std::int64_t{1} << bits) < cells) {
        bits += 2;
    }
    return bits;
}

RtInteger FindPath(RtArray<RtNumber>& map, RtArray<RtInteger>& path, RtNumber weight, RtInteger startX,
                   RtInteger startY, RtInteger goalX, RtInteger goalY) {
    const RtInteger width = map.DimensionSize(0);
    const RtInteger height = map.DimensionSize(1);
    // The product is formed in 64 bits, since two valid 32-bit sizes can overflow 32 bits. Sizes
    // of 0 or less count as no cells, so two negative ones cannot yield a positive product.
    const std::int64_t cells = width > 0 && height > 0 ? std::int64_t{width} * height : 0;
    // Declared before the planner and so destroyed after it: a widened map stays valid for the
    // planner's whole life.
    std::unique_ptr<double[]> widened;

    AStarPlanner planner;
    PlannerSetup setup{};
    setup.startX = startX;
    setup.startY = startY;
    setup.goalX = goalX;
    setup.goalY = goalY;
    setup.diagonalCost = true;
    // Without diagonal moves the search skips every diagonal step, so the diagonalCost set above
    // has no effect on the way found here.
    setup.diagonalMoves = false;
    setup.hashBits = ClosedSetBits(width, height);
    setup.weight = static_cast<float>(MaxNumber(0, MinNumber(weight, 1)));
    setup.width = width;
    setup.height = height;
    setup.map = PlannerMap(map.data, cells, widened);
    // This return comes before any use of path, which is why a refused set-up leaves the caller's
    // array as it was.
    if (!planner.Setup(setup)) return 0;

    planner.BeginSearch();
    if (!planner.Search()) {
        planner.Clear();
        return 0;
    }
    RtInteger n = static_cast<RtInteger>(planner.PathLength());
    // A search that ended without reaching the goal also returns true, so the missing way shows
    // only in the length.
    if (n == 0) {
        path.Dim(0, 0, 0, 0);
        return 0;
    }
    path.Dim(n, 2, 0, 0);
    // The parents lead from the goal back to the start, so the rows are filled from the last to
    // the first: three cells go into rows 2, 1 and 0. This needs n to equal the length of the
    // parent chain.
    for (const Node* node = planner.Solution(); node != nullptr; node = node->parent) {
        --n;
        path.At(n, 0, 0, 0) = node->x;
        path.At(n, 1, 0, 0) = node->y;
    }
    // The rows are copied out before this call because the way consists of the planner's own
    // nodes. By now n has been counted down, so the result is read from the array's size.
    planner.Clear();
    return path.DimensionSize(0);
}

RtInteger FindPathIntoNumbers(RtArray<RtNumber>& map, RtArray<RtNumber>& path, RtNumber weight,
                              RtInteger startX, RtInteger startY, RtInteger goalX, RtInteger goalY) {
    RtArray<RtInteger> cells;
    const RtInteger result = FindPath(map, cells, weight, startX, startY, goalX, goalY);
    const RtInteger rows = cells.DimensionSize(0);
    // The caller's array is dimensioned on every call, even where FindPath returns early and
    // leaves its own path array untouched.
    path.Dim(rows, 2, 0, 0);
    for (RtInteger i = 0; i < rows; ++i) {
        path.At(i, 0, 0, 0) = static_cast<RtNumber>(cells.At(i, 0, 0, 0));
        path.At(i, 1, 0, 0) = static_cast<RtNumber>(cells.At(i, 1, 0, 0));
    }
    return result;
}

RtInteger FindPathOnIntegerMap(RtArray<RtInteger>& map, RtArray<RtInteger>& path, RtNumber weight,
                               RtInteger startX, RtInteger startY, RtInteger goalX, RtInteger goalY) {
    const RtInteger width = map.DimensionSize(0);
    const RtInteger height = map.DimensionSize(1);
    // The integer costs are copied element by element into a number array of the same two sizes,
    // so both kinds of map go through the same search. The path array is handed on directly, and
    // FindPath's rules for it hold here too.
    RtArray<RtNumber> numbers;
    numbers.Dim(width, height, 0, 0);
    for (RtInteger j = 0; j < height; ++j) {
        for (RtInteger i = 0; i < width; ++i) {
            numbers.At(i, j, 0, 0) = static_cast<RtNumber>(map.At(i, j, 0, 0));
        }
    }
    return FindPath(numbers, path, weight, startX, startY, goalX, goalY);
}
