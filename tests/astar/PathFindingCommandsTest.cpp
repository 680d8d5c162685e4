// The three path-finding commands on small maps whose ways follow by hand
// from the search's rules: neighbours in their fixed order, the open list's
// bisection (among equal keys the node that entered first goes first), and
// the weight's blend of cost and distance.
#include "astar/PathFindingCommands.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "astar/MapRows.h"

namespace {

using maprows::Cell;
using maprows::Rows;

struct WayCase {
    const char* name;
    Rows map;
    RtNumber weight;
    Cell start;
    Cell goal;
    std::vector<Cell> way;
};

const WayCase kWayCases[] = {
    {"three in a row", {"111"}, 0.5, {0, 0}, {2, 0}, {{0, 0}, {1, 0}, {2, 0}}},
    {"neighbours", {"11"}, 0.5, {1, 0}, {0, 0}, {{1, 0}, {0, 0}}},
    {"neighbours one above the other", {"1", "1"}, 0.5, {0, 0}, {0, 1}, {{0, 0}, {0, 1}}},
    // No diagonal step; along x first, since (1, 0) enters before (0, 1).
    {"open square", {"111", "111", "111"}, 0.5, {0, 0}, {2, 2}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}},
    {"open square by cost alone",
     {"111", "111", "111"},
     0,
     {0, 0},
     {2, 2},
     {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}},
    // Two ways of equal cost round the wall; the upper one enters first.
    {"round a wall",
     {"1111", "1##1", "1111"},
     0.5,
     {0, 1},
     {3, 1},
     {{0, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}}},
    // The distance alone goes straight through the dear cells, the cost alone
    // round them (6 x 10/9 is below 3 x 2 + 10/9).
    {"dear corridor by distance",
     {"11111", "19991", "11111"},
     1,
     {0, 1},
     {4, 1},
     {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
    {"weight 7 acts as 1",
     {"11111", "19991", "11111"},
     7,
     {0, 1},
     {4, 1},
     {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
    {"dear corridor by cost",
     {"11111", "19991", "11111"},
     0,
     {0, 1},
     {4, 1},
     {{0, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}}},
    {"weight -3 acts as 0",
     {"11111", "19991", "11111"},
     -3,
     {0, 1},
     {4, 1},
     {{0, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}}},
    // By distance alone (2, 1) is first closed from (2, 0), which costs 9, and
    // opened again from (3, 1): the way runs through the cheaper cell.
    {"closed cell reopened by a cheaper way",
     {"#191", "1#11", "9199"},
     1,
     {3, 0},
     {0, 1},
     {{3, 0}, {3, 1}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}},
    // (1, 2) is reached from (1, 3) at the cost it was closed with: it stays.
    {"closed cell kept at an equal cost",
     {"91#", "1#1", "991", "11#"},
     1,
     {2, 3},
     {1, 0},
     {{2, 3}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}, {1, 0}}},
    // Only entered cells are charged: a blocked start does not matter.
    {"blocked start", {"#11"}, 0.5, {0, 0}, {2, 0}, {{0, 0}, {1, 0}, {2, 0}}},
    {"negative start", {"-11"}, 0.5, {0, 0}, {2, 0}, {{0, 0}, {1, 0}, {2, 0}}},
    {"blocked goal", {"11#"}, 0.5, {0, 0}, {2, 0}, {}},
    {"walled off", {"1#1", "1#1"}, 0.5, {0, 0}, {2, 1}, {}},
};

void PrintTo(const WayCase& c, std::ostream* out) { *out << c.name; }

class WayThroughEveryCommand : public ::testing::TestWithParam<WayCase> {};

TEST_P(WayThroughEveryCommand, GivesTheWayOfTheSearchRules) {
    const WayCase& c = GetParam();
    const RtInteger cells = static_cast<RtInteger>(c.way.size());
    RtArray<RtNumber> numbers;
    maprows::Fill(numbers, c.map);
    RtArray<RtInteger> integers;
    maprows::Fill(integers, c.map);

    RtArray<RtInteger> path;
    path.Dim(3, 3, 0, 0);
    EXPECT_EQ(FindPath(numbers, path, c.weight, c.start.first, c.start.second, c.goal.first, c.goal.second),
              cells);
    EXPECT_EQ(maprows::PathCells(path), c.way);
    EXPECT_EQ(path.DimensionSize(1), cells > 0 ? 2 : 0);

    RtArray<RtNumber> numberPath;
    EXPECT_EQ(FindPathIntoNumbers(numbers, numberPath, c.weight, c.start.first, c.start.second, c.goal.first,
                                  c.goal.second),
              cells);
    EXPECT_EQ(maprows::PathCells(numberPath), c.way);
    EXPECT_EQ(numberPath.DimensionSize(1), 2);

    RtArray<RtInteger> integerPath;
    EXPECT_EQ(FindPathOnIntegerMap(integers, integerPath, c.weight, c.start.first, c.start.second,
                                   c.goal.first, c.goal.second),
              cells);
    EXPECT_EQ(maprows::PathCells(integerPath), c.way);
}

INSTANTIATE_TEST_SUITE_P(PathFinding, WayThroughEveryCommand, ::testing::ValuesIn(kWayCases),
                         [](const ::testing::TestParamInfo<WayCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p != '\0'; ++p) {
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             }
                             return name;
                         });

struct RefusedCase {
    const char* name;
    Rows map;
    Cell start;
    Cell goal;
};

const RefusedCase kRefusedCases[] = {
    {"start equal to goal", {"111"}, {1, 0}, {1, 0}},    {"start left of the map", {"111"}, {-1, 0}, {2, 0}},
    {"start right of the map", {"111"}, {3, 0}, {2, 0}}, {"start below the map", {"111"}, {0, 1}, {2, 0}},
    {"goal above the map", {"111"}, {0, 0}, {2, -1}},    {"no open cell", {"#-#", "-#-"}, {0, 0}, {2, 1}},
};

TEST(PathFindingCommands, ARefusedSetUpLeavesTheIntegerPathAsItWas) {
    for (const RefusedCase& c : kRefusedCases) {
        SCOPED_TRACE(c.name);
        RtArray<RtNumber> numbers;
        maprows::Fill(numbers, c.map);
        RtArray<RtInteger> integers;
        maprows::Fill(integers, c.map);
        RtArray<RtInteger> path;
        path.Dim(1, 2, 0, 0);
        path.At(0, 0, 0, 0) = 77;
        path.At(0, 1, 0, 0) = 78;
        const std::vector<Cell> before = maprows::PathCells(path);

        EXPECT_EQ(FindPath(numbers, path, 0.5, c.start.first, c.start.second, c.goal.first, c.goal.second),
                  0);
        EXPECT_EQ(maprows::PathCells(path), before);
        EXPECT_EQ(FindPathOnIntegerMap(integers, path, 0.5, c.start.first, c.start.second, c.goal.first,
                                       c.goal.second),
                  0);
        EXPECT_EQ(maprows::PathCells(path), before);

        RtArray<RtNumber> numberPath;
        numberPath.Dim(4, 2, 0, 0);
        EXPECT_EQ(FindPathIntoNumbers(numbers, numberPath, 0.5, c.start.first, c.start.second, c.goal.first,
                                      c.goal.second),
                  0);
        EXPECT_EQ(numberPath.DimensionSize(0), 0);
        EXPECT_EQ(numberPath.DimensionSize(1), 2);
    }
}

TEST(PathFindingCommands, AMapOfOneDimensionHasNoCellToStartFrom) {
    RtArray<RtNumber> line;
    line.Dim(5, 0, 0, 0);
    for (RtInteger i = 0; i < 5; ++i) line.At(i, 0, 0, 0) = 1;
    RtArray<RtInteger> path;
    path.Dim(1, 2, 0, 0);
    EXPECT_EQ(FindPath(line, path, 0.5, 0, 0, 4, 0), 0);
    EXPECT_EQ(path.DimensionSize(0), 1);
}

// Only the cells whose third index is 0 form the map; the layer above is walls.
TEST(PathFindingCommands, AThreeDimensionalMapIsReadInItsFirstLayer) {
    RtArray<RtNumber> numbers;
    numbers.Dim(3, 2, 2, 0);
    RtArray<RtInteger> integers;
    integers.Dim(3, 2, 2, 0);
    for (RtInteger y = 0; y < 2; ++y) {
        for (RtInteger x = 0; x < 3; ++x) {
            numbers.At(x, y, 0, 0) = 1;
            integers.At(x, y, 0, 0) = 1;
        }
    }
    const std::vector<Cell> way{{0, 1}, {1, 1}, {2, 1}};
    RtArray<RtInteger> path;
    EXPECT_EQ(FindPath(numbers, path, 0.5, 0, 1, 2, 1), 3);
    EXPECT_EQ(maprows::PathCells(path), way);
    EXPECT_EQ(FindPathOnIntegerMap(integers, path, 0.5, 0, 1, 2, 1), 3);
    EXPECT_EQ(maprows::PathCells(path), way);
}

// A value that is not a number, or an infinite one, blocks its cell.
TEST(PathFindingCommands, ANonFiniteValueBlocksItsCell) {
    for (const RtNumber wall :
         {std::numeric_limits<RtNumber>::quiet_NaN(), std::numeric_limits<RtNumber>::infinity(),
          -std::numeric_limits<RtNumber>::infinity()}) {
        SCOPED_TRACE(wall);
        RtArray<RtNumber> map;
        maprows::Fill(map, {"111", "111"});
        map.At(1, 0, 0, 0) = wall;
        RtArray<RtInteger> path;
        EXPECT_EQ(FindPath(map, path, 0.5, 0, 0, 2, 0), 5);
        EXPECT_EQ(maprows::PathCells(path), (std::vector<Cell>{{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}}));
        map.At(1, 1, 0, 0) = wall;
        EXPECT_EQ(FindPath(map, path, 0.5, 0, 0, 2, 0), 0);
        EXPECT_EQ(path.DimensionSize(0), 0);
    }
}

}  // namespace
