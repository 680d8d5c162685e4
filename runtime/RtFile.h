// RtFile: a file over an operating-system handle or over a memory file.
#pragma once

#include <cstdint>
#include <memory>

#include "runtime/MemoryFiles.h"
#include "runtime/RtString.h"

// Path names are at most this many bytes; longer names are refused, not cut.
constexpr int kMaxPathBytes = 1023;

// False for null and for names longer than kMaxPathBytes.
bool FitsPathLimit(const char* name);

enum class SeekOrigin { Start, Current, End };

class RtFile {
public:
    void* handle = nullptr;                // the platform's open disk file; null when none
    const std::uint8_t* memory = nullptr;  // first byte of the memory file being read
    std::int32_t size = 0;
    std::int32_t position = 0;
    std::shared_ptr<const MemoryBlock> memoryOwner;  // keeps memory alive while open

    constexpr RtFile() = default;
    RtFile(const RtFile&) = delete;
    RtFile& operator=(const RtFile&) = delete;
    ~RtFile() { Close(); }

    // Closes what was open. A memory-file name opens its live block (also an
    // empty one: memory is then non-null and size 0); any other name opens an
    // existing disk file, not a directory, for reading without sharing.
    bool OpenRead(const char* name);
    // Closes what was open; refuses memory-file names; deletes the file and
    // creates it anew for reading and writing without sharing. Only a regular
    // file is replaced: a folder, a device or the like under the name fails.
    bool OpenWrite(const char* name);
    // Closes what was open; refuses memory-file names; opens for writing,
    // creating a missing file, at its end.
    bool OpenAppend(const char* name);
    // Disk: position grows by count first; true only when all count bytes came.
    // Memory: a read running past the end takes the bytes that remain (none at
    // the exact end) and succeeds; a position outside the block fails.
    // position grows by the bytes taken.
    bool Read(void* destination, std::int32_t count);
    bool Read32(void* destination) { return Read(destination, 4); }
    // Writes to the disk handle only; true when all count bytes were written.
    // position does not move.
    bool Write(const void* source, std::int32_t count);
    // position becomes offset from the start, from position or from size
    // (not clamped), and a handle is moved the same way by the system. A
    // closed file is left alone.
    void Seek(std::int64_t offset, SeekOrigin origin);
    void SeekTo(std::int64_t place) { Seek(place, SeekOrigin::Start); }
    // Closes what was open; false when the system reports that bytes written
    // to the disk file did not reach it.
    bool Close();
    bool IsOpen() const { return handle != nullptr || memory != nullptr; }
};

// Reads one line of at most 1024 bytes as the channel line read does (the LF
// consumed, a CR right before it dropped, disk and memory files alike).
// Returns false, leaving out empty, when no line is left.
bool ReadFileLine(RtFile& file, RtString& out);
