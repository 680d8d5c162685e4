// The planner on random maps against Boost.Graph's astar_search: every way is
// legal, reachability agrees, the cost is the cheapest one where the weight
// keeps the heuristic admissible (at most 0.5), and within the weighted
// bound w / (1 - w) of it above that. The path-finding command reports the
// planner's way, and the integer-map command the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "astar/AStarPlanner.h"
#include "astar/GridOracle.h"
#include "astar/MapRows.h"
#include "astar/PathFindingCommands.h"

namespace {

using gridoracle::CostKind;
using gridoracle::GridMap;
using Cell = std::pair<std::int32_t, std::int32_t>;

struct OracleCase {
    std::int32_t width;
    std::int32_t height;
    double walls;
    CostKind costs;
    // Decides which check applies: up to 0.5 the cost must equal the cheapest, above it the cost
    // need only stay within the bound.
    float weight;
    // Feeds both the random map and, through a derived value, the choice of starts and goals, so a
    // failing case can be repeated exactly.
    std::uint32_t seed;
    // How many pairs of start and goal are tried on the one map.
    int ways;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter when a
// case fails.
void PrintTo(const OracleCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height << " walls " << c.walls << " weight " << c.weight << " seed "
         << c.seed;
}

// The planner's way, start first, and its cost; no cells without a way.
struct PlannedWay {
    std::vector<Cell> cells;
    // Stays at -1 when the set-up is refused, the same value the planner reports for a search that
    // found nothing.
    float cost = -1.0f;
};

// Each call uses a planner of its own, so no state passes from one way to the next. Diagonal moves
// are not asked for here, which is why LegalWayCost accepts edge neighbours only.
PlannedWay Plan(const GridMap& map, Cell start, Cell goal, float weight) {
    AStarPlanner planner;
    PlannerSetup setup{};
    setup.startX = start.first;
    setup.startY = start.second;
    setup.goalX = goal.first;
    setup.goalY = goal.second;
    setup.diagonalCost = true;
    setup.hashBits = 8;
    setup.weight = weight;
    setup.width = map.width;
    setup.height = map.height;
    setup.map = map.values.data();
    PlannedWay way;
    if (!planner.Setup(setup)) return way;
    planner.BeginSearch();
    planner.Search();
    // The solution is the goal's node and the parent links lead back to the start, so every cell
    // goes in at the front. Without a solution the loop does not run and the way stays empty.
    for (const Node* node = planner.Solution(); node != nullptr; node = node->parent) {
        way.cells.insert(way.cells.begin(), Cell{node->x, node->y});
    }
    // Nodes and cost have to be read before Clear, which gives the nodes back and resets the
    // reported cost to -1.
    way.cost = planner.SolutionCost();
    planner.Clear();
    return way;
}

// The cost of a legal way from start to goal; a failure for any other.
::testing::AssertionResult LegalWayCost(const GridMap& map, const std::vector<double>& costs,
                                        const std::vector<Cell>& cells, Cell start, Cell goal, double& cost) {
    // Reads both ends, so cells must not be empty; the test skips empty ways before it calls this.
    if (cells.front() != start || cells.back() != goal) return ::testing::AssertionFailure() << "wrong ends";
    // The start counts as seen from the outset, so a way that returns to it is reported as a
    // repeat.
    std::set<Cell> seen{start};
    // The start's own cost is left out and each cell entered is added: three cells costing 2 each
    // make a way of cost 4.
    cost = 0;
    for (std::size_t i = 1; i < cells.size(); ++i) {
        const auto [x, y] = cells[i];
        const auto [px, py] = cells[i - 1];
        // Has to come before the cost lookup, which would otherwise index outside the map.
        if (x < 0 || x >= map.width || y < 0 || y >= map.height) {
            return ::testing::AssertionFailure() << "cell " << i << " off the map";
        }
        // A sum of exactly 1 rules out standing still (0), diagonal steps (2) and jumps.
        if (std::abs(x - px) + std::abs(y - py) != 1) {
            return ::testing::AssertionFailure() << "cell " << i << " is no edge neighbour of the one before";
        }
        const double c = costs[map.Index(x, y)];
        if (c < 0) return ::testing::AssertionFailure() << "cell " << i << " is a wall";
        if (!seen.insert(cells[i]).second) return ::testing::AssertionFailure() << "cell " << i << " repeats";
        cost += c;
    }
    return ::testing::AssertionSuccess();
}

// Integer costs give sums of quarters, exact in both; reals are equal up to
// the rounding of float sums.
bool SameCost(double a, double b, CostKind kind) {
    // The tolerance for reals is relative: at a cost of 100 the two may differ by 0.001.
    return kind == CostKind::Integers1To4 ? a == b : std::fabs(a - b) <= 1e-5 * std::max(a, b);
}

class AStarAgainstBoost : public ::testing::TestWithParam<OracleCase> {};

TEST_P(AStarAgainstBoost, FindsLegalWaysOfTheCheapestOrBoundedCost) {
    const OracleCase& c = GetParam();
    const GridMap map = gridoracle::RandomGridMap(c.width, c.height, c.walls, c.costs, c.seed);
    const std::vector<double> costs = gridoracle::NormalisedCosts(map);
    gridoracle::BoostGridSearch oracle(map);

    // The same map in the two forms the commands take. The integer copy is filled for every case
    // but compared for integer costs only, since the cast would cut the fractions of real values.
    RtArray<RtNumber> numberMap;
    RtArray<RtInteger> integerMap;
    numberMap.Dim(c.width, c.height, 0, 0);
    integerMap.Dim(c.width, c.height, 0, 0);
    for (std::int32_t y = 0; y < c.height; ++y) {
        for (std::int32_t x = 0; x < c.width; ++x) {
            numberMap.At(x, y, 0, 0) = static_cast<RtNumber>(map.values[map.Index(x, y)]);
            integerMap.At(x, y, 0, 0) = static_cast<RtInteger>(map.values[map.Index(x, y)]);
        }
    }

    // Weight 1 follows the distance alone: no bound but the cheapest cost.
    const double bound =
        c.weight < 1.0f ? c.weight / (1.0 - c.weight) : std::numeric_limits<double>::infinity();
    std::mt19937 random(c.seed * 31 + 7);
    int reached = 0;
    double worst = 1.0;
    for (int i = 0; i < c.ways; ++i) {
        // Braced initialisers are evaluated from left to right, so x is drawn before y on every
        // compiler and a seed always gives the same pairs.
        const Cell start{random() % c.width, random() % c.height};
        Cell goal{random() % c.width, random() % c.height};
        // The planner refuses a start that is its own goal, which would look like an unreachable
        // goal below. The goal moves one column on and wraps at the edge: 63 becomes 0 on a map 64
        // wide.
        if (goal == start) goal.first = (goal.first + 1) % c.width;
        SCOPED_TRACE(::testing::Message() << "from (" << start.first << ", " << start.second << ") to ("
                                          << goal.first << ", " << goal.second << ")");
        // Infinite when the goal cannot be reached, which the reachability check relies on.
        const double cheapest = oracle.Cost(start.first, start.second, goal.first, goal.second);
        const PlannedWay way = Plan(map, start, goal, c.weight);

        RtArray<RtInteger> path;
        const RtInteger cells =
            FindPath(numberMap, path, c.weight, start.first, start.second, goal.first, goal.second);
        ASSERT_EQ(maprows::PathCells(path), way.cells) << "the command reports the planner's way";
        ASSERT_EQ(cells, static_cast<RtInteger>(way.cells.size()));
        if (c.costs == CostKind::Integers1To4) {
            RtArray<RtInteger> fromIntegers;
            FindPathOnIntegerMap(integerMap, fromIntegers, c.weight, start.first, start.second, goal.first,
                                 goal.second);
            ASSERT_EQ(maprows::PathCells(fromIntegers), way.cells) << "the integer map gives the same way";
        }

        // Fails both for a way the oracle says cannot exist and for a missing way where there is
        // one. Once they agree, an empty way is skipped, as it has no ends to check and no finite
        // cost to compare.
        ASSERT_EQ(way.cells.empty(), std::isinf(cheapest)) << "reachability";
        if (way.cells.empty()) continue;
        ++reached;
        double cost = 0;
        ASSERT_TRUE(LegalWayCost(map, costs, way.cells, start, goal, cost));
        // Compares the planner's own float total with the sum of the map's costs along its cells,
        // so a right way with a wrongly kept total fails too.
        ASSERT_TRUE(SameCost(way.cost, cost, c.costs)) << "planner " << way.cost << ", way " << cost;
        if (c.weight <= 0.5f) {
            ASSERT_TRUE(SameCost(cost, cheapest, c.costs)) << "cost " << cost << ", cheapest " << cheapest;
        } else {
            // No legal way can undercut the cheapest one; the small slack is for rounding only.
            ASSERT_GE(cost, cheapest * (1 - 1e-6));
            // At weight 0.6 the bound is 0.6 / 0.4, so a way may cost 1.5 times the cheapest. At
            // weight 1 it is infinite and this check always holds.
            ASSERT_LE(cost, bound * cheapest * (1 + 1e-5));
        }
        worst = std::max(worst, cost / cheapest);
    }
    // A case that reaches nothing would show nothing but reachability.
    EXPECT_GT(reached, 0);
    if (c.weight > 0.5f) {
        std::cout << "weight " << c.weight << ": worst way " << worst << " x the cheapest over " << reached
                  << " ways" << std::endl;
    }
}

constexpr CostKind kInt = CostKind::Integers1To4;
constexpr CostKind kReal = CostKind::Reals;

// No weight here exceeds 0.5, so each case takes the branch that demands the cheapest cost. The
// bound w / (1 - w) reaches 1 just at 0.5.
INSTANTIATE_TEST_SUITE_P(Admissible, AStarAgainstBoost,
                         ::testing::Values(OracleCase{64, 64, 0.2, kInt, 0.5f, 1, 40},
                                           OracleCase{64, 64, 0.38, kInt, 0.5f, 2, 40},
                                           OracleCase{64, 64, 0.2, kReal, 0.5f, 3, 40},
                                           OracleCase{64, 64, 0.2, kInt, 0.0f, 4, 20},
                                           OracleCase{64, 64, 0.25, kReal, 0.25f, 5, 20},
                                           OracleCase{128, 96, 0.25, kInt, 0.5f, 6, 16},
                                           OracleCase{256, 256, 0.2, kInt, 0.5f, 7, 2},
                                           OracleCase{256, 256, 0.3, kReal, 0.5f, 8, 2}));

// Every weight here is above 0.5. The bounds are about 1.5, 3 and 9 for the first three cases and
// infinite for the two of weight 1, which still have to find legal ways and agree on reachability.
INSTANTIATE_TEST_SUITE_P(Weighted, AStarAgainstBoost,
                         ::testing::Values(OracleCase{64, 64, 0.2, kInt, 0.6f, 9, 30},
                                           OracleCase{64, 64, 0.2, kReal, 0.75f, 10, 30},
                                           OracleCase{128, 128, 0.25, kInt, 0.9f, 11, 6},
                                           OracleCase{64, 64, 0.2, kInt, 1.0f, 12, 30},
                                           OracleCase{96, 96, 0.3, kReal, 1.0f, 13, 8}));

}  // namespace
