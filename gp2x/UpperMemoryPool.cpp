// The upper-memory pool: a page table over the mapped window, first fit.
// Misuse is reported on the standard error, a full pool on the standard output.
#include "gp2x/UpperMemoryPool.h"

#include <cstdio>
#include <cstring>

#include "gp2x/Gp2xHardware.h"
#include "handheld/ConsoleShellCommand.h"
#include "handheld/ConsoleSystemFiles.h"
#include "handheld/UpperMemory.h"

// Hands out blocks of whole 1 KB pages from a 32 MB physical window by keeping one length table
// beside the mapping. InitUpperMemory maps the window and marks the reserved blocks; until it
// succeeds, mappedBase is null and allocation returns null. UpperMalloc asks FindFreeRun for a gap
// and writes the block's length at its first page, and UpperFree clears that one entry. The calls
// that take a pointer first turn it into a window offset through WindowOffset, which rejects
// pointers outside the window.
UpperMemoryPool g_upperMemory;

namespace {

// Blocks that stay out of the pool: memory of other users and the two
// framebuffers.
constexpr struct {
    std::int32_t firstPage;
    std::int32_t pages;
} kReservedBlocks[] = {{22528, 32}, {16384, 512}, {19972, 150}, {17412, 150}};

// A readable /etc/open2x selects modprobe, with no check afterwards. Otherwise the module is
// loaded only if its device does not open yet, and the device is tried again to report a failure.
// InitUpperMemory goes on to map the window in either case.
void LoadMmuHack() {
    if (std::FILE* open2x = std::fopen(SystemFilePath("/etc/open2x").c_str(), "rb")) {
        std::fclose(open2x);
        std::puts("On Open2X modprobing mmuhack.o");
        RunConsoleShellCommand("/sbin/modprobe mmuhack");
        return;
    }
    if (MmuHackDeviceOpens()) return;
    RunConsoleShellCommand("/sbin/insmod mmuhack.o");
    if (!MmuHackDeviceOpens()) std::puts("MMU hack failed");
}

// The block's offset in the window, in full pointer width; false outside it.
bool WindowOffset(const void* block, std::uint32_t& offset) {
    const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(g_upperMemory.mappedBase);
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(block);
    // Subtracting only after address < base is ruled out keeps the range test from overflowing, as
    // base plus the window size could near the top of a 32-bit address space.
    if (base == 0 || address < base || address - base >= kUpperMemoryBytes) return false;
    offset = static_cast<std::uint32_t>(address - base);
    return true;
}

// The lowest page from which pages are free, or -1.
std::int32_t FindFreeRun(std::uint32_t pages) {
    std::int32_t* table = g_upperMemory.pageTable;
    std::uint32_t page = 0;
    while (page < std::uint32_t(kUpperPageCount)) {
        if (table[page] != 0) {
            // The entry must be the block's full length: its later pages hold 0 and would look
            // free if the walk landed on one.
            page += static_cast<std::uint32_t>(table[page]);
            continue;
        }
        // Later starts have even less room, so the search can end here. The test also keeps page +
        // k inside the table below.
        if (pages > std::uint32_t(kUpperPageCount) - page) return -1;
        std::uint32_t k = 1;
        while (k < pages && table[page + k] == 0) ++k;
        if (k == pages) return static_cast<std::int32_t>(page);
        // Lands on the used page that stopped the count, so the next round skips that block.
        page += k;
    }
    return -1;
}

}  // namespace

bool UpperMemoryStarted() { return g_upperMemory.mappedBase != nullptr; }

void InitUpperMemory() {
    if (UpperMemoryStarted()) return;
    LoadMmuHack();
    const int handle = OpenPhysicalMemory();
    void* window = handle < 0 ? nullptr : MapPhysicalMemory(handle, kUpperMemoryAddress, kUpperMemoryBytes);
    // Covers both a failed open and a failed mapping; the handle is closed only if it was opened,
    // and mappedBase stays null, so a later call tries again.
    if (window == nullptr) {
        std::puts("Could not map /dev/mem");
        if (handle >= 0) ClosePhysicalMemory(handle);
        return;
    }
    g_upperMemory.memFd = handle;
    g_upperMemory.mappedBase = static_cast<std::uint8_t*>(window);
    std::printf("Got /dev/mem at %p\n", window);
    // Clearing must come before the reserved entries are written. It also drops blocks left in the
    // table from an earlier start.
    std::memset(g_upperMemory.pageTable, 0, sizeof g_upperMemory.pageTable);
    for (const auto& reserved : kReservedBlocks) g_upperMemory.pageTable[reserved.firstPage] = reserved.pages;
}

void ReleaseUpperMemory() {
    if (!UpperMemoryStarted()) return;
    ClosePhysicalMemory(g_upperMemory.memFd);
    g_upperMemory.memFd = -1;
    g_upperMemory.mappedBase = nullptr;
}

void* UpperMalloc(std::size_t size) {
    if (!UpperMemoryStarted()) {
        std::fprintf(stderr, "UpperMalloc before the pool is started\n");
        return nullptr;
    }
    // Rounds up to whole pages: 1 to 1024 bytes give 1 page, 1025 give 2. Size 0 wraps to 4194304
    // pages, more than the table has, so it fails as a full pool does.
    const std::uint32_t pages = ((static_cast<std::uint32_t>(size) - 1u) >> 10) + 1u;
    // A size beyond 32 bits is refused here, because the cast above would have cut it to a smaller
    // page count.
    const std::int32_t page = size > 0xFFFFFFFFu ? -1 : FindFreeRun(pages);
    if (page < 0) {
        std::fputs("UpperMalloc out of mem!", stdout);
        return nullptr;
    }
    g_upperMemory.pageTable[page] = static_cast<std::int32_t>(pages);
    return g_upperMemory.mappedBase + std::size_t(page) * kUpperPageBytes;
}

void* UpperCalloc(std::size_t size) {
    void* block = UpperMalloc(size);
    // Clears the requested bytes only; the rest of the last page keeps its old contents.
    if (block != nullptr) std::memset(block, 0, size);
    return block;
}

void UpperFree(void* block) {
    std::uint32_t offset = 0;
    if (!WindowOffset(block, offset)) {
        std::fprintf(stderr, "UpperFree of not UpperMalloced mem: %p\n", block);
        return;
    }
    if (offset % kUpperPageBytes != 0) std::fprintf(stderr, "delete error: %p\n", block);
    // One entry is enough, as the block's other pages already hold 0. Neighbouring free blocks
    // join by themselves for the same reason.
    g_upperMemory.pageTable[offset / kUpperPageBytes] = 0;
}

std::int32_t GetUpperSize(const void* block) {
    std::uint32_t offset = 0;
    if (!WindowOffset(block, offset)) {
        std::fprintf(stderr, "GetUpperSize of not UpperMalloced mem: %p\n", block);
        return -1;
    }
    return g_upperMemory.pageTable[offset / kUpperPageBytes] * std::int32_t(kUpperPageBytes);
}

std::uint32_t GetUpperPhysical(const void* block) {
    std::uint32_t offset = 0;
    // 0 can stand for failure because pool addresses start at 0x2000000; offset 0x400 gives
    // 0x2000400.
    return WindowOffset(block, offset) ? kUpperMemoryAddress + offset : 0;
}
