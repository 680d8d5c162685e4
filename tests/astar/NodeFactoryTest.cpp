// The node pool: reservation rules, and random runs of taking and giving back
// nodes against a std::deque of the nodes handed out.
#include "astar/NodeFactory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <set>

namespace {

TEST(NodeFactory, AnEmptyPoolHandsOutNothing) {
    NodeFactory pool;
    EXPECT_EQ(pool.NewNode(), nullptr);
    pool.ReturnNode();
    EXPECT_EQ(pool.NextFreeIndex(), 0u);
}

TEST(NodeFactory, ReservingZeroKeepsThePoolAndItsIndex) {
    NodeFactory pool;
    ASSERT_TRUE(pool.Reserve(3));
    Node* first = pool.NewNode();
    EXPECT_FALSE(pool.Reserve(0));
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_EQ(pool.NextFreeIndex(), 1u);
    EXPECT_NE(pool.NewNode(), first);
}

TEST(NodeFactory, ANewReservationStartsAgainFromTheFirstNode) {
    NodeFactory pool;
    ASSERT_TRUE(pool.Reserve(2));
    pool.NewNode();
    pool.NewNode();
    EXPECT_EQ(pool.NewNode(), nullptr);
    ASSERT_TRUE(pool.Reserve(5));
    EXPECT_EQ(pool.Count(), 5);
    EXPECT_EQ(pool.NextFreeIndex(), 0u);
    EXPECT_NE(pool.NewNode(), nullptr);
}

TEST(NodeFactory, ACountBeyondTheSignedRangeIsRefusedWithAnEmptyPool) {
    NodeFactory pool;
    ASSERT_TRUE(pool.Reserve(4));
    EXPECT_FALSE(pool.Reserve(0x80000000u));
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(pool.NewNode(), nullptr);
}

// The handed-out nodes behave as a stack kept in a std::deque: a node given
// back is the next one handed out again, and no two live nodes are the same.
TEST(NodeFactory, BehavesAsAStackOfDistinctNodes) {
    for (const std::uint32_t count : {1u, 2u, 5u, 64u}) {
        SCOPED_TRACE(count);
        NodeFactory pool;
        ASSERT_TRUE(pool.Reserve(count));
        std::deque<Node*> handed;
        std::map<std::size_t, Node*> atIndex;
        std::mt19937 random(count);
        for (int step = 0; step < 2000; ++step) {
            if (random() % 5 < 3) {
                Node* node = pool.NewNode();
                if (handed.size() == count) {
                    ASSERT_EQ(node, nullptr);
                    continue;
                }
                ASSERT_NE(node, nullptr);
                const auto [known, fresh] = atIndex.emplace(handed.size(), node);
                ASSERT_EQ(known->second, node) << "index " << handed.size();
                ASSERT_EQ(std::set<Node*>(handed.begin(), handed.end()).count(node), 0u);
                // Every field is writable, none overlaps another live node.
                *node = Node{node, step, -step, 1.0f, 2.0f, node};
                handed.push_back(node);
            } else {
                pool.ReturnNode();
                if (!handed.empty()) handed.pop_back();
            }
            ASSERT_EQ(pool.NextFreeIndex(), handed.size());
            for (std::size_t i = 0; i < handed.size(); ++i) ASSERT_EQ(handed[i]->parent, handed[i]);
        }
    }
}

}  // namespace
