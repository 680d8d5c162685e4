// The random generator: known sequences of this engine's seeding, the standard
// generation pass against an outside implementation, and the draws.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "runtime/IsaacRandom.h"
#include "runtime/MathCommands.h"

namespace {

bool SameState(const IsaacState& a, const IsaacState& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(IsaacRandom, SeededSequences) {
    const struct {
        std::uint32_t seed;
        std::uint32_t values[3];
    } cases[] = {
        {0, {0x52F1B2DAu, 0x2BDD209Eu, 0x688C57F1u}},
        {1, {0x353A3F30u, 0xBA4D0E64u, 0xE4414D4Eu}},
        {12345, {0xC79536EEu, 0xF1C4793Du, 0xC0BCF2A7u}},
    };
    for (const auto& c : cases) {
        SeedIsaac(c.seed);
        for (std::uint32_t want : c.values) {
            EXPECT_EQ(NextIsaacValue(), want) << "seed " << c.seed;
        }
    }
}

TEST(IsaacRandom, StateRightAfterSeeding) {
    SeedIsaac(0);
    EXPECT_EQ(RandomState.results[0], 0xCCF4A6A5u);
    EXPECT_EQ(RandomState.memory[0], 0xE8ECEB1Eu);
    EXPECT_EQ(RandomState.counter, 1u);
    EXPECT_EQ(RandomState.count, 256u);
    NextIsaacValue();
    EXPECT_EQ(RandomState.count, 256u) << "a draw leaves count alone";
    EXPECT_EQ(RandomState.counter, 2u);
}

// Reseeding after draws must not depend on what the draws left behind.
TEST(IsaacRandom, ReseedingRestartsTheSequence) {
    SeedIsaac(1);
    const IsaacState fresh = RandomState;
    for (int i = 0; i < 5; ++i) {
        NextIsaacValue();
    }
    SeedIsaac(1);
    EXPECT_TRUE(SameState(RandomState, fresh));
}

// Three passes of the published ISAAC from a given state. The expected words
// were printed by Debian's Math::Random::ISAAC::PP (its _isaac with randmem,
// randa, randb and randc set to the same state): results[0], [1], [128], [255]
// after each pass, then the accumulator, previous, counter, memory[0] and
// memory[255].
struct PassVector {
    bool patterned;
    std::uint32_t results[3][4];
    std::uint32_t end[5];
};

const PassVector kPassVectors[] = {
    {false,
     {{0x00000001u, 0x00000001u, 0x00000001u, 0x00000002u},
      {0x1639673Fu, 0x00000004u, 0x683486A5u, 0x8F8AA153u},
      {0x394E85DEu, 0x0E089C1Bu, 0x60129E27u, 0xED388A5Fu}},
     {0xB38E2625u, 0xED388A5Fu, 0x00000003u, 0xFED1DA1Eu, 0x4B31C8ACu}},
    {true,
     {{0x7BA23B13u, 0x22AAE331u, 0x2331316Cu, 0x50EA61F2u},
      {0xD409D2A9u, 0x33065B84u, 0x1D1C3CA7u, 0x64089CF6u},
      {0x8F271FC5u, 0x4B84EA19u, 0x9047B4E7u, 0xD2198CB4u}},
     {0xF6FD620Eu, 0xD2198CB4u, 0x13198A31u, 0x0A103320u, 0x5CD8A717u}},
};

TEST(IsaacRandom, GenerationPassMatchesPublishedIsaac) {
    for (const PassVector& v : kPassVectors) {
        std::memset(&RandomState, 0, sizeof RandomState);
        if (v.patterned) {
            for (std::uint32_t i = 0; i < 256; ++i) {
                RandomState.memory[i] = i * 0x9E3779B9u + 0x01234567u;
            }
            RandomState.accumulator = 0x243F6A88u;
            RandomState.previous = 0x85A308D3u;
            RandomState.counter = 0x13198A2Eu;
        }
        for (const auto& pass : v.results) {
            EXPECT_EQ(NextIsaacValue(), pass[0]);
            EXPECT_EQ(RandomState.results[0], pass[0]);
            EXPECT_EQ(RandomState.results[1], pass[1]);
            EXPECT_EQ(RandomState.results[128], pass[2]);
            EXPECT_EQ(RandomState.results[255], pass[3]);
        }
        EXPECT_EQ(RandomState.accumulator, v.end[0]);
        EXPECT_EQ(RandomState.previous, v.end[1]);
        EXPECT_EQ(RandomState.counter, v.end[2]);
        EXPECT_EQ(RandomState.memory[0], v.end[3]);
        EXPECT_EQ(RandomState.memory[255], v.end[4]);
    }
}

TEST(RandomCommands, RandomIntegerDraws) {
    SeedRandom(0);
    EXPECT_EQ(RandomInteger(99), 74);
    EXPECT_EQ(RandomInteger(99), 94);
    EXPECT_EQ(RandomInteger(99), 17);
    // The whole raw value modulo 2^31: its top bit is set.
    SeedRandom(12345);
    EXPECT_EQ(RandomInteger(2147483647), 0x479536EE);
}

TEST(RandomCommands, NonPositiveRangeDrawsNothing) {
    SeedRandom(7);
    const IsaacState before = RandomState;
    for (RtInteger n : {0, -1, -2147483647 - 1}) {
        EXPECT_EQ(RandomInteger(n), 0) << n;
    }
    EXPECT_TRUE(SameState(RandomState, before));
}

TEST(RandomCommands, SeedRandomUsesTheSeedsBits) {
    SeedIsaac(0xFFFFFFFEu);
    const IsaacState unsignedSeed = RandomState;
    SeedRandom(-2);
    EXPECT_TRUE(SameState(RandomState, unsignedSeed));
}

}  // namespace
