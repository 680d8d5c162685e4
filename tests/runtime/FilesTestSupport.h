// Helpers of the file tests: memory files that live for a scope, and disk
// files written and read back with the standard streams.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "runtime/MemoryFiles.h"

namespace qvxtest {

// A registered memory file holding bytes, unregistered at the end of the scope.
class LiveMemoryFile {
public:
    explicit LiveMemoryFile(const std::string& bytes)
        : block_(std::make_shared<MemoryBlock>(bytes.begin(), bytes.end())), key_(RegisterMemoryFile(block_, name_)) {}
    ~LiveMemoryFile() { UnregisterMemoryFile(key_); }
    LiveMemoryFile(const LiveMemoryFile&) = delete;
    LiveMemoryFile& operator=(const LiveMemoryFile&) = delete;

    const char* Name() const { return name_; }
    std::uint32_t Key() const { return key_; }
    // Unregisters the name and drops this scope's share of the bytes.
    void Release() {
        UnregisterMemoryFile(key_);
        block_.reset();
    }

private:
    std::shared_ptr<MemoryBlock> block_;
    char name_[24];
    std::uint32_t key_;
};

inline void WriteDiskFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadDiskFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace qvxtest
