// Node: one cell of a grid search, as the node pool hands it out.
#pragma once

#include <cstdint>

struct Node {
    // The node from which this cell was reached on the cheapest known way;
    // null for the start node.
    Node* parent;
    std::int32_t x;
    std::int32_t y;
    // Ordering key of the open list.
    float f;
    // Cost of the cheapest known way from the start.
    float g;
    // Next node of the same closed-set chain; meaningful only while the node
    // is linked into a NodeHashTable.
    Node* next;
};
