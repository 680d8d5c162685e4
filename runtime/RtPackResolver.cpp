// Pack resolvers.
//
// A lookup tries, in order: a memory-file name or an existing disk file is its
// own answer; otherwise the final part of the name (after the last '/' or
// backslash) is looked up, ignoring ASCII case, in the pack at the end of
// archivePath. The pack ends in a 7-byte trailer ('s', 'b', 'X', directory
// offset d); offsets of d's sign count from the start (d >= 0) or from the end
// of the file. An entry found is unpacked and handed out as a memory file, or
// extracted to a new temporary file "sbx" + two letters + entry name. Each
// resolver keeps only its last product and releases it at its next resolve.
//
// The directory is outside input: every entry and its data are checked to lie
// before the trailer before anything is read or allocated. A damaged pack
// resolves nothing.
#include "runtime/RtPackResolver.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "runtime/RtFile.h"
#include "runtime/RtPackCodec.h"

RtPackResolver* GeneralResolver = nullptr;
RtPackResolver* MediaResolver = nullptr;

namespace {

constexpr std::int64_t kTrailerBytes = 7;
constexpr int kLetterPairs = 26 * 26;

enum class Lookup { kFound, kNotInPack, kNoPack };

struct PackEntry {
    std::string name;
    std::int32_t offset = 0;
    std::int32_t packedSize = 0;
    MemoryBlock packed;
};

std::int32_t ReadLe32(const std::uint8_t* bytes) {
    return static_cast<std::int32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                                     (static_cast<std::uint32_t>(bytes[3]) << 24));
}

// Copies name with its terminator; false (destination empty) for a null,
// empty or too long name.
bool CopyName(const char* name, char* destination) {
    const std::size_t length = name ? std::strlen(name) : 0;
    if (length == 0 || length >= kPackPathBytes) {
        destination[0] = 0;
        return false;
    }
    std::memmove(destination, name, length + 1);
    return true;
}

const char* FinalPart(const char* name) {
    const char* part = name;
    for (const char* c = name; *c; ++c) {
        if (*c == '/' || *c == '\\') part = c + 1;
    }
    return part;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameNameIgnoringCase(const std::uint8_t* entryName, std::size_t length, const char* part) {
    if (std::strlen(part) != length) return false;
    for (std::size_t k = 0; k < length; ++k) {
        if (LowerAscii(static_cast<char>(entryName[k])) != LowerAscii(part[k])) return false;
    }
    return true;
}

// A name that stays inside the temporary folder: no separator, no drive or
// stream colon, no "..".
bool IsBareFileName(const std::string& name) {
    return name.find_first_of("/\\:") == std::string::npos && name.find("..") == std::string::npos;
}

Lookup FindEntry(const char* archivePath, const char* name, PackEntry& entry) {
    if (archivePath[0] == 0) return Lookup::kNoPack;
    RtFile archive;
    if (!archive.OpenRead(archivePath)) return Lookup::kNoPack;
    const std::int64_t size = archive.size;
    if (size < kTrailerBytes) return Lookup::kNoPack;
    std::uint8_t trailer[kTrailerBytes];
    archive.SeekTo(size - kTrailerBytes);
    if (!archive.Read(trailer, kTrailerBytes)) return Lookup::kNotInPack;
    if (trailer[0] != 's' || trailer[1] != 'b' || trailer[2] != 'X') return Lookup::kNoPack;

    const std::int32_t directoryOffset = ReadLe32(trailer + 3);
    const std::int64_t base = directoryOffset >= 0 ? 0 : size;
    const std::int64_t packEnd = size - kTrailerBytes;
    std::int64_t at = base + directoryOffset;
    if (at < 0 || at >= packEnd) return Lookup::kNotInPack;
    archive.SeekTo(at);

    const char* part = FinalPart(name);
    std::uint8_t record[255 + 8];
    for (;;) {
        std::uint8_t length = 0;
        if (at >= packEnd || !archive.Read(&length, 1) || length == 0) return Lookup::kNotInPack;
        at += 1;
        if (at + length + 8 > packEnd || !archive.Read(record, length + 8)) return Lookup::kNotInPack;
        at += length + 8;
        if (!SameNameIgnoringCase(record, length, part)) continue;

        // The first entry of the name decides, damaged or not.
        entry.name.assign(record, record + length);
        entry.offset = ReadLe32(record + length);
        entry.packedSize = ReadLe32(record + length + 4);
        const std::int64_t start = base + entry.offset;
        if (entry.packedSize < 0 || start < 0 || start + entry.packedSize > packEnd) return Lookup::kNotInPack;
        entry.packed.resize(static_cast<std::size_t>(entry.packedSize));
        archive.SeekTo(start);
        if (entry.packedSize > 0 && !archive.Read(entry.packed.data(), entry.packedSize)) {
            return Lookup::kNotInPack;
        }
        return Lookup::kFound;
    }
}

// The entry's unpacked bytes; none for damaged data. Releases the packed bytes.
MemoryBlock Unpack(PackEntry& entry) {
    auto codec = std::make_unique<RtPackCodec>();
    codec->method = kPackMethodLzo;
    codec->Reset();
    codec->Decode(entry.packed.data(), entry.packedSize);
    MemoryBlock().swap(entry.packed);
    return codec->TakeOutput();
}

void PointAt(RtPackResolver* resolver, const RtString& path) {
    if (!resolver) return;
    resolver->enabled = 1;
    resolver->ReleaseLastProduct();
    // A path that does not fit leaves archivePath empty: no pack.
    CopyName(path.buf, resolver->archivePath);
}

}  // namespace

int RtPackResolver::Resolve(const char* name, char* destination, bool memoryAllowed) {
    ReleaseLastProduct();
    if (!CopyName(name, destination)) return 0;
    if (IsMemoryFileName(destination)) return 1;
    MatchDiskFileName(destination);
    {
        RtFile disk;
        if (disk.OpenRead(destination)) return 1;
    }
    if (!enabled) return 0;

    PackEntry entry;
    switch (FindEntry(archivePath, destination, entry)) {
        case Lookup::kNoPack:
            enabled = 0;
            return 0;
        case Lookup::kNotInPack:
            destination[0] = 0;
            return 0;
        case Lookup::kFound:
            break;
    }

    if (memoryAllowed) {
        lastBlock = std::make_shared<MemoryBlock>(Unpack(entry));
        char memoryName[24];
        lastBlockKey = RegisterMemoryFile(lastBlock, memoryName);
        std::memcpy(destination, memoryName, sizeof memoryName);
        return 1;
    }

    char folder[kPackPathBytes];
    if (!GetPackTempFolder(folder) || !IsBareFileName(entry.name) ||
        std::strlen(folder) + 5 + entry.name.size() >= kPackPathBytes) {
        destination[0] = 0;
        return 0;
    }
    std::string path = std::string(folder) + "sbxAA" + entry.name;
    const MemoryBlock bytes = Unpack(entry);
    // The letters come from the entry; a clash with an existing file moves on to the next pair.
    const std::size_t letters = std::strlen(folder) + 3;
    const int firstPair = (entry.offset & 0xFF) % 26 * 26 + (entry.packedSize & 0xFF) % 26;
    for (int k = 0; k < kLetterPairs; ++k) {
        const int pair = (firstPair + k) % kLetterPairs;
        path[letters] = static_cast<char>('A' + pair / 26);
        path[letters + 1] = static_cast<char>('A' + pair % 26);
        switch (WriteNewTempFile(path.c_str(), bytes.data(), bytes.size())) {
            case TempFileResult::kCreated:
                std::memcpy(lastTempFile, path.c_str(), path.size() + 1);
                std::memcpy(destination, path.c_str(), path.size() + 1);
                return 1;
            case TempFileResult::kExists:
                continue;
            case TempFileResult::kFailed:
                return 0;
        }
    }
    return 0;
}

void RtPackResolver::ReleaseLastProduct() {
    if (lastBlock) {
        UnregisterMemoryFile(lastBlockKey);
        lastBlock.reset();
        lastBlockKey = 0;
    }
    if (lastTempFile[0] != 0) {
        // A file still in use stays; the next extraction takes other letters.
        std::remove(lastTempFile);
        lastTempFile[0] = 0;
    }
}

void SetPackArchive(const RtString& generalPath, const RtString& mediaPath) {
    PointAt(GeneralResolver, generalPath);
    PointAt(MediaResolver, mediaPath);
}

int ResolveDataFile(const char* name, char* destination) {
    if (GeneralResolver) return GeneralResolver->Resolve(name, destination, true);
    return CopyName(name, destination) ? 1 : 0;
}
