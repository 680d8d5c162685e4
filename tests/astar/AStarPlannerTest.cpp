// The planner itself: what its set-up refuses, its costs with and without
// diagonal steps, a pool or open list too small for the grid, giving the
// nodes back, and map values that are not finite or beyond a float.
#include "astar/AStarPlanner.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "astar/MapRows.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The set-up the path-finding commands use, over the given values.
PlannerSetup GridSetup(const std::vector<double>& values, std::int32_t width, std::int32_t startX,
                       std::int32_t startY, std::int32_t goalX, std::int32_t goalY) {
    // Fields not named below keep their initial values; tests that need a small pool, a short open
    // list or diagonal moves set those afterwards.
    PlannerSetup setup{};
    setup.startX = startX;
    setup.startY = startY;
    setup.goalX = goalX;
    setup.goalY = goalY;
    setup.diagonalCost = true;
    setup.hashBits = 8;
    setup.weight = 0.5f;
    setup.width = width;
    // The height follows from the number of values, which should be a multiple of the width, as a
    // partial last row would be dropped.
    setup.height = static_cast<std::int32_t>(values.size()) / width;
    // Only a pointer into the caller's vector, which has to outlive every use of the set-up; a
    // temporary vector would leave it dangling.
    setup.map = values.data();
    return setup;
}

// Set-up, search, and the planner left as the search ends.
bool SetUpAndSearch(AStarPlanner& planner, const PlannerSetup& setup) {
    // False means a refused set-up and nothing else. A search that finds no way still gives true,
    // so callers look at the solution or its cost to tell. Clear is left to them, so that the
    // state at the end can be examined.
    if (!planner.Setup(setup)) return false;
    planner.BeginSearch();
    EXPECT_TRUE(planner.Search());
    EXPECT_TRUE(planner.Done());
    return true;
}

TEST(AStarPlanner, ThreeCellsOfEqualCostCostTwoEach) {
    const std::vector<double> values = maprows::Values({"555"});
    AStarPlanner planner;
    ASSERT_TRUE(SetUpAndSearch(planner, GridSetup(values, 3, 0, 0, 2, 0)));
    // Two steps of 2 each: the start costs nothing and the goal's cell is counted.
    EXPECT_EQ(planner.SolutionCost(), 4.0f);
    EXPECT_EQ(planner.PathLength(), 3u);
    EXPECT_EQ(planner.SearchCount(), 1);
    // The goal is closed as well, so all three cells are in the closed set and none is left open.
    EXPECT_EQ(planner.ClosedSetSize(), 3u);
    EXPECT_EQ(planner.OpenListSize(), 0u);
    planner.Clear();
    // Clear takes the result with it: the closed set is empty and solution and cost read as if
    // nothing had been found.
    EXPECT_EQ(planner.ClosedSetSize(), 0u);
    EXPECT_EQ(planner.Solution(), nullptr);
    EXPECT_EQ(planner.SolutionCost(), -1.0f);
}

TEST(AStarPlanner, DiagonalStepsCostTheCellOrItsCostTimesTheDiagonalFactor) {
    // The factor is the float with the bits 3FB504F4.
    const float factor = std::bit_cast<float>(std::uint32_t{0x3FB504F4});
    // From corner to corner of a 3 x 3 grid whose cells cost 2 each. Two diagonal steps cost 2 * 2
    // = 4, or 4 times the factor when diagonal steps cost more; four straight steps cost 8 over 5
    // cells. Without diagonal moves the cost flag changes nothing.
    const struct {
        bool moves;
        bool cost;
        float expected;
        std::uint32_t cells;
    } cases[] = {
        {true, true, 4 * factor, 3}, {true, false, 4.0f, 3}, {false, true, 8.0f, 5}, {false, false, 8.0f, 5}};
    const std::vector<double> values = maprows::Values({"111", "111", "111"});
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "moves " << c.moves << ", cost " << c.cost);
        PlannerSetup setup = GridSetup(values, 3, 0, 0, 2, 2);
        setup.diagonalMoves = c.moves;
        setup.diagonalCost = c.cost;
        AStarPlanner planner;
        ASSERT_TRUE(SetUpAndSearch(planner, setup));
        // Exact comparison works because the factor is only multiplied by powers of two and
        // doubled, which does not round.
        EXPECT_EQ(planner.SolutionCost(), c.expected);
        EXPECT_EQ(planner.PathLength(), c.cells);
    }
}

TEST(AStarPlanner, RefusesStartsAndGoalsOffTheGridAndAStartOnTheGoal) {
    const std::vector<double> values = maprows::Values({"111", "111"});
    const struct {
        // The first case is a start on its goal. The others move one coordinate at a time just off
        // the 3 x 2 grid, to -1 or to the first column or row beyond it, for the start and then
        // for the goal.
        std::int32_t startX, startY, goalX, goalY;
    } cases[] = {{1, 1, 1, 1},  {-1, 0, 2, 1}, {3, 0, 2, 1},  {0, -1, 2, 1}, {0, 2, 2, 1},
                 {0, 0, -1, 1}, {0, 0, 3, 1},  {0, 0, 2, -1}, {0, 0, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.startX << ", " << c.startY << " to " << c.goalX << ", " << c.goalY);
        AStarPlanner planner;
        EXPECT_FALSE(planner.Setup(GridSetup(values, 3, c.startX, c.startY, c.goalX, c.goalY)));
    }
}

// A refused set-up is never searched with a node it does not have.
TEST(AStarPlanner, RefusesGridsItCannotHoldAndSearchesNothingAfterwards) {
    // Only four values stand behind the huge sizes claimed below, so Setup has to refuse them
    // before it reads the map, or it would run past the vector.
    const std::vector<double> values = maprows::Values({"1111"});
    PlannerSetup wrapping = GridSetup(values, 4, 0, 0, 1, 0);
    // 65536 x 65537 cells wrap to 65536 in 32 bits.
    wrapping.width = 65536;
    wrapping.height = 65537;
    PlannerSetup tooMany = GridSetup(values, 4, 0, 0, 1, 0);
    // 46341 squared is 2147488281, just above the largest signed 32-bit value of 2147483647,
    // though it still fits in 32 unsigned bits.
    tooMany.width = 46341;
    tooMany.height = 46341;
    PlannerSetup noMap = GridSetup(values, 4, 0, 0, 1, 0);
    noMap.map = nullptr;
    PlannerSetup hugePool = GridSetup(values, 4, 0, 0, 3, 0);
    hugePool.poolSize = 0xFFFFFFFFu;
    for (const PlannerSetup& setup : {wrapping, tooMany, noMap, hugePool}) {
        SCOPED_TRACE(::testing::Message()
                     << setup.width << " x " << setup.height << ", pool " << setup.poolSize);
        AStarPlanner planner;
        EXPECT_FALSE(planner.Setup(setup));
        // Called on purpose after the refusal: the search has to end at once and report no
        // solution and a length of 0.
        planner.BeginSearch();
        EXPECT_TRUE(planner.Search());
        EXPECT_EQ(planner.Solution(), nullptr);
        EXPECT_EQ(planner.PathLength(), 0u);
    }
}

TEST(AStarPlanner, ARefusalBeforeTheMapKeepsTheSetUpAndOneAfterItZeroesIt) {
    const std::vector<double> open = maprows::Values({"111"});
    const std::vector<double> walls = maprows::Values({"#-#"});
    // One planner goes through all the set-ups, because the test is about what an earlier set-up
    // leaves behind.
    AStarPlanner planner;
    PlannerSetup setup = GridSetup(open, 3, 0, 0, 2, 0);
    setup.weight = -0.5f;
    ASSERT_TRUE(planner.Setup(setup));
    // A weight below 0 is raised to 0 instead of being refused; the last lines show the same at
    // the top, where 1.5 becomes 1.
    EXPECT_EQ(planner.KeptSetup().weight, 0.0f);
    // The start is the goal, which is refused before anything is replaced, so the width of 3 comes
    // from the set-up accepted earlier.
    EXPECT_FALSE(planner.Setup(GridSetup(open, 3, 1, 0, 1, 0)));
    EXPECT_EQ(planner.KeptSetup().width, 3);
    // Start and goal are on the grid and differ, so it is the map that causes this refusal, and by
    // then the kept set-up is cleared.
    EXPECT_FALSE(planner.Setup(GridSetup(walls, 3, 0, 0, 2, 0)));
    EXPECT_EQ(planner.KeptSetup().width, 0);
    setup.weight = 1.5f;
    // A refusal is not final: the same planner accepts a good set-up afterwards.
    ASSERT_TRUE(planner.Setup(setup));
    EXPECT_EQ(planner.KeptSetup().weight, 1.0f);
}

// Clear gives every node back: a pool just large enough serves a second search.
TEST(AStarPlanner, APoolOfExactlyTheNodesNeededServesSearchAfterSearch) {
    const std::vector<double> values = maprows::Values({"111"});
    PlannerSetup setup = GridSetup(values, 3, 0, 0, 2, 0);
    // One node each for the start, the middle cell and the goal, with none to spare.
    setup.poolSize = 3;
    AStarPlanner planner;
    ASSERT_TRUE(planner.Setup(setup));
    // Setup runs once and only the search is repeated. If Clear lost even one node, the next round
    // would have two left for three cells and find no way.
    for (int search = 0; search < 3; ++search) {
        SCOPED_TRACE(search);
        planner.BeginSearch();
        ASSERT_TRUE(planner.Search());
        EXPECT_EQ(planner.PathLength(), 3u);
        planner.Clear();
        EXPECT_EQ(planner.OpenListSize(), 0u);
        EXPECT_EQ(planner.ClosedSetSize(), 0u);
    }
}

TEST(AStarPlanner, APoolOrOpenListTooSmallEndsTheSearchWithoutAWay) {
    const std::vector<double> values = maprows::Values({"111", "111", "111"});
    PlannerSetup smallPool = GridSetup(values, 3, 0, 0, 2, 2);
    // The shortest way across needs five cells without diagonal moves, so two nodes run out before
    // the goal is reached.
    smallPool.poolSize = 2;
    PlannerSetup smallList = GridSetup(values, 3, 0, 0, 2, 2);
    // The start in the corner has two neighbours to open, one more than the list can take.
    smallList.openListCapacity = 1;
    for (const PlannerSetup& setup : {smallPool, smallList}) {
        SCOPED_TRACE(::testing::Message()
                     << "pool " << setup.poolSize << ", list " << setup.openListCapacity);
        AStarPlanner planner;
        // Running out still counts as a finished search, since the helper expects Search and Done
        // to be true; the failure shows only in the missing solution and the cost of -1.
        ASSERT_TRUE(SetUpAndSearch(planner, setup));
        EXPECT_EQ(planner.Solution(), nullptr);
        EXPECT_EQ(planner.SolutionCost(), -1.0f);
        // Nodes taken before the search gave up have to come back too, so both lists must be empty
        // afterwards.
        planner.Clear();
        EXPECT_EQ(planner.OpenListSize(), 0u);
        EXPECT_EQ(planner.ClosedSetSize(), 0u);
    }
}

// A value that is not finite blocks its cell; a finite one beyond the float
// range is the dearest cell (cost 2), and the cheap ones then cost 1.
TEST(AStarPlanner, MapValuesThatAreNotFiniteBlockTheirCell) {
    const struct {
        std::vector<double> values;
        std::int32_t startX, goalX;
        // The sums fit a cell cost of 1 plus the value over the largest finite one: entering 2
        // where the largest is 4 costs 1.5, and crossing 1e300 to reach 1 costs 2 + 1 = 3. A cost
        // of -1 means no way; a negative value blocks its cell even when finite.
        float cost;
    } cases[] = {
        {{1, 1e300, 1}, 0, 2, 3.0f},  {{1, -1e300, 1}, 0, 2, -1.0f}, {{kInf, 1, 2}, 1, 2, 2.0f},
        {{kInf, 1, 2}, 1, 0, -1.0f},  {{1, kNaN, 1}, 0, 2, -1.0f},   {{kNaN, 4, 2}, 1, 2, 1.5f},
        {{1, -kInf, 1}, 0, 2, -1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.values[0] << " " << c.values[1] << " " << c.values[2]);
        AStarPlanner planner;
        // A blocked middle cell or goal is no reason to refuse the set-up: it has to be accepted
        // and the search has to end without a way.
        ASSERT_TRUE(SetUpAndSearch(planner, GridSetup(c.values, 3, c.startX, 0, c.goalX, 0)));
        EXPECT_EQ(planner.SolutionCost(), c.cost);
    }
    // With no finite value in the map there is no cell to walk on, and this is refused at set-up
    // instead of being searched.
    const std::vector<double> nothingFinite{kNaN, kInf, -kInf};
    AStarPlanner planner;
    EXPECT_FALSE(planner.Setup(GridSetup(nothingFinite, 3, 0, 0, 2, 0)));
}

}  // namespace
