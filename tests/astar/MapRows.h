// Small cost maps written as rows of text: a digit is a cell of that cost,
// '#' a wall (0) and '-' a wall of -1; character x of row y is cell (x, y).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "runtime/RtArray.h"
#include "runtime/RtTypes.h"

namespace maprows {

using Cell = std::pair<RtInteger, RtInteger>;
using Rows = std::vector<std::string>;

inline double CellValue(char c) { return c == '#' ? 0.0 : c == '-' ? -1.0 : static_cast<double>(c - '0'); }

// Row after row, as the planner reads a map.
inline std::vector<double> Values(const Rows& rows) {
    std::vector<double> values;
    for (const std::string& row : rows) {
        for (const char c : row) values.push_back(CellValue(c));
    }
    return values;
}

template <typename T>
void Fill(RtArray<T>& map, const Rows& rows) {
    map.Dim(static_cast<RtInteger>(rows[0].size()), static_cast<RtInteger>(rows.size()), 0, 0);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            map.At(static_cast<RtInteger>(x), static_cast<RtInteger>(y), 0, 0) =
                static_cast<T>(CellValue(rows[y][x]));
        }
    }
}

template <typename T>
std::vector<Cell> PathCells(const RtArray<T>& path) {
    std::vector<Cell> cells;
    for (RtInteger i = 0; i < path.DimensionSize(0); ++i) {
        cells.emplace_back(static_cast<RtInteger>(path.At(i, 0, 0, 0)),
                           static_cast<RtInteger>(path.At(i, 1, 0, 0)));
    }
    return cells;
}

}  // namespace maprows
