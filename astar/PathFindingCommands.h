// The path-finding commands: an A* way across a grid cost map.
//
// Cell (x, y) of the map is element (x, y); the first two dimension sizes are
// the width and the height. A value above 0 is the cost of entering the cell
// (only its ratio to the largest value counts), 0 or less blocks it. The way
// moves only between cells that share an edge. The weight, held within 0 to 1,
// blends the cost so far (0) with the distance to the goal (1).
//
// The result is the number of cells of the way; the path array then has the
// dimensions (n, 2), row 0 the start and row n - 1 the goal, column 0 the x
// and column 1 the y. No way: 0 and an empty path. A start or goal outside the
// map, a start equal to the goal or a map without an open cell: 0, the path
// untouched (FindPathIntoNumbers: 0 rows of 2).
#pragma once

#include <cstdint>

#include "runtime/RtArray.h"
#include "runtime/RtTypes.h"

// The closed set's hash bits for a map of width x height cells: per
// coordinate enough bits to tell apart the cells of the longer side, but no
// more buckets than the smallest power of 4 at or above the cell count (a long,
// thin map would take a large table for few cells); the table holds at most
// 24. The bits change only the length of the chains, never which node a
// look-up finds, so every way is the one that 8 bits give.
std::uint32_t ClosedSetBits(std::int32_t width, std::int32_t height);

RtInteger FindPath(RtArray<RtNumber>& map, RtArray<RtInteger>& path, RtNumber weight, RtInteger startX,
                   RtInteger startY, RtInteger goalX, RtInteger goalY);
RtInteger FindPathIntoNumbers(RtArray<RtNumber>& map, RtArray<RtNumber>& path, RtNumber weight,
                              RtInteger startX, RtInteger startY, RtInteger goalX, RtInteger goalY);
RtInteger FindPathOnIntegerMap(RtArray<RtInteger>& map, RtArray<RtInteger>& path, RtNumber weight,
                               RtInteger startX, RtInteger startY, RtInteger goalX, RtInteger goalY);
