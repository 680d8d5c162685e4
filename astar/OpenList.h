// OpenList: the open list of a grid search, a 4-ary heap of nodes keyed by f
// and then by the order in which they entered, with the place of each cell's
// node in the heap.
//
// It gives the nodes out in the order of a ring kept sorted by descending f,
// into which a node enters in front of every node of equal or smaller f and
// out of which the back is taken: the smallest f first and, among equal f,
// the node that entered first. A node whose f is changed enters anew.
//
// The heap holds the nodes of one block (the pool's) by index, beside a copy
// of their f; the places are indexed by cell, x + y x width. Order is the
// counter of entries: when it runs out, the entries are numbered afresh in
// their order, which changes no comparison.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>

#include "astar/Node.h"

template <typename Order = std::uint32_t>
class OpenList {
    static_assert(std::is_unsigned_v<Order>);

public:
    OpenList() = default;
    OpenList(const OpenList&) = delete;
    OpenList& operator=(const OpenList&) = delete;

    // Room for capacity nodes of the block `nodes`, on a grid of the given
    // width and cells; false, with capacity 0, when that cannot be allocated
    // or the capacity reaches the largest Order.
    bool Reset(std::uint32_t capacity, std::int32_t width, std::uint32_t cells, Node* nodes) {
        heap_.reset();
        places_.reset();
        capacity_ = size_ = 0;
        nextOrder_ = 0;
        if (capacity >= std::numeric_limits<Order>::max()) return false;
        heap_.reset(new (std::nothrow) Entry[capacity]);
        places_.reset(new (std::nothrow) std::uint32_t[cells]());
        if (heap_ == nullptr || places_ == nullptr) {
            heap_.reset();
            places_.reset();
            return false;
        }
        capacity_ = capacity;
        width_ = width;
        nodes_ = nodes;
        return true;
    }

    // Empties the list; the nodes are not touched.
    void Clear() {
        for (std::uint32_t i = 0; i < size_; ++i) places_[CellOf(heap_[i])] = 0;
        size_ = 0;
        nextOrder_ = 0;
    }

    std::uint32_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    bool Full() const { return size_ == capacity_; }

    // Enters the node with its f; false when the list is full.
    bool Push(Node* node) {
        if (Full()) return false;
        const Order order = TakeOrder();
        const std::uint32_t at = size_++;
        heap_[at] = Entry{node->f, order, static_cast<std::uint32_t>(node - nodes_)};
        SiftUp(at);
        return true;
    }

    // Takes out the node with the smallest f that entered first; the list
    // must not be empty.
    Node* PopFirst() {
        const Entry first = heap_[0];
        places_[CellOf(first)] = 0;
        if (--size_ > 0) {
            heap_[0] = heap_[size_];
            SiftDown(0);
        }
        return &nodes_[first.node];
    }

    // The node of cell (x, y), or null when it is not in the list.
    Node* Find(std::int32_t x, std::int32_t y) const {
        const std::uint32_t place = places_[Cell(x, y)];
        return place != 0 ? &nodes_[heap_[place - 1].node] : nullptr;
    }

    // Enters a node of the list anew with its changed f.
    void Reenter(const Node* node) {
        const Order order = TakeOrder();
        const std::uint32_t at = places_[Cell(node->x, node->y)] - 1;
        heap_[at].f = node->f;
        heap_[at].order = order;
        SiftDown(SiftUp(at));
    }

private:
    static constexpr std::uint32_t kArity = 4;

    struct Entry {
        float f;
        Order order;
        std::uint32_t node;
    };

    static bool Before(const Entry& a, const Entry& b) {
        return a.f < b.f || (a.f == b.f && a.order < b.order);
    }

    std::uint32_t Cell(std::int32_t x, std::int32_t y) const {
        return static_cast<std::uint32_t>(x) +
               static_cast<std::uint32_t>(y) * static_cast<std::uint32_t>(width_);
    }
    std::uint32_t CellOf(const Entry& entry) const {
        const Node& node = nodes_[entry.node];
        return Cell(node.x, node.y);
    }

    void Place(std::uint32_t at, const Entry& entry) {
        heap_[at] = entry;
        places_[CellOf(entry)] = at + 1;
    }

    // Moves the entry at `at` towards the root while it comes before its
    // parent; returns where it ends.
    std::uint32_t SiftUp(std::uint32_t at) {
        const Entry entry = heap_[at];
        while (at > 0) {
            const std::uint32_t parent = (at - 1) / kArity;
            if (!Before(entry, heap_[parent])) break;
            Place(at, heap_[parent]);
            at = parent;
        }
        Place(at, entry);
        return at;
    }

    // Moves the entry at `at` away from the root while a child comes first.
    void SiftDown(std::uint32_t at) {
        const Entry entry = heap_[at];
        for (;;) {
            const std::uint32_t first = at * kArity + 1;
            if (first >= size_) break;
            const std::uint32_t end = std::min(first + kArity, size_);
            std::uint32_t best = first;
            for (std::uint32_t child = first + 1; child < end; ++child) {
                if (Before(heap_[child], heap_[best])) best = child;
            }
            if (!Before(heap_[best], entry)) break;
            Place(at, heap_[best]);
            at = best;
        }
        Place(at, entry);
    }

    // The next entry's order. When the counter runs out, the entries are
    // sorted (a sorted array is a heap) and numbered from 0 in that order.
    Order TakeOrder() {
        if (nextOrder_ == std::numeric_limits<Order>::max()) {
            std::sort(heap_.get(), heap_.get() + size_, Before);
            for (std::uint32_t i = 0; i < size_; ++i) {
                heap_[i].order = static_cast<Order>(i);
                places_[CellOf(heap_[i])] = i + 1;
            }
            nextOrder_ = static_cast<Order>(size_);
        }
        return nextOrder_++;
    }

    std::unique_ptr<Entry[]> heap_;
    // Per cell: 1 + the heap index of its node, 0 when it is not in the list.
    std::unique_ptr<std::uint32_t[]> places_;
    std::uint32_t capacity_ = 0;
    std::uint32_t size_ = 0;
    std::int32_t width_ = 0;
    Node* nodes_ = nullptr;
    Order nextOrder_ = 0;
};
