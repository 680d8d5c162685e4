// The planner's set-up, cost map, storage and result queries.
#include "astar/Planner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "runtime/RtTypes.h"

namespace {

// A map value as the normalised map first stores it: blocked for a value that
// is 0 or less as a float or not finite; a finite value beyond the float range
// is held at the largest float.
float StoredValue(double value) {
    if (!std::isfinite(value)) return Planner::kBlocked;
    constexpr double kLargest = std::numeric_limits<float>::max();
    // The clamp runs in double because converting a double beyond float's range is undefined:
    // 1e300 is held at the largest float first.
    const float v = static_cast<float>(std::clamp(value, -kLargest, kLargest));
    // The test comes after the narrowing, so a positive value too small for a float, such as
    // 1e-60, has become 0 and counts as blocked.
    return v > 0.0f ? v : Planner::kBlocked;
}

bool OnGrid(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    return x >= 0 && x < width && y >= 0 && y < height;
}

}  // namespace

Planner::~Planner() {
    Clear();
    FreeCostMap();
}

float Planner::BuildCostMap(const double* map, std::int64_t cells) {
    float maximum = kBlocked;
    for (std::int64_t i = 0; i < cells; ++i) {
        const float v = StoredValue(map[i]);
        costMap_[i] = v;
        if (v > maximum) maximum = v;
    }
    return maximum;
}

// Intermediate results are RtNumber, as each program computed them.
void Planner::NormaliseCostMap(std::int64_t cells, float maximum) {
    // With a maximum of 8, a value of 2 becomes 1.25 and 8 becomes 2. Blocked cells keep -1, so
    // the sign still tells them apart.
    for (std::int64_t i = 0; i < cells; ++i) {
        const float v = costMap_[i];
        if (v > 0.0f) costMap_[i] = static_cast<float>(RtNumber{v} / RtNumber{maximum} + 1);
    }
}

// The pool is reserved first because the open list is given its node array. All three results are
// gathered before they are combined, so one failure does not skip the remaining steps.
bool Planner::SizeStorage(const PlannerSetup& setup, std::uint32_t cells) {
    const bool pool = pool_.Reserve(setup.poolSize != 0 ? setup.poolSize : cells);
    const bool open = openList_.Reset(setup.openListCapacity != 0 ? setup.openListCapacity : cells,
                                      setup.width, cells, pool_.Nodes());
    const bool closed = closedSet_.SetBits(setup.hashBits) == NodeHashTable::UsableBits(setup.hashBits);
    return pool && open && closed;
}

bool Planner::Setup(const PlannerSetup& setup) {
    if (!OnGrid(setup.startX, setup.startY, setup.width, setup.height) ||
        !OnGrid(setup.goalX, setup.goalY, setup.width, setup.height)) {
        return false;
    }
    if (setup.startX == setup.goalX && setup.startY == setup.goalY) return false;
    // The pool counts its nodes in 32 signed bits.
    const std::int64_t cells = std::int64_t{setup.width} * setup.height;
    if (cells > std::numeric_limits<std::int32_t>::max() || setup.map == nullptr) return false;

    FreeCostMap();
    costMap_ = new (std::nothrow) float[cells];
    if (costMap_ == nullptr) return false;
    const float maximum = BuildCostMap(setup.map, cells);
    if (!(maximum > 0.0f)) return false;
    NormaliseCostMap(cells, maximum);
    if (!SizeStorage(setup, static_cast<std::uint32_t>(cells))) {
        FreeCostMap();
        return false;
    }

    // Stored only now because FreeCostMap, called above, resets setup_.
    setup_ = setup;
    setup_.weight = setup.weight < 0.0f ? 0.0f : setup.weight > 1.0f ? 1.0f : setup.weight;
    solution_ = nullptr;
    searchCount_ = 0;
    done_ = true;
    return true;
}

void Planner::BeginSearch() {
    done_ = false;
    searchCount_ = 0;
    solution_ = nullptr;
}

void Planner::Clear() {
    // ReturnNode takes no node, so the pool gets one call per open entry; the size must be read
    // before the list is emptied.
    for (std::uint32_t i = 0; i < openList_.Size(); ++i) pool_.ReturnNode();
    openList_.Clear();
    closedSet_.ReturnAll(pool_);
    // The solution's chain runs through nodes just given back, so cost and path length must be
    // read before this call. searchCount_ is left as it was.
    solution_ = nullptr;
    done_ = true;
}

float Planner::SolutionCost() const { return solution_ != nullptr ? solution_->g : -1.0f; }

std::uint32_t Planner::PathLength() const {
    std::uint32_t length = 0;
    for (const Node* node = solution_; node != nullptr; node = node->parent) ++length;
    return length;
}

void Planner::FreeCostMap() {
    // Without a map nothing at all is reset, neither the kept setup nor the search count.
    if (costMap_ == nullptr) return;
    delete[] costMap_;
    costMap_ = nullptr;
    searchCount_ = 0;
    solution_ = nullptr;
    setup_ = PlannerSetup{};
}
