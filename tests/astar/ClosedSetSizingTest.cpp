// The closed set sized to the map changes no result: on random maps the
// planner with the bits that the commands choose finds, cell for cell, the
// way of the same planner with 8 bits, with the same cost and the same nodes
// left open and closed; and the commands, which size it themselves, report
// that way.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "astar/PathFindingCommands.h"
#include "astar/RandomPlannerCases.h"

namespace {

using plannercases::Cell;
using plannercases::Describe;
using plannercases::MakeCase;
using plannercases::Outcome;
using plannercases::RandomCase;
using plannercases::Search;

// The command's path rows, goal first as the planner's chain runs.
template <typename Path>
std::vector<Cell> CommandCells(const Path& path) {
    std::vector<Cell> cells;
    for (RtInteger i = path.DimensionSize(0) - 1; i >= 0; --i) {
        cells.emplace_back(static_cast<std::int32_t>(path.At(i, 0, 0, 0)),
                           static_cast<std::int32_t>(path.At(i, 1, 0, 0)));
    }
    return cells;
}

// Even maps: the planner with random diagonal flags, sized against 8 bits.
// Odd maps: the commands (edge steps only, diagonal cost set), which size the
// closed set themselves, against the planner with 8 bits.
TEST(ClosedSetSizing, EveryWayIsTheWayOfEightBits) {
    std::mt19937 random(20261216);
    int ways = 0;
    for (int index = 0; index < 3000; ++index) {
        RandomCase c = MakeCase(random);
        if (index % 2 == 0) {
            const Outcome eight = Search(c.setup, 8);
            ASSERT_EQ(Search(c.setup, ClosedSetBits(c.width, c.height)), eight) << Describe(c, index);
            if (!eight.cells.empty()) ++ways;
            continue;
        }
        c.setup.diagonalMoves = false;
        c.setup.diagonalCost = true;
        const Outcome eight = Search(c.setup, 8);
        if (!eight.cells.empty()) ++ways;
        RtArray<RtNumber> map;
        map.Dim(c.width, c.height, 0, 0);
        RtArray<RtInteger> integers;
        integers.Dim(c.width, c.height, 0, 0);
        for (std::int32_t y = 0; y < c.height; ++y) {
            for (std::int32_t x = 0; x < c.width; ++x) {
                const double value =
                    c.values[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * c.width];
                map.At(x, y, 0, 0) = static_cast<RtNumber>(value);
                integers.At(x, y, 0, 0) = static_cast<RtInteger>(value);
            }
        }
        const RtInteger startX = c.setup.startX, startY = c.setup.startY;
        const RtInteger goalX = c.setup.goalX, goalY = c.setup.goalY;
        RtArray<RtNumber> numbers;
        const RtInteger n = FindPathIntoNumbers(map, numbers, c.weight, startX, startY, goalX, goalY);
        EXPECT_EQ(n, static_cast<RtInteger>(eight.cells.size())) << Describe(c, index);
        EXPECT_EQ(CommandCells(numbers), eight.cells) << Describe(c, index);
        if (c.integers) {
            RtArray<RtInteger> path;
            FindPathOnIntegerMap(integers, path, c.weight, startX, startY, goalX, goalY);
            EXPECT_EQ(CommandCells(path), eight.cells) << Describe(c, index);
        }
    }
    // The maps are no mere refusals: most have a way.
    EXPECT_GT(ways, 1500);
}

}  // namespace
