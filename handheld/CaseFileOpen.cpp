// Case-insensitive opening of the handheld programs' data files.
#include "handheld/CaseFileOpen.h"

#include <cstring>

#include "runtime/PathIgnoringCase.h"

FILE* fopen_case(const char* path, const char* mode) {
    char found[kCasePathBytes];
    if (FindPathIgnoringCase(path, found)) {
        FILE* file = std::fopen(found, mode);
        if (file == nullptr) std::printf("request: fopen_case(\"%s\", \"%s\") opens \"%s\": %s\n", path, mode, found, "failed");
        return file;
    }
    if (std::strchr(mode, 'w') != nullptr || std::strchr(mode, 'a') != nullptr) {
        // A path too long for the lookup is refused rather than created.
        FILE* file = std::strlen(path) < sizeof found ? std::fopen(path, mode) : nullptr;
        if (file == nullptr) std::printf("wrt-request: fopen(\"%s\", \"%s\") failed\n\n", path, mode);
        return file;
    }
    std::printf("request: fopen(\"%s\", \"%s\") failed\n", path, mode);
    return nullptr;
}
