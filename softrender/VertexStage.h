// The vertex stage: walks an index list through a 16-entry direct-mapped
// vertex cache, shades each vertex the cache does not hold into the geometry
// stage's pool and feeds the pool numbers into its batch.
#pragma once

#include <cstddef>
#include <cstdint>

#include "softrender/GeometryStage.h"
#include "softrender/VertexShader.h"

template <class Shader>
void GeometryStage::ProcessVertices(int count, const int* vertexIndices) {
    struct CacheEntry {
        std::int32_t key;  // vertex index held, -1 for none
        std::int32_t clipVertex;
    };
    CacheEntry cache[16];
    std::int32_t nextClipVertex = 0;
    auto clearCache = [&] {
        for (CacheEntry& e : cache) e.key = -1;
        nextClipVertex = 0;
    };
    clearCache();
    BeginProcessing();
    for (int k = 0; k != count; ++k) {
        const std::int32_t i = vertexIndices[k];
        CacheEntry& e = cache[i & 15];
        if (e.key != i) {
            const void* attributes[3];
            for (int s = 0; s < 3; ++s) {
                const auto* base = static_cast<const std::byte*>(streams[s].base);
                attributes[s] = base == nullptr ? nullptr : base + std::ptrdiff_t{i} * streams[s].stride;
            }
            ClipVertex& shaded = *AllocClipVertex();
            Shader::Shade(attributes, shaded, PositionOf(shaded));
            e.key = i;
            e.clipVertex = nextClipVertex++;
        }
        // A flush empties the pool: every pool number held is stale.
        if (AddIndex(e.clipVertex) != 0) clearCache();
    }
    Flush();
}
