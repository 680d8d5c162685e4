// AStarPlanner: best-first search over the planner's grid with the key
// f = g + w x (h - g), h the Manhattan distance to the goal and w the weight:
// w = 0 orders by cost alone, 0.5 is A*, 1 follows the distance alone.
//
// The node expanded next is the open one of smallest f and, among equal keys,
// the one that entered the open list first (a node whose way got cheaper
// enters anew). A closed cell is reopened only by a strictly cheaper way.
#pragma once

#include <cstdint>

#include "astar/Planner.h"

class AStarPlanner : public Planner {
public:
    // The start node, g 0, alone in the open list.
    void BeginSearch() override;
    // Runs until the goal is expanded (the solution) or the open list is
    // empty (no way). A pool or open list too small for the grid ends the
    // search the same way, without a solution.
    bool Search() override;

private:
    // Visits one neighbour of n; false when the storage ran out.
    bool Visit(Node* n, std::int32_t x, std::int32_t y, bool diagonal, NodeHashTable::Iterator& closed);
    // Done, without a solution; n goes to the closed set.
    bool GiveUp(Node* n);
};
