// The best-first search of AStarPlanner.
#include "astar/AStarPlanner.h"

#include <cstdlib>

#include "runtime/RtTypes.h"

namespace {

// The single-precision value with the bits 3FB504F4, one unit in the last
// place above the float nearest the square root of 2.
constexpr float kDiagonalFactor = 1.4142137f;

struct Step {
    std::int32_t dx;
    std::int32_t dy;
    bool diagonal;
};

// The order in which the neighbours of a cell are visited.
constexpr Step kNeighbours[] = {
    {-1, -1, true}, {0, -1, false}, {1, -1, true}, {1, 0, false},
    {-1, 0, false}, {-1, 1, true},  {0, 1, false}, {1, 1, true},
};

}  // namespace

// The start node has a null parent, which later ends the walk back from the goal. If the open list
// refuses it, it goes straight back to the pool.
void AStarPlanner::BeginSearch() {
    Planner::BeginSearch();
    Node* start = pool_.NewNode();
    if (start == nullptr) return;
    *start = Node{nullptr, setup_.startX, setup_.startY, 0.0f, 0.0f, nullptr};
    if (!openList_.Push(start)) pool_.ReturnNode();
}

bool AStarPlanner::Search() {
    ++searchCount_;
    // One iterator serves every visit. Find positions it afresh each time, so the insertions made
    // between expansions cannot leave it stale.
    NodeHashTable::Iterator closed(&closedSet_);
    while (!openList_.Empty()) {
        Node* n = openList_.PopFirst();
        // The goal is tested when it is taken out, not when first reached, so a cheaper way to it
        // can still replace the first one while it waits in the open list.
        if (n->x == setup_.goalX && n->y == setup_.goalY) {
            closedSet_.Insert(n);
            solution_ = n;
            done_ = true;
            return true;
        }
        for (const Step& step : kNeighbours) {
            const std::int32_t x = n->x + step.dx;
            const std::int32_t y = n->y + step.dy;
            // Visit indexes the cost map and the open list's places by cell without a bounds test,
            // so cells outside the grid must be dropped here.
            if (x < 0 || x >= setup_.width || y < 0 || y >= setup_.height) continue;
            if (step.diagonal && !setup_.diagonalMoves) continue;
            if (!Visit(n, x, y, step.diagonal, closed)) return GiveUp(n);
        }
        // Until this point n is in neither set. That is harmless during the visits, because no
        // step leads back to n's own cell.
        closedSet_.Insert(n);
    }
    done_ = true;
    return true;
}

bool AStarPlanner::Visit(Node* n, std::int32_t x, std::int32_t y, bool diagonal,
                         NodeHashTable::Iterator& closed) {
    const float c = costMap_[x + y * setup_.width];
    // True means that the search may go on, not that the cell was entered; false is kept for
    // exhausted storage.
    if (c == kBlocked) return true;
    // Intermediate results are RtNumber, as each program computed them.
    const RtNumber step =
        diagonal && setup_.diagonalCost ? RtNumber{c} * RtNumber{kDiagonalFactor} : RtNumber{c};
    const float g = static_cast<float>(RtNumber{n->g} + step);
    const std::int32_t h = std::abs(setup_.goalX - x) + std::abs(setup_.goalY - y);
    // With g = 2, h = 6 and weight 0.5, f = 2 + 0.5 x (6 - 2) = 4, which is half of g + h and so
    // orders the nodes as g + h would.
    const float f =
        static_cast<float>(RtNumber{g} + RtNumber{setup_.weight} * (static_cast<RtNumber>(h) - g));

    if (Node* known = closed.Find(x, y)) {
        // A way of equal cost is dropped too, so the node keeps its first parent and its place.
        if (!(known->g > g)) return true;
        // Room is checked before unlinking; otherwise a refused push would leave the node in
        // neither set.
        if (openList_.Full()) return false;
        // Unlink reads the node's next field, so it must run before the assignment below sets that
        // field to null, or the rest of the chain would be lost.
        closed.Unlink();
        *known = Node{n, x, y, f, g, nullptr};
        return openList_.Push(known);
    }
    if (Node* known = openList_.Find(x, y)) {
        if (!(known->g > g)) return true;
        *known = Node{n, x, y, f, g, nullptr};
        // The cell is unchanged, so the list still finds the node's entry; only its f and order
        // need renewing.
        openList_.Reenter(known);
        return true;
    }
    Node* fresh = pool_.NewNode();
    if (fresh == nullptr) return false;
    *fresh = Node{n, x, y, f, g, nullptr};
    if (openList_.Push(fresh)) return true;
    // The pool can only step back by one, which is right here because fresh was the last node
    // handed out.
    pool_.ReturnNode();
    return false;
}

// Closing n keeps the half-expanded node in a set, where a count of the linked nodes still finds
// it. The result is true because the search has ended; solution_ is not set.
bool AStarPlanner::GiveUp(Node* n) {
    closedSet_.Insert(n);
    done_ = true;
    return true;
}
