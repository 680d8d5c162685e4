// The whole of a mesh file, read at once, and a cursor that never reads past it.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

// A disk file or a memory file. False when it cannot be opened or read.
bool ReadMeshFileBytes(const char* name, std::vector<std::uint8_t>& bytes);

class ByteCursor {
public:
    ByteCursor(const std::uint8_t* begin, const std::uint8_t* end) : at_(begin), end_(end) {}

    std::size_t Left() const { return static_cast<std::size_t>(end_ - at_); }
    // False, taking nothing, when fewer than sizeof(T) bytes are left.
    template <typename T>
    bool Take(T& value) {
        if (Left() < sizeof value) return false;
        std::memcpy(&value, at_, sizeof value);
        at_ += sizeof value;
        return true;
    }

private:
    const std::uint8_t* at_;
    const std::uint8_t* end_;
};
