// The open list gives its nodes out in the order of the sorted ring it
// replaced: random runs of entries (f from a few values, so ties abound),
// takes and re-entries against that ring, a FixedDeque kept by descending f
// into which a node goes in front of every node of equal or smaller f (found
// by bisection) and out of which the back is taken. An 8-bit order runs out
// every 255 entries, which renumbers the entries.
#include "astar/OpenList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

#include "astar/FixedDeque.h"

namespace {

constexpr std::int32_t kWidth = 16;
constexpr std::uint32_t kCells = kWidth * 12;
// Few keys, so that ties abound; -0 and +0 are equal keys.
constexpr float kKeys[] = {-1.5f, -0.0f, 0.0f, 0.5f, 1.0f, 2.5f};

class SortedRing {
public:
    explicit SortedRing(std::int32_t capacity) : ring_(capacity) {}

    bool Push(Node* node) {
        std::uint32_t lo = 0;
        std::uint32_t hi = ring_.Size();
        while (lo < hi) {
            const std::uint32_t mid = (lo + hi) / 2;
            if (ring_.At(mid)->f > node->f) {
                lo = mid + 1;
            } else {
                hi = mid;
            }
        }
        return ring_.Insert(lo, node);
    }
    Node* PopFirst() {
        Node* node = ring_.Back();
        ring_.PopBack();
        return node;
    }
    Node* Find(std::int32_t x, std::int32_t y) {
        for (std::uint32_t i = 0; i < ring_.Size(); ++i) {
            if (ring_.At(i)->x == x && ring_.At(i)->y == y) return ring_.At(i);
        }
        return nullptr;
    }
    void Reenter(Node* node) {
        for (std::uint32_t i = 0; i < ring_.Size(); ++i) {
            if (ring_.At(i) == node) {
                ring_.Erase(i);
                break;
            }
        }
        Push(node);
    }
    std::uint32_t Size() { return ring_.Size(); }

private:
    FixedDeque<Node*> ring_;
};

// One node per cell, x + y x width, in one block as the pool holds them.
std::vector<Node> GridNodes() {
    std::vector<Node> nodes(kCells);
    for (std::uint32_t i = 0; i < kCells; ++i) {
        nodes[i] = Node{
            nullptr, static_cast<std::int32_t>(i % kWidth), static_cast<std::int32_t>(i / kWidth), 0.0f, 0.0f,
            nullptr};
    }
    return nodes;
}

template <typename Order>
void RunAgainstTheRing(std::uint32_t capacity, std::uint32_t seed) {
    std::vector<Node> nodes = GridNodes();
    OpenList<Order> list;
    ASSERT_TRUE(list.Reset(capacity, kWidth, kCells, nodes.data()));
    SortedRing ring(static_cast<std::int32_t>(capacity));
    std::mt19937 random(seed);
    for (int step = 0; step < 20000; ++step) {
        SCOPED_TRACE(step);
        Node& node = nodes[random() % kCells];
        const float f = kKeys[random() % std::size(kKeys)];
        const std::uint32_t action = random() % 3;
        Node* open = ring.Find(node.x, node.y);
        ASSERT_EQ(list.Find(node.x, node.y), open);
        if (action == 0 && ring.Size() > 0) {
            ASSERT_EQ(list.PopFirst(), ring.PopFirst());
        } else if (open != nullptr) {
            node.f = f;
            list.Reenter(&node);
            ring.Reenter(&node);
        } else {
            node.f = f;
            ASSERT_EQ(list.Push(&node), ring.Push(&node));
        }
        ASSERT_EQ(list.Size(), ring.Size());
        ASSERT_EQ(list.Full(), list.Size() == capacity);
    }
    while (ring.Size() > 0) ASSERT_EQ(list.PopFirst(), ring.PopFirst());
    EXPECT_TRUE(list.Empty());
}

TEST(OpenList, TakesNodesInTheOrderOfTheSortedRing) {
    for (const std::uint32_t capacity : {1u, 5u, 60u, kCells}) {
        SCOPED_TRACE(capacity);
        RunAgainstTheRing<std::uint32_t>(capacity, capacity);
    }
}

TEST(OpenList, RenumbersItsEntriesWhenTheirOrderRunsOut) {
    for (const std::uint32_t capacity : {3u, 100u, 254u}) {
        SCOPED_TRACE(capacity);
        RunAgainstTheRing<std::uint8_t>(capacity, capacity);
    }
}

TEST(OpenList, ClearEmptiesEveryPlace) {
    std::vector<Node> nodes = GridNodes();
    OpenList<> list;
    ASSERT_TRUE(list.Reset(4, kWidth, kCells, nodes.data()));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(list.Push(&nodes[static_cast<std::size_t>(i)]));
    EXPECT_TRUE(list.Full());
    EXPECT_FALSE(list.Push(&nodes[4]));
    list.Clear();
    EXPECT_TRUE(list.Empty());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list.Find(nodes[static_cast<std::size_t>(i)].x, 0), nullptr);
    ASSERT_TRUE(list.Push(&nodes[2]));
    EXPECT_EQ(list.Find(2, 0), &nodes[2]);
    EXPECT_EQ(list.PopFirst(), &nodes[2]);
}

TEST(OpenList, RefusesACapacityItsOrderCannotNumber) {
    std::vector<Node> nodes = GridNodes();
    OpenList<std::uint8_t> list;
    EXPECT_FALSE(list.Reset(255, kWidth, kCells, nodes.data()));
    EXPECT_FALSE(list.Push(&nodes[0]));
    EXPECT_TRUE(list.Reset(254, kWidth, kCells, nodes.data()));
}

}  // namespace
