// RtFile's opens, reads and seeks over memory files and disk handles, and the
// line read that the channels and the text-file loaders share.
#include "runtime/RtFile.h"

#include <algorithm>
#include <cstring>

#include "runtime/RtFileDisk.h"

namespace {

constexpr std::int32_t kLineBytes = 1024;
constexpr std::int32_t kLineBlockBytes = 64;

// What memory points to for an empty block: it must be non-null to count as open.
constexpr std::uint8_t kEmptyBlock[1] = {0};

// 32-bit position arithmetic wraps, as the fields are 32 bits wide.
std::int32_t Wrap(std::int64_t value) { return static_cast<std::int32_t>(value); }

// Disk: blocks of 64 bytes until an LF or 1024 bytes; the handle is moved
// back to just after the LF. Returns the bytes of the line, -1 when the first
// block brings nothing.
std::int32_t ReadDiskLine(RtFile& file, char* line, bool& endedByLf) {
    std::int32_t total = 0;
    while (total < kLineBytes) {
        const std::int32_t want = std::min(kLineBlockBytes, kLineBytes - total);
        const std::int32_t got = DiskRead(file.handle, line + total, want);
        if (total == 0 && got == 0) return -1;
        file.position = Wrap(std::int64_t{file.position} + got);
        const void* lf = std::memchr(line + total, '\n', static_cast<std::size_t>(got));
        if (lf != nullptr) {
            const std::int32_t end = static_cast<std::int32_t>(static_cast<const char*>(lf) - line);
            const std::int32_t excess = total + got - (end + 1);
            file.Seek(-excess, SeekOrigin::Current);
            line[end] = '\0';
            endedByLf = true;
            return end;
        }
        total += got;
        if (got < want) {
            endedByLf = true;  // the end of the file ends the line
            return total;
        }
    }
    endedByLf = false;
    return total;
}

// Memory: the bytes up to the next LF or the end of the block, at most 1024;
// position moves past the LF. Returns -1 when position is not inside the block.
std::int32_t ReadMemoryLine(RtFile& file, char* line, bool& endedByLf) {
    if (file.position < 0 || file.position >= file.size) return -1;
    const std::int32_t available = std::min(file.size - file.position, kLineBytes);
    const std::uint8_t* start = file.memory + file.position;
    const void* lf = std::memchr(start, '\n', static_cast<std::size_t>(available));
    const std::int32_t count =
        lf != nullptr ? static_cast<std::int32_t>(static_cast<const std::uint8_t*>(lf) - start) : available;
    std::memcpy(line, start, static_cast<std::size_t>(count));
    file.position += count + (lf != nullptr ? 1 : 0);
    endedByLf = lf != nullptr || count < kLineBytes;
    return count;
}

}  // namespace

bool FitsPathLimit(const char* name) { return name != nullptr && std::strlen(name) <= kMaxPathBytes; }

bool RtFile::OpenRead(const char* name) {
    Close();
    if (!FitsPathLimit(name)) return false;
    if (IsMemoryFileName(name)) {
        std::shared_ptr<const MemoryBlock> block = FindMemoryFile(name);
        if (block == nullptr) return false;
        memory = block->empty() ? kEmptyBlock : block->data();
        size = static_cast<std::int32_t>(block->size());
        memoryOwner = std::move(block);
        return true;
    }
    handle = DiskOpenRead(name);
    if (handle == nullptr) return false;
    const std::int64_t length = DiskLength(handle);
    if (length < 0 || length > INT32_MAX) {
        Close();
        return false;
    }
    size = static_cast<std::int32_t>(length);
    return true;
}

bool RtFile::OpenWrite(const char* name) {
    Close();
    if (!FitsPathLimit(name) || IsMemoryFileName(name)) return false;
    handle = DiskOpenWrite(name);
    return handle != nullptr;
}

bool RtFile::OpenAppend(const char* name) {
    Close();
    if (!FitsPathLimit(name) || IsMemoryFileName(name)) return false;
    handle = DiskOpenAppend(name);
    return handle != nullptr;
}

bool RtFile::Read(void* destination, std::int32_t count) {
    if (count < 0) return false;
    if (handle != nullptr) {
        position = Wrap(std::int64_t{position} + count);
        return DiskRead(handle, destination, count) == count;
    }
    if (memory == nullptr || position < 0 || position > size) return false;
    const std::int32_t taken = std::min(count, size - position);
    if (taken > 0) std::memcpy(destination, memory + position, static_cast<std::size_t>(taken));
    position += taken;
    return true;
}

bool RtFile::Write(const void* source, std::int32_t count) {
    return handle != nullptr && count >= 0 && DiskWrite(handle, source, count);
}

void RtFile::Seek(std::int64_t offset, SeekOrigin origin) {
    if (!IsOpen()) return;
    const std::int64_t base = origin == SeekOrigin::Start ? 0 : origin == SeekOrigin::Current ? position : size;
    position = Wrap(base + offset);
    if (handle != nullptr) DiskSeek(handle, offset, origin);
}

bool RtFile::Close() {
    const bool closed = handle == nullptr || DiskClose(handle);
    handle = nullptr;
    memory = nullptr;
    memoryOwner.reset();
    size = 0;
    position = 0;
    return closed;
}

bool ReadFileLine(RtFile& file, RtString& out) {
    out.Reserve(kLineBytes, false);
    char* line = out.buf;
    std::memset(line, 0, kLineBytes + 1);
    bool endedByLf = false;
    std::int32_t count = -1;
    if (file.handle != nullptr) {
        count = ReadDiskLine(file, line, endedByLf);
    } else if (file.memory != nullptr) {
        count = ReadMemoryLine(file, line, endedByLf);
    }
    if (count < 0) {
        out.Clear();
        return false;
    }
    if (endedByLf && count > 0 && line[count - 1] == '\r') line[count - 1] = '\0';
    out.UpdateLength();
    return true;
}
