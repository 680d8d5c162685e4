// Linked into the test copies of the game programs in place of the engine's
// seeding (-Wl,--wrap of SeedIsaac): with QVX_TEST_SEED set, the generator
// takes that seed instead of the clock's, so a scripted game gets the same
// levels every time.
#include <cstdint>
#include <cstdlib>

extern "C" void __real__Z9SeedIsaacj(std::uint32_t seed);

extern "C" void __wrap__Z9SeedIsaacj(std::uint32_t seed) {
    if (const char* fixed = std::getenv("QVX_TEST_SEED"); fixed && *fixed)
        seed = static_cast<std::uint32_t>(std::strtoul(fixed, nullptr, 0));
    __real__Z9SeedIsaacj(seed);
}
