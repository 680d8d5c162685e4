// The node pool: one block of nodes and the index of the next free one.
#include "astar/NodeFactory.h"

#include <limits>
#include <new>

NodeFactory::~NodeFactory() { Release(); }

void NodeFactory::Release() {
    delete[] nodes_;
    nodes_ = nullptr;
    count_ = 0;
    nextFree_ = 0;
}

bool NodeFactory::Reserve(std::uint32_t n) {
    if (n == 0) return false;
    // The old block goes before the size test and the allocation, so either failure leaves an
    // empty pool, never the former one.
    Release();
    if (n > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) return false;
    nodes_ = new (std::nothrow) Node[n];
    if (nodes_ == nullptr) return false;
    count_ = static_cast<std::int32_t>(n);
    return true;
}

Node* NodeFactory::NewNode() {
    if (nodes_ == nullptr || nextFree_ >= static_cast<std::uint32_t>(count_)) return nullptr;
    return &nodes_[nextFree_++];
}

void NodeFactory::ReturnNode() {
    // The slot just below the index is handed out next, whichever node the caller had in mind. The
    // test keeps the unsigned index from wrapping below 0.
    if (nextFree_ > 0) --nextFree_;
}
