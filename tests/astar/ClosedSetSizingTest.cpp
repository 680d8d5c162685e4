// The closed set sized to the map changes no result: on random maps the
// planner with the bits that the commands choose finds, cell for cell, the
// way of the same planner with 8 bits, with the same cost and the same nodes
// left open and closed; and the commands, which size it themselves, report
// that way.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "astar/AStarPlanner.h"
#include "astar/PathFindingCommands.h"

namespace {

using Cell = std::pair<std::int32_t, std::int32_t>;

enum class Costs { Integers, Reals, Dyadic };

struct RandomCase {
    std::int32_t width;
    std::int32_t height;
    std::vector<double> values;
    PlannerSetup setup;
    RtNumber weight;  // as the program passes it, outside 0 to 1 too
    bool integers;    // every value a whole number
};

// What a caller of the planner sees after a search.
struct Outcome {
    bool setUp = false;
    std::vector<Cell> cells;  // goal first
    float cost = 0;
    std::uint32_t open = 0;
    std::uint32_t closed = 0;

    bool operator==(const Outcome&) const = default;
};

Outcome Search(PlannerSetup setup, std::uint32_t bits) {
    setup.hashBits = bits;
    AStarPlanner planner;
    Outcome outcome;
    outcome.setUp = planner.Setup(setup);
    if (!outcome.setUp) return outcome;
    planner.BeginSearch();
    planner.Search();
    for (const Node* node = planner.Solution(); node != nullptr; node = node->parent) {
        outcome.cells.emplace_back(node->x, node->y);
    }
    outcome.cost = planner.SolutionCost();
    outcome.open = planner.OpenListSize();
    outcome.closed = planner.ClosedSetSize();
    planner.Clear();
    return outcome;
}

// Sizes from 1 x 1 to 128 x 128 (small ones often), walls from none to most,
// costs as integers, reals or quarters (which make equal sums, and so ties,
// common), weights inside and outside 0 to 1, ends anywhere, walls and the
// same cell included.
RandomCase MakeCase(std::mt19937& random) {
    auto below = [&](std::uint32_t n) { return static_cast<std::int32_t>(random() % n); };
    auto size = [&] { return 1 + (random() % 4 == 0 ? below(128) : below(24)); };
    RandomCase c{};
    c.width = size();
    c.height = size();
    const Costs costs = static_cast<Costs>(below(3));
    const double walls = std::vector<double>{0, 0.1, 0.25, 0.4}[static_cast<std::size_t>(below(4))];
    std::uniform_real_distribution<double> unit(0, 1);
    c.values.resize(static_cast<std::size_t>(c.width) * c.height);
    for (double& value : c.values) {
        if (unit(random) < walls) {
            value = -below(2);
        } else if (costs == Costs::Integers) {
            value = 1 + below(9);
        } else if (costs == Costs::Dyadic) {
            value = (1 + below(8)) / 4.0;
        } else {
            value = 0.01 + 100 * unit(random);
        }
    }
    c.integers = costs == Costs::Integers;
    const RtNumber weights[] = {-3, 0, 0.25, 0.5, 0.75, 1, 7, static_cast<RtNumber>(unit(random))};
    c.weight = weights[below(8)];
    c.setup.startX = below(static_cast<std::uint32_t>(c.width));
    c.setup.startY = below(static_cast<std::uint32_t>(c.height));
    c.setup.goalX = below(static_cast<std::uint32_t>(c.width));
    c.setup.goalY = below(static_cast<std::uint32_t>(c.height));
    c.setup.diagonalCost = below(2) == 0;
    c.setup.diagonalMoves = below(3) == 0;
    c.setup.weight = static_cast<float>(c.weight);  // Setup holds it within 0 to 1
    c.setup.width = c.width;
    c.setup.height = c.height;
    c.setup.map = c.values.data();
    return c;
}

std::string Describe(const RandomCase& c, int index) {
    std::ostringstream text;
    text << "map " << index << ": " << c.width << " x " << c.height << " from (" << c.setup.startX << ", "
         << c.setup.startY << ") to (" << c.setup.goalX << ", " << c.setup.goalY << "), weight " << c.weight
         << ", diagonal moves " << c.setup.diagonalMoves << ", diagonal cost " << c.setup.diagonalCost;
    return text.str();
}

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
