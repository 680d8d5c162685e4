// The GP2X form of the memory service of handheld/UpperMemory.h: blocks of
// whole 1 KB pages in the 32 MB of physical RAM from 0x2000000, mapped from
// "/dev/mem", so the blitter can be given the physical address of any of them.
#pragma once

#include <cstdint>

constexpr std::uint32_t kUpperMemoryAddress = 0x2000000u;
constexpr std::uint32_t kUpperMemoryBytes = 0x2000000u;
constexpr std::uint32_t kUpperPageBytes = 1024;
constexpr std::int32_t kUpperPageCount = kUpperMemoryBytes / kUpperPageBytes;

struct UpperMemoryPool {
    // Per page: a block's length in pages at its first page, else 0.
    std::int32_t pageTable[kUpperPageCount];
    int memFd = -1;
    std::uint8_t* mappedBase = nullptr;  // null while not started
};

extern UpperMemoryPool g_upperMemory;

bool UpperMemoryStarted();
// Size of the block whose first page holds block, in bytes (0 for a later
// page or a free one); -1 for a pointer outside the pool.
std::int32_t GetUpperSize(const void* block);
// The physical address of a pool pointer; 0 for one outside the pool.
std::uint32_t GetUpperPhysical(const void* block);
