// The memory-file registry: names, keys and which names answer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/MemoryFiles.h"
#include "FilesTestSupport.h"

namespace {

using qvxtest::LiveMemoryFile;

// The name is 6 characters of prefix, 8 of size, a dot and 8 of key, 23 in all, so a 24-byte
// buffer holds it with its terminator.
TEST(MemoryFilesTest, NameCarriesSizeAndKeyInBlankPaddedHex) {
    LiveMemoryFile file(std::string(0x1a2, 'x'));
    char expected[32];
    std::snprintf(expected, sizeof expected, "mem://%8x.%8x", 0x1a2u, static_cast<unsigned>(file.Key()));
    EXPECT_STREQ(file.Name(), expected);
    EXPECT_EQ(std::strlen(file.Name()), 23u);
    // Compares up to the dot; what follows is the key, which differs from file to file.
    EXPECT_EQ(std::strncmp(file.Name(), "mem://     1a2.", 15), 0);
    EXPECT_NE(file.Key(), 0u);
}

TEST(MemoryFilesTest, OnlyTheLiveNameFindsItsBlock) {
    LiveMemoryFile file("0123456789abcdef");
    const auto block = FindMemoryFile(file.Name());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::string(block->begin(), block->end()), "0123456789abcdef");

    // The same key with another size, another spacing, or extra text.
    const std::string name = file.Name();
    // The block has 16 bytes, 10 in hex, so 11 is wrong by one. Position 14 is the dot, which
    // keeps the real key.
    const std::string wrongSize = "mem://      11" + name.substr(14);
    const std::string keyUnpadded = name.substr(0, 15) + std::to_string(file.Key());
    for (const std::string& other : {wrongSize, keyUnpadded, name + " ", name.substr(0, 22), "MEM://" + name.substr(6)}) {
        EXPECT_EQ(FindMemoryFile(other.c_str()), nullptr) << other;
    }
    file.Release();
    EXPECT_EQ(FindMemoryFile(name.c_str()), nullptr);
}

TEST(MemoryFilesTest, ANameThatLooksLikeAnAddressOpensNothing) {
    LiveMemoryFile file("live");
    char forged[32];
    // Builds a well-formed name with the right size, 4, but with the low bits of the data's
    // address in place of the key.
    std::snprintf(forged, sizeof forged, "mem://%8x.%8x", 4u,
                  static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(FindMemoryFile(file.Name())->data())));
    // A key could by chance equal those bits, and the name would then be the real one.
    if (std::strcmp(forged, file.Name()) != 0) {
        EXPECT_EQ(FindMemoryFile(forged), nullptr);
    }
    // Key 0 is what a refused registration returns, so it must not name a block.
    EXPECT_EQ(FindMemoryFile("mem://       4.       0"), nullptr);
    EXPECT_EQ(FindMemoryFile("mem://"), nullptr);
}

TEST(MemoryFilesTest, ABlockThatDiedWithoutUnregisteringAnswersNoMore) {
    auto block = std::make_shared<MemoryBlock>(8, 0);
    char name[24];
    const std::uint32_t key = RegisterMemoryFile(block, name);
    // Drops the last owner while the key is still registered: the registry must not keep blocks
    // alive.
    block.reset();
    EXPECT_EQ(FindMemoryFile(name), nullptr);
    // Removes the entry left behind, so that it does not outlast the test.
    UnregisterMemoryFile(key);
}

// Equal contents and sizes leave the key as the one part that can tell the two names apart.
TEST(MemoryFilesTest, KeysOfLiveBlocksDiffer) {
    LiveMemoryFile a("same");
    LiveMemoryFile b("same");
    EXPECT_NE(a.Key(), b.Key());
    EXPECT_STRNE(a.Name(), b.Name());
    EXPECT_NE(FindMemoryFile(a.Name()), FindMemoryFile(b.Name()));
}

TEST(MemoryFilesTest, NullBlockIsRefused) {
    char name[24] = "unchanged";
    EXPECT_EQ(RegisterMemoryFile(nullptr, name), 0u);
    // A refusal empties the buffer, so a caller cannot go on with an old name.
    EXPECT_STREQ(name, "");
}

TEST(MemoryFilesTest, MemoryFileNamesStartWithExactlyMemColonSlashSlash) {
    const struct {
        const char* name;
        bool memory;
    } cases[] = {
        {"mem://", true}, {"mem://anything", true}, {"MEM://x", false}, {"Mem://x", false},
        {"mem:/x", false}, {"mem:", false},          {"", false},        {" mem://x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsMemoryFileName(c.name), c.memory) << c.name;
    EXPECT_FALSE(IsMemoryFileName(nullptr));
}

}  // namespace
