// NodeFactory: the node pool of a search.
//
// The pool hands its nodes out in order and never takes a single one back by
// name: ReturnNode only lowers the next free index. Its user gives back every
// node it holds together, which brings the index to 0 again.
#pragma once

#include <cstdint>

#include "astar/Node.h"

class NodeFactory {
public:
    NodeFactory() = default;
    NodeFactory(const NodeFactory&) = delete;
    NodeFactory& operator=(const NodeFactory&) = delete;
    virtual ~NodeFactory();

    // n = 0: false, nothing changes. Otherwise the old nodes are freed and n
    // new ones are made (their fields are not initialised); false, with an
    // empty pool, when they cannot be allocated or n does not fit the count.
    bool Reserve(std::uint32_t n);
    // The next free node, or null when the pool is exhausted or empty.
    Node* NewNode();
    // Lowers the next free index by one, unless it is 0.
    void ReturnNode();

    std::int32_t Count() const { return count_; }
    // The block of Count() nodes, null while no pool is reserved.
    Node* Nodes() const { return nodes_; }
    std::uint32_t NextFreeIndex() const { return nextFree_; }

private:
    void Release();

    std::int32_t count_ = 0;
    // One block of count_ nodes: a node stays valid until the next Reserve or
    // the pool's destruction.
    Node* nodes_ = nullptr;
    std::uint32_t nextFree_ = 0;
};
