// Random maps and set-ups for the planner, and what a caller sees after one
// search: the way, its cost and the nodes left open and closed.
#pragma once

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "astar/AStarPlanner.h"
#include "runtime/RtTypes.h"

namespace plannercases {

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

struct Outcome {
    bool setUp = false;
    std::vector<Cell> cells;  // goal first
    float cost = 0;
    std::uint32_t open = 0;
    std::uint32_t closed = 0;

    bool operator==(const Outcome&) const = default;
};

inline Outcome Search(PlannerSetup setup, std::uint32_t bits) {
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

// A map of the given size: walls from none to most, costs as integers, reals
// or quarters (which make equal sums, and so ties, common), weights inside
// and outside 0 to 1, ends anywhere, walls and the same cell included.
inline RandomCase MakeCase(std::mt19937& random, std::int32_t width, std::int32_t height) {
    auto below = [&](std::uint32_t n) { return static_cast<std::int32_t>(random() % n); };
    RandomCase c{};
    c.width = width;
    c.height = height;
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

// Sizes from 1 x 1 to 128 x 128, small ones often.
inline RandomCase MakeCase(std::mt19937& random) {
    auto size = [&] {
        return static_cast<std::int32_t>(1 + (random() % 4 == 0 ? random() % 128 : random() % 24));
    };
    const std::int32_t width = size();
    const std::int32_t height = size();
    return MakeCase(random, width, height);
}

inline std::string Describe(const RandomCase& c, int index) {
    std::ostringstream text;
    text << "map " << index << ": " << c.width << " x " << c.height << " from (" << c.setup.startX << ", "
         << c.setup.startY << ") to (" << c.setup.goalX << ", " << c.setup.goalY << "), weight " << c.weight
         << ", diagonal moves " << c.setup.diagonalMoves << ", diagonal cost " << c.setup.diagonalCost;
    return text.str();
}

}  // namespace plannercases
