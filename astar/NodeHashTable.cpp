// The closed set's buckets, chains and iterator.
#include "astar/NodeHashTable.h"

#include <algorithm>
#include <new>

namespace {
constexpr std::uint32_t kMaxBits = 24;
}  // namespace

NodeHashTable::NodeHashTable(const NodeHashTable& other) { CopyFrom(other); }

NodeHashTable& NodeHashTable::operator=(const NodeHashTable& other) {
    if (&other == this) return *this;
    ReleaseBuckets();
    CopyFrom(other);
    return *this;
}

NodeHashTable::~NodeHashTable() { ReleaseBuckets(); }

void NodeHashTable::ReleaseBuckets() {
    // With bits 0 the buckets are the member single_, which was not allocated and must not be
    // deleted.
    if (buckets_ != &single_) delete[] buckets_;
    single_ = nullptr;
    buckets_ = &single_;
    bits_ = 0;
}

void NodeHashTable::AllocateBuckets(std::uint32_t bits) {
    ReleaseBuckets();
    if (bits == 0) return;
    // The empty braces set every bucket to null. On failure the table stays as ReleaseBuckets left
    // it, with one usable bucket.
    Node** buckets = new (std::nothrow) Node* [std::size_t{1} << bits] {};
    if (buckets == nullptr) return;
    buckets_ = buckets;
    bits_ = bits;
}

void NodeHashTable::CopyFrom(const NodeHashTable& other) {
    AllocateBuckets(other.bits_);
    // Different bits mean that the allocation failed and only one bucket exists; copying the other
    // table's heads would run past it.
    if (bits_ != other.bits_) return;
    std::copy_n(other.buckets_, other.BucketCount(), buckets_);
}

std::uint32_t NodeHashTable::UsableBits(std::uint32_t bits) {
    // Clearing the lowest bit keeps the number even, so x and y get equal halves: 9 becomes 8, and
    // 30 is first cut to 24.
    return std::min(bits, kMaxBits) & ~std::uint32_t{1};
}

std::uint32_t NodeHashTable::SetBits(std::uint32_t bits) {
    AllocateBuckets(UsableBits(bits));
    return bits_;
}

std::uint32_t NodeHashTable::Hash(std::int32_t x, std::int32_t y) const {
    const std::uint32_t shift = bits_ / 2;
    const std::uint32_t mask = (std::uint32_t{1} << shift) - 1;
    // With 8 bits, shift is 4 and mask is 15: cell (18, 3) gives 2 | (3 << 4) = 50. Cell (2, 3)
    // falls into the same bucket, so look-ups must compare the full coordinates.
    return (static_cast<std::uint32_t>(x) & mask) | ((static_cast<std::uint32_t>(y) & mask) << shift);
}

bool NodeHashTable::Insert(Node* node) {
    if (node == nullptr) return false;
    Node*& head = buckets_[Hash(node->x, node->y)];
    // Linking a node a second time would close its chain into a loop and no walk would end. The
    // test covers only the bucket of the node's present cell, so x and y must not change while it
    // is linked.
    for (const Node* linked = head; linked != nullptr; linked = linked->next) {
        if (linked == node) return false;
    }
    node->next = head;
    head = node;
    return true;
}

std::uint32_t NodeHashTable::Count() const {
    std::uint32_t count = 0;
    for (std::uint32_t b = 0; b < BucketCount(); ++b) {
        for (const Node* node = buckets_[b]; node != nullptr; node = node->next) ++count;
    }
    return count;
}

void NodeHashTable::ClearBuckets() { std::fill_n(buckets_, BucketCount(), nullptr); }

void NodeHashTable::ReturnAll(NodeFactory& factory) {
    for (std::uint32_t b = 0; b < BucketCount(); ++b) {
        // ReturnNode only lowers the pool's index and leaves the nodes as they are, so next can
        // still be read afterwards. The order of the chains does not matter, since only the number
        // of calls counts.
        for (const Node* node = buckets_[b]; node != nullptr; node = node->next) factory.ReturnNode();
    }
    ClearBuckets();
}

void NodeHashTable::Iterator::StandOnBucketFrom(std::int64_t from) {
    const std::int64_t count = table_->BucketCount();
    for (std::int64_t b = from; b < count; ++b) {
        if (table_->buckets_[b] != nullptr) {
            bucket_ = static_cast<std::int32_t>(b);
            link_ = &table_->buckets_[b];
            current_ = *link_;
            return;
        }
    }
    // At the end only current_ is reset; bucket_ and link_ keep their last values, so current_
    // alone tells whether the iterator stands on a node.
    current_ = nullptr;
}

void NodeHashTable::Iterator::First() {
    if (table_ != nullptr) StandOnBucketFrom(0);
}

Node* NodeHashTable::Iterator::Next() {
    if (current_ == nullptr) return nullptr;
    if (current_->next != nullptr) {
        // The link moves first, while current_ is still the predecessor whose next field will hold
        // the new current node.
        link_ = &current_->next;
        current_ = current_->next;
    } else {
        StandOnBucketFrom(std::int64_t{bucket_} + 1);
    }
    return current_;
}

Node* NodeHashTable::Iterator::Find(std::int32_t x, std::int32_t y) {
    if (table_ == nullptr) return nullptr;
    const std::uint32_t bucket = table_->Hash(x, y);
    bucket_ = static_cast<std::int32_t>(bucket);
    // The walk follows the pointers that hold the nodes rather than the nodes, so Unlink can treat
    // a bucket head and a node deeper in the chain alike.
    link_ = &table_->buckets_[bucket];
    while (*link_ != nullptr && ((*link_)->x != x || (*link_)->y != y)) link_ = &(*link_)->next;
    current_ = *link_;
    return current_;
}

Node* NodeHashTable::Iterator::Unlink() {
    if (current_ == nullptr) return nullptr;
    *link_ = current_->next;
    return current_;
}

Node* NodeHashTable::Iterator::UnlinkAndNext() {
    Node* removed = Unlink();
    if (removed == nullptr) return nullptr;
    // After Unlink the same link already holds the successor, so link_ stays put and only current_
    // moves. At the chain's end the walk goes on with the next non-empty bucket.
    if (*link_ != nullptr) {
        current_ = *link_;
    } else {
        StandOnBucketFrom(std::int64_t{bucket_} + 1);
    }
    return removed;
}
