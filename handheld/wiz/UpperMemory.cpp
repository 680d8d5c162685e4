// The Wiz memory service: array allocations from the general heap.
#include "handheld/UpperMemory.h"

#include <cstdint>
#include <cstring>
#include <new>

void* UpperMalloc(std::size_t size) { return new (std::nothrow) std::uint8_t[size]; }

void* UpperCalloc(std::size_t size) {
    void* block = UpperMalloc(size);
    if (block != nullptr) std::memset(block, 0, size);
    return block;
}

void UpperFree(void* block) { delete[] static_cast<std::uint8_t*>(block); }

void InitUpperMemory() {}

void ReleaseUpperMemory() {}
