// The registry of memory files: keys issued for live blocks, and their names.
#include "runtime/MemoryFiles.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

constexpr std::size_t kMaxBlockSize = INT32_MAX;
constexpr int kKeyField = 15;  // "mem://" + 8 characters of size + "."

struct Registry {
    // Weak references, so the registry keeps no block alive. An entry whose block has died stays
    // in the map, and its key stays taken, until UnregisterMemoryFile erases it.
    std::map<std::uint32_t, std::weak_ptr<const MemoryBlock>> blocks;
    std::uint32_t nextKey = 1;
};

// Never destroyed: a resolver may release its block during static destruction.
Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

void WriteName(std::size_t size, std::uint32_t key, char (&name)[24]) {
    std::snprintf(name, sizeof name, "mem://%8x.%8x", static_cast<unsigned>(size), static_cast<unsigned>(key));
}

// The key field: blanks, then hexadecimal digits up to the end of the name.
bool ParseKey(const char* name, std::uint32_t& key) {
    const char* first = name + kKeyField;
    const char* last = name + std::strlen(name);
    while (first < last && *first == ' ') ++first;
    const auto [end, error] = std::from_chars(first, last, key, 16);
    // An empty field fails with an error, and trailing characters that are not digits leave end
    // short of last.
    return error == std::errc() && end == last;
}

}  // namespace

bool IsMemoryFileName(const char* name) { return name != nullptr && std::strncmp(name, "mem://", 6) == 0; }

std::uint32_t RegisterMemoryFile(std::shared_ptr<const MemoryBlock> block, char (&name)[24]) {
    name[0] = '\0';
    if (block == nullptr || block->size() > kMaxBlockSize) return 0;
    Registry& registry = TheRegistry();
    std::uint32_t key;
    // After 4294967295 the counter wraps to 0, which is skipped because it means refusal, as are
    // keys still in the map.
    do {
        key = registry.nextKey++;
    } while (key == 0 || registry.blocks.contains(key));
    // Only a weak reference is stored, so the caller must keep its own shared pointer or the name
    // goes dead.
    registry.blocks.emplace(key, block);
    WriteName(block->size(), key, name);
    return key;
}

void UnregisterMemoryFile(std::uint32_t key) { TheRegistry().blocks.erase(key); }

std::shared_ptr<const MemoryBlock> FindMemoryFile(const char* name) {
    // The length is checked before ParseKey, which starts reading at character 15.
    if (!IsMemoryFileName(name) || std::strlen(name) != 23) return nullptr;
    std::uint32_t key = 0;
    if (!ParseKey(name, key)) return nullptr;
    const auto entry = TheRegistry().blocks.find(key);
    if (entry == TheRegistry().blocks.end()) return nullptr;
    std::shared_ptr<const MemoryBlock> block = entry->second.lock();
    if (block == nullptr) return nullptr;
    char expected[24];
    WriteName(block->size(), key, expected);
    // Comparing the whole rebuilt name also checks the size field and the spelling: "1A" parses as
    // key 26 but does not match the "1a" that was issued.
    return std::strcmp(expected, name) == 0 ? block : nullptr;
}
