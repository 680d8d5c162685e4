// NodeHashTable: the closed set of a search, 2^bits buckets of singly linked
// chains through Node::next, keyed by the low bits of the cell coordinates.
//
// The table owns its bucket array, never the nodes. Chains grow at the head,
// so of two nodes with the same cell the one inserted last is found first.
// A table of bits 0 keeps its one bucket inside itself and so never lacks
// buckets.
#pragma once

#include <cstdint>

#include "astar/Node.h"
#include "astar/NodeFactory.h"

class NodeHashTable {
public:
    // A position in a table. While Current() is not null, the pointer at the
    // link holds it: the link is the bucket head or the next field of the
    // node before it in its chain.
    class Iterator {
    public:
        explicit Iterator(NodeHashTable* table) : table_(table) {}

        // Stands on the head of the first non-empty bucket (nothing for an
        // empty table). Does nothing without a table.
        void First();
        // The node after the current one, in its chain or at the head of the
        // next non-empty bucket; null at the end or when standing on nothing.
        Node* Next();
        // The first node of cell (x, y) in its chain, or null; the link then
        // points at the pointer that holds it (or at the chain's end). Without
        // a table: null, the iterator unchanged.
        Node* Find(std::int32_t x, std::int32_t y);
        // Takes the current node out of its chain and returns it (null when
        // standing on nothing). The iterator still stands on the removed node,
        // whose next field is left as it was: Find positions it afresh.
        Node* Unlink();
        // As Unlink, then stands on the node that followed the removed one.
        Node* UnlinkAndNext();

        Node* Current() const { return current_; }
        std::int32_t BucketIndex() const { return bucket_; }

    private:
        // Stands on the head of the first non-empty bucket from `from` on.
        void StandOnBucketFrom(std::int64_t from);

        NodeHashTable* table_;
        std::int32_t bucket_ = 0;
        Node* current_ = nullptr;
        Node** link_ = nullptr;
    };

    NodeHashTable() = default;
    // The same bits and chain heads; the chains themselves are shared. A copy
    // whose buckets cannot be allocated is an empty table of bits 0.
    NodeHashTable(const NodeHashTable& other);
    NodeHashTable& operator=(const NodeHashTable& other);
    virtual ~NodeHashTable();

    // What SetBits makes of a request: at most 24, even (an odd value is
    // lowered by one).
    static std::uint32_t UsableBits(std::uint32_t bits);
    // Replaces the buckets by 2^UsableBits(bits) empty ones (linked nodes drop
    // out, unfreed) and returns the bits used: 0, with one bucket, when the
    // buckets cannot be allocated.
    std::uint32_t SetBits(std::uint32_t bits);
    std::uint32_t Bits() const { return bits_; }

    // (x AND m) OR ((y AND m) << s) with s = bits / 2 and m = 2^s - 1.
    std::uint32_t Hash(std::int32_t x, std::int32_t y) const;
    // Links the node at the head of its chain; false for null and for a node
    // that is already in that chain. Another node of the same cell is accepted.
    bool Insert(Node* node);
    std::uint32_t Count() const;
    // Empties every bucket; the nodes are not touched.
    void ClearBuckets();
    // One ReturnNode on the factory per linked node, then ClearBuckets.
    void ReturnAll(NodeFactory& factory);

private:
    std::uint32_t BucketCount() const { return std::uint32_t{1} << bits_; }
    void ReleaseBuckets();
    // bits_ and buckets_ for the given bits, every bucket empty.
    void AllocateBuckets(std::uint32_t bits);
    void CopyFrom(const NodeHashTable& other);

    Node* single_ = nullptr;
    Node** buckets_ = &single_;
    std::uint32_t bits_ = 0;
};
