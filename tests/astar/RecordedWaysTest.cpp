// The planner finds what the planner with a sorted open-list ring found: on
// 3,000 random maps of up to 128 x 128 and 50 of 512 x 512, with the storage
// the grid needs and with a pool and open list too small for it, every way,
// cost and count of open and closed nodes hashes to the value recorded from
// that planner, in each number width.
#include "astar/RecordedWays.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <type_traits>

#include "astar/PathFindingCommands.h"
#include "astar/RandomPlannerCases.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QVX_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

using plannercases::Outcome;
using plannercases::RandomCase;

// FNV-1a over 32-bit words.
class Hash {
public:
    void Add(std::uint32_t word) {
        for (int byte = 0; byte < 4; ++byte) {
            value_ = (value_ ^ ((word >> (8 * byte)) & 0xFF)) * 16777619u;
        }
    }
    void Add(const Outcome& outcome) {
        Add(outcome.setUp);
        Add(static_cast<std::uint32_t>(outcome.cells.size()));
        for (const auto& [x, y] : outcome.cells) {
            Add(static_cast<std::uint32_t>(x));
            Add(static_cast<std::uint32_t>(y));
        }
        Add(std::bit_cast<std::uint32_t>(outcome.cost));
        Add(outcome.open);
        Add(outcome.closed);
    }
    std::uint32_t Value() const { return value_; }

private:
    std::uint32_t value_ = 2166136261u;
};

// The search with the storage the grid needs, then with a pool of a third and
// an open list of a twelfth of its cells.
std::uint32_t OutcomeHash(RandomCase& c, int index) {
    if (index % 2 == 1) {  // as the commands search
        c.setup.diagonalMoves = false;
        c.setup.diagonalCost = true;
    }
    const std::uint32_t bits = ClosedSetBits(c.width, c.height);
    Hash hash;
    hash.Add(plannercases::Search(c.setup, bits));
    const std::uint32_t cells = static_cast<std::uint32_t>(c.width * c.height);
    PlannerSetup small = c.setup;
    small.poolSize = 1 + cells / 3;
    small.openListCapacity = 1 + cells / 12;
    hash.Add(plannercases::Search(small, bits));
    return hash.Value();
}

// The recorded hash of map i of the small maps and then the large ones.
std::uint32_t Recorded(int i) {
    if constexpr (std::is_same_v<RtNumber, float>) {
        for (const recordedways::FloatHash& differs : recordedways::kFloatDiffers) {
            if (differs.map == i) return differs.hash;
        }
    }
    return recordedways::kDouble[i];
}

TEST(RecordedWays, SmallMapsGiveTheRecordedOutcomes) {
    std::mt19937 random(20261216);
    for (int index = 0; index < recordedways::kSmallMaps; ++index) {
        RandomCase c = plannercases::MakeCase(random);
        ASSERT_EQ(OutcomeHash(c, index), Recorded(index)) << plannercases::Describe(c, index);
    }
}

// Not built for the sanitizer build, which runs the planner unoptimised,
// where these maps take minutes (a skip there would fail CI, which allows
// none); the small maps take the same paths through the code.
#if !defined(__SANITIZE_ADDRESS__) && !defined(QVX_ADDRESS_SANITIZER)
TEST(RecordedWays, LargeMapsGiveTheRecordedOutcomes) {
    std::mt19937 random(20261218);
    for (int index = 0; index < recordedways::kLargeMaps; ++index) {
        RandomCase c = plannercases::MakeCase(random, 512, 512);
        EXPECT_EQ(OutcomeHash(c, index), Recorded(recordedways::kSmallMaps + index))
            << plannercases::Describe(c, index);
    }
}
#endif

}  // namespace
