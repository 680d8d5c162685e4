// An edge's entry in a mesh part's shadow-edge list.
#pragma once

#include <cstdint>

struct ShadowEdge {
    std::int32_t neighbour;  // -1 for none
    std::int32_t silhouette;
};
