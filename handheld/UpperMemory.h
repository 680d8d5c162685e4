// The memory service of the screen and sprite pixel buffers. On the Wiz it is
// the ordinary heap; the GP2X program gives these names its upper-memory pool.
#pragma once

#include <cstddef>

// size bytes, or null when they cannot be had.
void* UpperMalloc(std::size_t size);
// The same, zero-filled.
void* UpperCalloc(std::size_t size);
// Releases a block of UpperMalloc or UpperCalloc; null is ignored.
void UpperFree(void* block);
void InitUpperMemory();
void ReleaseUpperMemory();
