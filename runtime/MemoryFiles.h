// Memory files: blocks of bytes that stand in for files under the name
// "mem://%8x.%8x" (size, then key).
//
// Only blocks registered here can be opened. The second field of a name is the
// key under which the registry holds a block that a pack resolver issued and
// still owns; a name that no live block answers to cannot be opened. No text is
// ever turned into an address. A file that opened a block shares its ownership,
// so its bytes stay valid after the resolver has released the block.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

using MemoryBlock = std::vector<std::uint8_t>;

// The first six characters are exactly "mem://".
bool IsMemoryFileName(const char* name);

// Registers block and writes its name (23 characters and a terminator) into
// name; returns the key, which UnregisterMemoryFile takes. A null block, or one
// whose size does not fit a file's signed 32-bit size, is refused: key 0 and an
// empty name.
std::uint32_t RegisterMemoryFile(std::shared_ptr<const MemoryBlock> block, char (&name)[24]);
// After this the block's name answers no more; files that opened it keep it.
void UnregisterMemoryFile(std::uint32_t key);

// The live block that the name answers to (the whole name must be the one that
// RegisterMemoryFile wrote for it), or null.
std::shared_ptr<const MemoryBlock> FindMemoryFile(const char* name);
