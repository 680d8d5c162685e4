// Planner: the grid planner's set-up, normalised cost map, node storage and
// result, shared by every search strategy (AStarPlanner).
//
// Calling order: Setup, BeginSearch, Search, read the solution chain, Clear.
// Every node handed out since the last Clear lies in exactly one of the open
// list and the closed set; Clear gives them all back to the pool.
#pragma once

#include <cstdint>

#include "astar/Node.h"
#include "astar/NodeFactory.h"
#include "astar/NodeHashTable.h"
#include "astar/OpenList.h"

struct PlannerSetup {
    std::int32_t startX;
    std::int32_t startY;
    std::int32_t goalX;
    std::int32_t goalY;
    // A diagonal step costs the entered cell's cost times 1.4142137.
    bool diagonalCost;
    // The search also steps to the four diagonal neighbours.
    bool diagonalMoves;
    // 0: width x height.
    std::uint32_t poolSize;
    // 0: width x height.
    std::uint32_t openListCapacity;
    std::uint32_t hashBits;
    // Clamped to 0 to 1 by Setup.
    float weight;
    std::int32_t width;
    std::int32_t height;
    // width x height values, cell (x, y) at x + y x width; 0 or less, or not
    // finite, blocks the cell.
    const double* map;
};

class Planner {
public:
    // Cost of a blocked cell in the normalised map; open cells cost (1, 2].
    static constexpr float kBlocked = -1.0f;

    Planner() = default;
    Planner(const Planner&) = delete;
    Planner& operator=(const Planner&) = delete;
    virtual ~Planner();

    // Refuses (false) a start or goal outside the grid, a start equal to the
    // goal, a grid of more than 2^31 - 1 cells or no map, all before anything
    // changes; then builds the normalised cost map and sizes the storage, and
    // refuses a map without an open cell or storage that cannot be allocated.
    bool Setup(const PlannerSetup& setup);
    virtual void BeginSearch();
    // Runs the search to its end; returns the done flag.
    virtual bool Search() = 0;
    virtual void Clear();

    // The solution's g, or -1 without a solution.
    float SolutionCost() const;
    // Nodes from the solution back to the start, inclusive; 0 without one.
    std::uint32_t PathLength() const;
    std::uint32_t OpenListSize() const { return openList_.Size(); }
    std::uint32_t ClosedSetSize() const { return closedSet_.Count(); }
    void FreeCostMap();

    // The goal node once expanded; the way runs back along the parents.
    const Node* Solution() const { return solution_; }
    bool Done() const { return done_; }
    std::int32_t SearchCount() const { return searchCount_; }
    const PlannerSetup& KeptSetup() const { return setup_; }

protected:
    bool done_ = true;
    NodeFactory pool_;
    PlannerSetup setup_{};
    float* costMap_ = nullptr;
    std::int32_t searchCount_ = 0;
    OpenList<> openList_;
    NodeHashTable closedSet_;
    Node* solution_ = nullptr;

private:
    // The cost map of cells values, unnormalised; its largest value, or -1
    // when no cell is open.
    float BuildCostMap(const double* map, std::int64_t cells);
    void NormaliseCostMap(std::int64_t cells, float maximum);
    bool SizeStorage(const PlannerSetup& setup, std::uint32_t cells);
};
