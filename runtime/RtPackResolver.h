// Pack resolvers: map a file name to a disk file, a memory file or a temporary
// file extracted from the pack at the end of the program's own file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "runtime/MemoryFiles.h"
#include "runtime/RtString.h"

constexpr int kPackPathBytes = 1024;

class RtPackResolver {
public:
    std::uint8_t enabled = 1;
    char archivePath[kPackPathBytes] = {};
    char lastTempFile[kPackPathBytes] = {};
    std::shared_ptr<MemoryBlock> lastBlock;  // the memory file of the last resolve
    std::uint32_t lastBlockKey = 0;          // its key in the memory-file registry

    RtPackResolver() = default;
    RtPackResolver(const RtPackResolver&) = delete;
    RtPackResolver& operator=(const RtPackResolver&) = delete;
    ~RtPackResolver() { ReleaseLastProduct(); }

    // 1: destination (kPackPathBytes) names something RtFile::OpenRead opens.
    // 0: destination holds the name unchanged, or is empty when the pack was
    // searched and the name is not in it (or the name does not fit the buffer).
    // The product of the previous resolve is released first.
    int Resolve(const char* name, char* destination, bool memoryAllowed);
    // Unregisters the last memory block or deletes the last temporary file.
    void ReleaseLastProduct();
};

// Engine objects: MediaResolver serves music and movies, GeneralResolver every
// other loader. Null until the engine start-up creates them.
extern RtPackResolver* GeneralResolver;
extern RtPackResolver* MediaResolver;

// Points both resolvers at their archives, discarding their last products.
void SetPackArchive(const RtString& generalPath, const RtString& mediaPath);

// Resolves through GeneralResolver with memory files allowed. Before the engine
// has created it, the name itself is the answer (result 1).
int ResolveDataFile(const char* name, char* destination);

// Implemented once per platform.

// Where the file system tells names apart by case, a name (kPackPathBytes)
// that differs from an existing file's only in the case of its last component
// becomes that file's name; otherwise it stays as it is.
void MatchDiskFileName(char* name);

// The folder that extracted files go to, ending in its separator; false when
// it is unknown or does not fit.
bool GetPackTempFolder(char (&folder)[kPackPathBytes]);

enum class TempFileResult { kCreated, kExists, kFailed };
// Creates path as a new file (never through an existing file or link) and
// writes the bytes into it; a file that cannot be written whole is removed.
TempFileResult WriteNewTempFile(const char* path, const std::uint8_t* bytes, std::size_t count);
