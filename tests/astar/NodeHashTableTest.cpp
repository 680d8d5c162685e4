// The closed set: its bucket rule and chain order, and random runs of every
// operation against std::unordered_multimap.
#include "astar/NodeHashTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <set>
#include <unordered_map>
#include <vector>

#include "astar/NodeFactory.h"

namespace {

// Nodes made here for the same cell have equal fields, so the tests tell them apart by address.
Node At(std::int32_t x, std::int32_t y) { return Node{nullptr, x, y, 0.0f, 0.0f, nullptr}; }

TEST(NodeHashTable, SetBitsKeepsAnEvenCountOfAtMost24) {
    const struct {
        std::uint32_t asked;
        std::uint32_t used;
    } cases[] = {{25, 24}, {24, 24}, {7, 6}, {8, 8}, {1, 0}, {0, 0}, {0xFFFFFFFFu, 24}, {0x80000000u, 24}};
    // An odd count loses its lowest bit, as 7 gives 6 and 1 gives 0, and a count above 24 gives
    // 24. The two largest requests would be negative if read as signed.
    for (const auto& c : cases) EXPECT_EQ(NodeHashTable::UsableBits(c.asked), c.used) << c.asked;
    // What SetBits makes of a request is that rule.
    for (const std::uint32_t asked : {0u, 1u, 7u, 8u, 11u}) {
        NodeHashTable table;
        // SetBits returns the count it really uses, which may differ from the request: 11 gives
        // 10.
        EXPECT_EQ(table.SetBits(asked), NodeHashTable::UsableBits(asked)) << asked;
        EXPECT_EQ(table.Bits(), NodeHashTable::UsableBits(asked)) << asked;
    }
}

TEST(NodeHashTable, CellsShareABucketByTheirLowCoordinateBits) {
    NodeHashTable table;
    table.SetBits(8);
    const struct {
        std::int32_t x, y;
        std::uint32_t bucket;
    } cases[] = {{3, 5, 83}, {19, 21, 83}, {0, 0, 0}, {16, 0, 0}, {-1, 0, 15}, {0, -1, 240}, {-16, 31, 240}};
    // With 8 bits, the low four bits of x and of y make up the bucket as x + 16 y. Cell (3, 5)
    // gives 3 + 80 = 83, and (19, 21) has the same low bits. A coordinate of -1 has all four bits
    // set, hence 15 for x and 240 for y.
    for (const auto& c : cases) EXPECT_EQ(table.Hash(c.x, c.y), c.bucket) << c.x << ", " << c.y;
    table.SetBits(0);
    // With no bits left, every cell falls into bucket 0 and the table is a single chain.
    EXPECT_EQ(table.Hash(-7, 12345), 0u);
}

TEST(NodeHashTable, TheSameNodeEntersOnceAndTheLastOfACellIsFoundFirst) {
    NodeHashTable table;
    table.SetBits(8);
    Node first = At(3, 5);
    Node second = At(3, 5);
    // This cell shares bucket 83 with (3, 5), so Find has to compare coordinates and cannot take
    // the head of the chain.
    Node other = At(19, 21);
    EXPECT_FALSE(table.Insert(nullptr));
    EXPECT_TRUE(table.Insert(&first));
    EXPECT_TRUE(table.Insert(&other));
    // A node is refused because it is itself linked already, not because its cell is taken:
    // second, at the same cell, still enters.
    EXPECT_FALSE(table.Insert(&first));
    EXPECT_TRUE(table.Insert(&second));
    EXPECT_EQ(table.Count(), 3u);
    NodeHashTable::Iterator it(&table);
    EXPECT_EQ(it.Find(3, 5), &second);
    EXPECT_EQ(it.Find(19, 21), &other);
    // 35 has the same low four bits as 3, so this search runs through the filled chain of bucket
    // 83 and still finds nothing.
    EXPECT_EQ(it.Find(35, 5), nullptr);
}

TEST(NodeHashTable, AnUnlinkedNodeStaysCurrentUntilTheNextFind) {
    NodeHashTable table;
    table.SetBits(8);
    Node a = At(3, 5);
    Node b = At(19, 21);
    table.Insert(&a);
    table.Insert(&b);
    NodeHashTable::Iterator it(&table);
    ASSERT_EQ(it.Find(19, 21), &b);
    EXPECT_EQ(it.Unlink(), &b);
    // The caller can go on using the node it has just unlinked without keeping its own pointer.
    EXPECT_EQ(it.Current(), &b);
    EXPECT_EQ(table.Count(), 1u);
    EXPECT_EQ(it.Find(19, 21), nullptr);
    EXPECT_EQ(it.Current(), nullptr);
    // The failed Find left no current node, so there is nothing to unlink.
    EXPECT_EQ(it.Unlink(), nullptr);
    // Both nodes were in bucket 83, so taking b out must leave the rest of their chain reachable.
    EXPECT_EQ(it.Find(3, 5), &a);
}

TEST(NodeHashTable, ATableWithoutATableIteratesNothing) {
    // An iterator may be built on a null table, and every call then gives null.
    NodeHashTable::Iterator it(nullptr);
    it.First();
    EXPECT_EQ(it.Current(), nullptr);
    EXPECT_EQ(it.Find(0, 0), nullptr);
    EXPECT_EQ(it.Next(), nullptr);
    EXPECT_EQ(it.UnlinkAndNext(), nullptr);
}

TEST(NodeHashTable, ReturnAllGivesBackOneNodePerEntryAndStopsAtZero) {
    NodeFactory pool;
    ASSERT_TRUE(pool.Reserve(8));
    NodeHashTable table;
    table.SetBits(2);
    for (int i = 0; i < 5; ++i) {
        Node* node = pool.NewNode();
        *node = At(i, -i);
        table.Insert(node);
    }
    // This sixth node is taken from the pool but never enters the table.
    pool.NewNode();
    ASSERT_EQ(pool.NextFreeIndex(), 6u);
    table.ReturnAll(pool);
    // The pool takes back its latest nodes, one for each entry, whichever nodes the table held: 6
    // - 5 = 1. The sixth node therefore counts as returned, while the first, which was in the
    // table, still counts as taken.
    EXPECT_EQ(pool.NextFreeIndex(), 1u);
    EXPECT_EQ(table.Count(), 0u);

    NodeFactory untouched;
    ASSERT_TRUE(untouched.Reserve(4));
    // This node comes from no pool, so the table has an entry to return while the pool has handed
    // out nothing. The index must stay at 0 and not wrap below it.
    Node loose = At(1, 1);
    table.Insert(&loose);
    table.ReturnAll(untouched);
    EXPECT_EQ(untouched.NextFreeIndex(), 0u);
}

TEST(NodeHashTable, ACopySharesTheChainsOfTheOriginal) {
    NodeHashTable table;
    table.SetBits(4);
    Node a = At(1, 2);
    // With 4 bits, both cells fall into bucket 1 + 4 x 2 = 9, so the copies have a chain of two
    // nodes to share.
    Node b = At(5, 6);
    table.Insert(&a);
    table.Insert(&b);
    NodeHashTable copy(table);
    EXPECT_EQ(copy.Bits(), 4u);
    EXPECT_EQ(copy.Count(), 2u);
    NodeHashTable assigned;
    assigned = table;
    // Assigning a table to itself must keep its chains, which the search below relies on.
    assigned = assigned;
    NodeHashTable::Iterator it(&assigned);
    EXPECT_EQ(it.Find(5, 6), &b);
    // The heads are copied: clearing the original leaves the copy's chains.
    table.ClearBuckets();
    EXPECT_EQ(copy.Count(), 2u);
}

// The model: every linked node under its cell, with the order in which it
// was inserted; the table must find the newest node of a cell.
using Model = std::unordered_multimap<std::int64_t, std::pair<Node*, int>>;

// The cast keeps the sign of y out of the upper half, which holds x: cell (1, -1) gives
// 0x1FFFFFFFF.
std::int64_t Key(std::int32_t x, std::int32_t y) {
    return (std::int64_t{x} << 32) ^ static_cast<std::uint32_t>(y);
}

// An unordered_multimap does not promise entries of one key in order of insertion, so the highest
// order number decides. The result is null when the cell has no node.
Node* Newest(const Model& model, std::int32_t x, std::int32_t y) {
    const auto [begin, end] = model.equal_range(Key(x, y));
    Node* newest = nullptr;
    int order = -1;
    for (auto i = begin; i != end; ++i) {
        if (i->second.second > order) {
            newest = i->second.first;
            order = i->second.second;
        }
    }
    return newest;
}

// Several nodes can share a cell, so the entry is matched by address. The return must follow the
// erase at once, as the iterator is no longer valid.
void Forget(Model& model, const Node* node) {
    const auto [begin, end] = model.equal_range(Key(node->x, node->y));
    for (auto i = begin; i != end; ++i) {
        if (i->second.first == node) {
            model.erase(i);
            return;
        }
    }
    FAIL() << "the table gave a node that is not linked";
}

// A multiset keeps repeats, so a node visited twice shows up as a difference from Linked. The walk
// has its own iterator and leaves the caller's position alone.
std::multiset<const Node*> Walk(NodeHashTable& table) {
    std::multiset<const Node*> seen;
    NodeHashTable::Iterator it(&table);
    it.First();
    for (const Node* node = it.Current(); node != nullptr; node = it.Next()) seen.insert(node);
    return seen;
}

std::multiset<const Node*> Linked(const Model& model) {
    std::multiset<const Node*> linked;
    for (const auto& entry : model) linked.insert(entry.second.first);
    return linked;
}

void RunAgainstMultimap(std::uint32_t bits, std::uint32_t seed) {
    SCOPED_TRACE(::testing::Message() << "bits " << bits << ", seed " << seed);
    std::mt19937 random(seed);
    // The vector never grows after this, so the addresses held by the table and the model stay
    // valid.
    std::vector<Node> nodes(120);
    // Coordinates from -20 to 40: negative ones and many that share a bucket.
    for (Node& node : nodes)
        node =
            At(static_cast<std::int32_t>(random() % 61) - 20, static_cast<std::int32_t>(random() % 61) - 20);
    NodeHashTable table;
    ASSERT_EQ(table.SetBits(bits), bits);
    // One iterator serves the whole run while the table changes under it, so every use starts
    // again with Find or First.
    NodeHashTable::Iterator it(&table);
    Model model;
    int order = 0;
    for (int step = 0; step < 3000; ++step) {
        Node& node = nodes[random() % nodes.size()];
        const std::int32_t x = static_cast<std::int32_t>(random() % 61) - 20;
        const std::int32_t y = static_cast<std::int32_t>(random() % 61) - 20;
        switch (random() % 10) {
            case 0:
            case 1:
            case 2:
            case 3: {
                const bool linked = Linked(model).count(&node) > 0;
                ASSERT_EQ(table.Insert(&node), !linked);
                if (!linked) model.emplace(Key(node.x, node.y), std::make_pair(&node, order++));
                break;
            }
            case 4:
            case 5:
                // The first search often hits, while the second mostly misses: 120 nodes are
                // spread over 61 x 61 = 3721 cells.
                ASSERT_EQ(it.Find(node.x, node.y), Newest(model, node.x, node.y));
                ASSERT_EQ(it.Find(x, y), Newest(model, x, y));
                break;
            case 6:
            case 7:
                // The node found may be another one than the node drawn, namely the newest of the
                // same cell, so the model must forget the one found.
                if (Node* found = it.Find(node.x, node.y)) {
                    ASSERT_EQ(it.Unlink(), found);
                    Forget(model, found);
                }
                break;
            case 8: {
                // A walk that removes about every third node as it passes.
                it.First();
                // UnlinkAndNext already moves on, so Next is called only for a node that stays.
                // Calling both would skip a node.
                while (Node* current = it.Current()) {
                    if (random() % 3 == 0) {
                        ASSERT_EQ(it.UnlinkAndNext(), current);
                        Forget(model, current);
                    } else {
                        it.Next();
                    }
                }
                break;
            }
            default:
                // About one step in 100 empties the table. The nodes keep their cells and must be
                // accepted again afterwards.
                if (random() % 20 == 0) {
                    table.ClearBuckets();
                    model.clear();
                }
                break;
        }
        ASSERT_EQ(table.Count(), model.size());
        ASSERT_EQ(Walk(table), Linked(model));
    }
}

TEST(NodeHashTable, BehavesAsAMultimapOfCellsWithTheNewestFoundFirst) {
    // No bits put all nodes in one chain, 2 bits give four buckets and 8 bits give 256. Each count
    // must be one that SetBits keeps unchanged, or the run stops at its first check.
    for (const std::uint32_t bits : {0u, 2u, 8u}) {
        for (std::uint32_t seed = 1; seed <= 3; ++seed) RunAgainstMultimap(bits, seed * 104729 + bits);
    }
}

}  // namespace
