// The ring FixedDeque: its edge cases, and random runs of every operation
// against std::deque held to the same capacity.
#include "astar/FixedDeque.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "astar/Node.h"

namespace {

// Distinct pointers to stand for the elements.
class DequeValues {
public:
    // Nothing checks the index, so i must stay below 64. The pointers stay valid only while this
    // object lives.
    Node* operator[](std::size_t i) { return &nodes_[i]; }

private:
    Node nodes_[64] = {};
};

// At(i) counts from the front element, not from slot 0 of the ring, so a wrapped ring compares
// here like a plain list.
std::vector<Node*> Contents(FixedDeque<Node*>& deque) {
    std::vector<Node*> items;
    for (std::uint32_t i = 0; i < deque.Size(); ++i) items.push_back(deque.At(i));
    return items;
}

TEST(FixedDeque, InsertingIntoTheMiddleFillsTheRingAndRefusesFurtherGrowth) {
    DequeValues v;
    FixedDeque<Node*> deque(4);
    ASSERT_TRUE(deque.PushBack(v[0]));
    ASSERT_TRUE(deque.PushBack(v[1]));
    ASSERT_TRUE(deque.PushBack(v[3]));
    ASSERT_TRUE(deque.Insert(2, v[2]));
    EXPECT_EQ(Contents(deque), (std::vector<Node*>{v[0], v[1], v[2], v[3]}));
    EXPECT_EQ(deque.Size(), 4u);
    EXPECT_EQ(deque.Back(), v[3]);
    EXPECT_FALSE(deque.PushBack(v[4]));
    EXPECT_FALSE(deque.PushFront(v[4]));
    // Position 4 would append if there were room, so this refusal comes from the full ring and not
    // from the index.
    for (std::uint32_t i = 0; i <= 4; ++i) EXPECT_FALSE(deque.Insert(i, v[4])) << i;
    EXPECT_EQ(Contents(deque), (std::vector<Node*>{v[0], v[1], v[2], v[3]}));
    // Giving up one element is enough for the next push to succeed, so the refused calls above
    // left the ring usable.
    ASSERT_TRUE(deque.PopFront());
    EXPECT_TRUE(deque.PushBack(v[4]));
}

TEST(FixedDeque, ErasingAtEitherEndActsAsAPopAndPastTheEndIsRefused) {
    DequeValues v;
    FixedDeque<Node*> deque(5);
    for (int i = 0; i < 4; ++i) deque.PushBack(v[i]);
    // The ring has five slots but only four elements. Index 4 is thus a real slot and still
    // refused, since the bound is the size and not the capacity.
    EXPECT_FALSE(deque.Erase(4));
    EXPECT_FALSE(deque.Erase(5));
    ASSERT_TRUE(deque.Erase(3));
    EXPECT_EQ(Contents(deque), (std::vector<Node*>{v[0], v[1], v[2]}));
    ASSERT_TRUE(deque.Erase(0));
    EXPECT_EQ(Contents(deque), (std::vector<Node*>{v[1], v[2]}));
    // Head() is a slot number. Erasing position 0 moves it from 0 to 1, as a pop from the front
    // would, instead of packing the elements back to slot 0.
    EXPECT_EQ(deque.Head(), 1u);
}

TEST(FixedDeque, InsertingIntoAWrappedRingKeepsTheOrderAndStartsAtSlotZero) {
    DequeValues v;
    FixedDeque<Node*> deque(5);
    // Slots 4, 0, 1 hold a, b, c: the elements wrap past the last slot.
    for (int i = 0; i < 4; ++i) deque.PushBack(v[9]);
    // Emptying the ring by pops leaves the head where it got to, which is what makes the next
    // pushes wrap.
    for (int i = 0; i < 4; ++i) deque.PopFront();
    deque.PushBack(v[0]);
    deque.PushBack(v[1]);
    deque.PushBack(v[2]);
    ASSERT_EQ(deque.Head(), 4u);
    // The new element goes between slots 4 and 0, so the insertion has to work across the wrap.
    ASSERT_TRUE(deque.Insert(1, v[3]));
    EXPECT_EQ(Contents(deque), (std::vector<Node*>{v[0], v[3], v[1], v[2]}));
    EXPECT_EQ(deque.Head(), 0u);
    ASSERT_TRUE(deque.Erase(2));
    EXPECT_EQ(Contents(deque), (std::vector<Node*>{v[0], v[3], v[2]}));
}

TEST(FixedDeque, PopsFromAnEmptyDequeAreRefusedAndKeepItEmpty) {
    FixedDeque<Node*> deque(3);
    EXPECT_FALSE(deque.PopBack());
    EXPECT_FALSE(deque.PopFront());
    EXPECT_TRUE(deque.Empty());
    EXPECT_EQ(deque.Size(), 0u);
}

TEST(FixedDeque, ACapacityOfZeroRefusesEveryPushAndInsertion) {
    DequeValues v;
    FixedDeque<Node*> deque(0);
    EXPECT_FALSE(deque.PushBack(v[0]));
    EXPECT_FALSE(deque.PushFront(v[0]));
    EXPECT_FALSE(deque.Insert(0, v[0]));
    EXPECT_TRUE(deque.Empty());
    // Reset gives the ring a new capacity, here from 0 to 2. The later Reset(0) also drops the
    // element that was pushed in between.
    EXPECT_TRUE(deque.Reset(2));
    EXPECT_TRUE(deque.PushBack(v[0]));
    EXPECT_TRUE(deque.Reset(0));
    EXPECT_TRUE(deque.Empty());
    EXPECT_FALSE(deque.PushBack(v[0]));
}

// One random run: every operation of the ring and the same one on a
// std::deque, with the results a ring of that capacity must give.
void RunAgainstStdDeque(std::uint32_t capacity, std::uint32_t seed) {
    SCOPED_TRACE(::testing::Message() << "capacity " << capacity << ", seed " << seed);
    DequeValues v;
    FixedDeque<Node*> deque(static_cast<std::int32_t>(capacity));
    std::deque<Node*> model;
    std::mt19937 random(seed);
    for (int step = 0; step < 4000; ++step) {
        Node* value = v[random() % 64];
        const std::uint32_t size = static_cast<std::uint32_t>(model.size());
        // The index runs from 0 to size + 1: with three elements, 3 is the append position and 4
        // is out of range for Insert, while Erase must refuse both. Adding 2 also keeps the
        // divisor above zero when the deque is empty.
        const std::uint32_t index = random() % (size + 2);
        const bool full = size == capacity;
        bool middle = false;
        // Seven of the 13 cases add an element and five remove one, so a run drifts towards a full
        // ring and meets the refusals there.
        switch (random() % 13) {
            case 0:
            case 1:
                ASSERT_EQ(deque.PushBack(value), !full);
                if (!full) model.push_back(value);
                break;
            case 2:
                ASSERT_EQ(deque.PushFront(value), !full);
                if (!full) model.push_front(value);
                break;
            case 3:
            case 4:
                ASSERT_EQ(deque.PopBack(), size > 0);
                if (size > 0) model.pop_back();
                break;
            case 5:
                ASSERT_EQ(deque.PopFront(), size > 0);
                if (size > 0) model.pop_front();
                break;
            case 6:
            case 7:
            case 8:
            case 9: {
                const bool fits = index <= size && !full;
                ASSERT_EQ(deque.Insert(index, value), fits) << "insert at " << index;
                if (fits) model.insert(model.begin() + index, value);
                // The size is the one before the insertion. With three elements, positions 1 and 2
                // are in the middle, while 0 and 3 act as pushes.
                middle = fits && index > 0 && index < size;
                break;
            }
            case 10:
            case 11: {
                const bool fits = index < size;
                ASSERT_EQ(deque.Erase(index), fits) << "erase at " << index;
                if (fits) model.erase(model.begin() + index);
                // Erasing the last element counts as a pop, so with three elements only index 1 is
                // in the middle.
                middle = fits && index > 0 && index + 1 < size;
                break;
            }
            default:
                // This clears about one step in 104, which leaves long stretches for the ring to
                // fill and wrap.
                if (random() % 8 == 0) {
                    deque.Clear();
                    model.clear();
                }
                break;
        }
        ASSERT_EQ(deque.Size(), model.size());
        ASSERT_EQ(deque.Empty(), model.empty());
        ASSERT_EQ(Contents(deque), std::vector<Node*>(model.begin(), model.end()));
        if (!model.empty()) {
            ASSERT_EQ(deque.Back(), model.back());
        }
        // Only a change in the middle must bring the front back to slot 0. After the other
        // operations the head may be at another slot, so it is not checked.
        if (middle) {
            ASSERT_EQ(deque.Head(), 0u);
        }
    }
}

// A middle insertion needs two elements and a free slot, and a middle erasure three elements, so
// capacities 1 and 2 exercise only the ends.
TEST(FixedDeque, BehavesAsAStdDequeOfTheSameCapacity) {
    for (const std::uint32_t capacity : {1u, 2u, 3u, 4u, 7u, 16u, 64u}) {
        // The multiplier is larger than every capacity, so no two runs share a seed. A failed
        // ASSERT ends only its own run and the others still follow.
        for (std::uint32_t seed = 1; seed <= 3; ++seed) RunAgainstStdDeque(capacity, seed * 7919 + capacity);
    }
}

}  // namespace
