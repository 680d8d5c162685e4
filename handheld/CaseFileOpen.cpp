// Case-insensitive opening of the handheld programs' data files. Only
// regular files open: anything else under a name (a FIFO, a device) fails
// as a missing file would, without waiting on it.
#include "handheld/CaseFileOpen.h"

#include <cstring>

#include "runtime/PathIgnoringCase.h"
#include "runtime/posix/RegularFileOpen.h"

FILE* fopen_case(const char* path, const char* mode) {
    char found[kCasePathBytes];
    if (FindPathIgnoringCase(path, found)) {
        FILE* file = OpenRegularFile(found, mode);
        if (file == nullptr) std::printf("request: fopen_case(\"%s\", \"%s\") opens \"%s\": %s\n", path, mode, found, "failed");
        return file;
    }
    if (std::strchr(mode, 'w') != nullptr || std::strchr(mode, 'a') != nullptr) {
        // A path too long for the lookup is refused rather than created.
        FILE* file = std::strlen(path) < sizeof found ? OpenRegularFile(path, mode) : nullptr;
        if (file == nullptr) std::printf("wrt-request: fopen(\"%s\", \"%s\") failed\n\n", path, mode);
        return file;
    }
    std::printf("request: fopen(\"%s\", \"%s\") failed\n", path, mode);
    return nullptr;
}
