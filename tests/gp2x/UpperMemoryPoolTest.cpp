// The upper-memory pool over the stand-in's 32 MB window: placement, the
// reserved blocks, misuse messages and the start's module loading.
#include "gp2x/UpperMemoryPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <utility>
#include <vector>

#include "Gp2xTestSupport.h"
#include "consolesim/gp2x/Gp2xSim.h"
#include "handheld/UpperMemory.h"

namespace {

using qvxtest::Capture;

// Drives the pool through its public calls and checks where blocks land, counted in 1024-byte
// pages from the mapped base. The fixture starts the pool before each test and releases it
// afterwards, and PageOf and AtOffset convert between pointers and positions, so expected values
// do not depend on where the window is mapped. The pool and the simulator's failure switches are
// global state, so a test that wants another start must release the pool, set the switches and
// then start it again.
std::uint8_t* Base() { return g_upperMemory.mappedBase; }

// Null gives -1, so a refused request can be compared like a page number. The division rounds
// down, so a pointer anywhere within a page gives that page.
std::int64_t PageOf(const void* block) {
    return block == nullptr ? -1 : (static_cast<const std::uint8_t*>(block) - Base()) / 1024;
}

// Adds in integers because some tests need addresses beyond the window, where pointer arithmetic
// would be undefined.
void* AtOffset(std::uintptr_t offset) { return reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(Base()) + offset); }

class Gp2xPool : public testing::Test {
protected:
    void SetUp() override {
        qvxtest::UseScratchConsole();
        // With the MMU device already present the start records no load command, which the test of
        // a second start relies on when it expects an empty record.
        SimGp2xSetMmuHack(SimMmuHack::Present);
        InitUpperMemory();
        ASSERT_TRUE(UpperMemoryStarted());
    }
    void TearDown() override {
        ReleaseUpperMemory();
        SimGp2xFailMemoryOpen(false);
        SimGp2xFailMapAt(0);
    }
};

TEST_F(Gp2xPool, BlocksTakeWholePagesFromTheLowestFreeOne) {
    void* one = UpperMalloc(1);
    void* page = UpperMalloc(1024);
    // 1025 bytes round up to two pages, 2 and 3, so the next block starts at page 4.
    void* two = UpperMalloc(1025);
    void* next = UpperMalloc(1);
    EXPECT_EQ(one, Base());
    EXPECT_EQ(PageOf(page), 1);
    EXPECT_EQ(PageOf(two), 2);
    EXPECT_EQ(PageOf(next), 4);
    EXPECT_EQ(GetUpperSize(two), 2048);
    UpperFree(page);
    EXPECT_EQ(PageOf(UpperMalloc(1000)), 1) << "a freed page is taken again";
    EXPECT_EQ(PageOf(UpperMalloc(1000)), 5);
}

// Filled a page at a time, the pool gives exactly the pages outside the
// reserved blocks, then reports that it is full.
TEST_F(Gp2xPool, PageByPageFillingGivesEveryFreeRun) {
    std::vector<std::pair<std::int64_t, std::int64_t>> runs;
    qvxtest::Captured full;
    for (;;) {
        void* block = nullptr;
        full = Capture([&] { block = UpperMalloc(1024); });
        if (block == nullptr) break;
        const std::int64_t page = PageOf(block);
        // Pages come in rising order, so a page right after the last run's end extends that run,
        // and a jump over a reserved block opens a new one.
        if (!runs.empty() && runs.back().second + 1 == page) {
            runs.back().second = page;
        } else {
            runs.push_back({page, page});
        }
    }
    // The gaps are the reserved blocks: 512 pages from 16384, 150 from 17412, 150 from 19972 and
    // 32 from 22528. That leaves 31924 of the 32768 pages to hand out.
    const std::vector<std::pair<std::int64_t, std::int64_t>> expected = {
        {0, 16383}, {16896, 17411}, {17562, 19971}, {20122, 22527}, {22560, 32767}};
    EXPECT_EQ(runs, expected);
    EXPECT_EQ(full.out, "UpperMalloc out of mem!");
    EXPECT_EQ(full.err, "");
}

TEST_F(Gp2xPool, LargeRequestsFitOnlyIntoAFreeRunOfTheirLength) {
    // The first run is the longest with 16384 pages, so one byte more needs 16385 pages and fits
    // nowhere. Once it is taken, the last run, 22560 to 32767, is the longest and holds exactly
    // 10208 pages. A request for 0 bytes is refused with the message of a full pool.
    const struct {
        bool firstRunTaken;
        std::uint32_t bytes;
        std::int64_t page;  // -1: no room
    } cases[] = {
        {false, 16384u * 1024, 0},
        {false, 16384u * 1024 + 1, -1},
        {true, 10208u * 1024, 22560},
        {true, 10209u * 1024, -1},
        {false, 0, -1},
    };
    for (const auto& c : cases) {
        ReleaseUpperMemory();
        InitUpperMemory();
        if (c.firstRunTaken) {
            ASSERT_EQ(UpperMalloc(16384u * 1024), Base());
        }
        void* block = nullptr;
        const auto output = Capture([&] { block = UpperMalloc(c.bytes); });
        EXPECT_EQ(PageOf(block), c.page) << c.bytes;
        EXPECT_EQ(output.out, c.page < 0 ? "UpperMalloc out of mem!" : "") << c.bytes;
    }
}

TEST_F(Gp2xPool, CallocClearsExactlyTheBytesAskedFor) {
    // Dirties the page before it is handed out, so that cleared bytes can be told from untouched
    // ones.
    std::memset(Base(), 0xAB, 1024);
    auto* block = static_cast<std::uint8_t*>(UpperCalloc(5));
    ASSERT_EQ(block, Base());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(block[i], 0) << i;
    for (int i = 5; i < 1024; ++i) ASSERT_EQ(block[i], 0xAB) << i;
}

TEST_F(Gp2xPool, FreeingAndSizesOfPointersInAndOutsideTheWindow) {
    void* three = UpperMalloc(3 * 1024);
    ASSERT_EQ(three, Base());
    // The size is reported only through a block's first page: page 1 lies inside the block and
    // gives 0, while offset 100 still falls in page 0 and gives all three pages.
    EXPECT_EQ(GetUpperSize(AtOffset(1024)), 0);
    EXPECT_EQ(GetUpperSize(AtOffset(100)), 3072);

    // Beyond the window, also by a distance that is 0 in 32 bits.
    for (const std::uintptr_t outside : {std::uintptr_t{0x2000000}, std::uintptr_t{1} << 32}) {
        // Skips a distance that would carry the address past the top of the address space.
        if (outside > UINTPTR_MAX - reinterpret_cast<std::uintptr_t>(Base())) continue;
        const auto freed = Capture([&] { UpperFree(AtOffset(outside)); });
        EXPECT_NE(freed.err.find("UpperFree of not UpperMalloced mem: "), std::string::npos) << outside;
        std::int32_t size = 0;
        const auto sized = Capture([&] { size = GetUpperSize(AtOffset(outside)); });
        EXPECT_EQ(size, -1);
        EXPECT_NE(sized.err.find("GetUpperSize of not UpperMalloced mem: "), std::string::npos) << outside;
        EXPECT_EQ(GetUpperSize(three), 3072) << "nothing was freed";
    }
    const auto null = Capture([] { UpperFree(nullptr); });
    EXPECT_EQ(null.err.rfind("UpperFree of not UpperMalloced mem: ", 0), 0u);
    EXPECT_EQ(GetUpperSize(three), 3072);

    UpperFree(AtOffset(1024));  // a later page frees nothing
    EXPECT_EQ(GetUpperSize(three), 3072);
    // Offset 100 is in the first page but is not the block's start, so the call prints an error
    // and still frees the block.
    const auto inside = Capture([&] { UpperFree(AtOffset(100)); });
    EXPECT_EQ(inside.err.rfind("delete error: ", 0), 0u);
    EXPECT_EQ(GetUpperSize(three), 0) << "the first page's pointer freed the block";
    // Four pages fit at the base only if all three pages of the old block are free again.
    EXPECT_EQ(UpperMalloc(4096), Base());
}

TEST_F(Gp2xPool, PhysicalAddressesAndReservedFramebuffers) {
    EXPECT_EQ(GetUpperPhysical(AtOffset(17412u * 1024)), 0x3101000u);
    EXPECT_EQ(GetUpperPhysical(Base()), 0x2000000u);
    EXPECT_EQ(GetUpperSize(AtOffset(17412u * 1024)), 150 * 1024);
    EXPECT_EQ(GetUpperSize(AtOffset(19972u * 1024)), 150 * 1024);
    EXPECT_EQ(GetUpperPhysical(nullptr), 0u);
}

TEST_F(Gp2xPool, ASecondStartChangesAndPrintsNothing) {
    void* block = UpperMalloc(1);
    std::uint8_t* base = Base();
    const auto output = Capture([] { InitUpperMemory(); });
    EXPECT_EQ(output.out, "");
    EXPECT_EQ(Base(), base);
    EXPECT_EQ(GetUpperSize(block), 1024);
    EXPECT_EQ(qvxtest::RecordedCommands(), "");
}

TEST_F(Gp2xPool, NothingIsHandedOutOutsideAStartedPool) {
    ReleaseUpperMemory();
    ReleaseUpperMemory();
    EXPECT_FALSE(UpperMemoryStarted());
    void* block = reinterpret_cast<void*>(1);
    const auto output = Capture([&] { block = UpperMalloc(16); });
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(UpperCalloc(16), nullptr);
    EXPECT_EQ(GetUpperSize(SimGp2xUpperMemory()), -1);

    // A start that cannot open or map the memory leaves the pool unstarted.
    for (const bool openFails : {true, false}) {
        SimGp2xFailMemoryOpen(openFails);
        // Passing 0 turns the map failure off, so each round has a single fault: first the open,
        // then the mapping at the window's physical start.
        SimGp2xFailMapAt(openFails ? 0 : 0x2000000u);
        const auto start = Capture([] { InitUpperMemory(); });
        EXPECT_FALSE(UpperMemoryStarted()) << openFails;
        EXPECT_EQ(start.out, "Could not map /dev/mem\n") << openFails;
        EXPECT_EQ(UpperMalloc(16), nullptr);
    }
    SimGp2xFailMemoryOpen(false);
    SimGp2xFailMapAt(0);
    const auto start = Capture([] { InitUpperMemory(); });
    char expected[64];
    std::snprintf(expected, sizeof expected, "Got /dev/mem at %p\n", static_cast<void*>(Base()));
    EXPECT_EQ(start.out, expected);
}

// The firmware decides how the MMU module is loaded; the commands are
// recorded by the stand-in, never run.
TEST_F(Gp2xPool, TheFirmwareChoosesTheModuleCommand) {
    // With LoadedOnSecondOpen the insmod between two opens is enough and nothing is printed. In
    // the last case the device stays missing, which is only reported: the pool starts all the
    // same.
    const struct {
        bool open2x;
        SimMmuHack device;
        const char* commands;
        const char* output;
    } cases[] = {
        {true, SimMmuHack::Missing, "/sbin/modprobe mmuhack\n", "On Open2X modprobing mmuhack.o\n"},
        {false, SimMmuHack::Present, "", ""},
        {false, SimMmuHack::LoadedOnSecondOpen, "/sbin/insmod mmuhack.o\n", ""},
        {false, SimMmuHack::Missing, "/sbin/insmod mmuhack.o\n", "MMU hack failed\n"},
    };
    for (const auto& c : cases) {
        ReleaseUpperMemory();
        std::remove("commands.log");
        std::remove("console/etc/open2x");
        // An empty file is enough, as its presence alone marks the firmware.
        if (c.open2x) std::ofstream("console/etc/open2x") << "";
        SimGp2xSetMmuHack(c.device);
        const auto output = Capture([] { InitUpperMemory(); });
        EXPECT_EQ(qvxtest::RecordedCommands(), c.commands);
        EXPECT_EQ(output.out.substr(0, output.out.find("Got /dev/mem")), c.output);
        EXPECT_TRUE(UpperMemoryStarted());
    }
    std::remove("console/etc/open2x");
}

}  // namespace
