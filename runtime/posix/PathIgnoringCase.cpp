// Only the last component is matched ignoring case; the directory part must
// exist exactly as written. A path without '/' is looked for in ".".
#include "runtime/PathIgnoringCase.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <strings.h>

#include <cstring>

namespace {

// A path without '/' is searched as "./" followed by it.
constexpr std::size_t kLongestBarePath = kCasePathBytes - 3;

// Without blocking: a FIFO under the name must not wait for a writer.
bool OpensAsWritten(const char* path) {
    const int file = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) return false;
    close(file);
    return true;
}

// Copies the name of the first entry of directory equal to name ignoring case.
bool FindEntry(const char* directory, const char* name, char* entryName, std::size_t entryBytes) {
    DIR* listing = opendir(directory);
    if (listing == nullptr) return false;
    bool found = false;
    while (const dirent* entry = readdir(listing)) {
        if (strcasecmp(entry->d_name, name) == 0 && std::strlen(entry->d_name) < entryBytes) {
            std::strcpy(entryName, entry->d_name);
            found = true;
            break;
        }
    }
    closedir(listing);
    return found;
}

}  // namespace

int FindPathIgnoringCase(const char* path, char* result) {
    const std::size_t length = std::strlen(path);
    const char* slash = std::strrchr(path, '/');
    if (length >= static_cast<std::size_t>(kCasePathBytes) || (slash == nullptr && length > kLongestBarePath)) {
        return 0;
    }
    if (OpensAsWritten(path)) {
        std::memcpy(result, path, length + 1);
        return 1;
    }
    char directory[kCasePathBytes];
    const char* name = path;
    if (slash == nullptr) {
        std::strcpy(directory, ".");
    } else {
        const std::size_t directoryLength = static_cast<std::size_t>(slash - path);
        std::memcpy(directory, path, directoryLength);
        directory[directoryLength] = 0;
        name = slash + 1;
    }
    // The directory part as written: "" for a path like "/name" is the root.
    const char* listed = slash == path ? "/" : directory;
    const std::size_t prefixLength = slash == nullptr ? 0 : static_cast<std::size_t>(slash - path) + 1;
    char entryName[kCasePathBytes];
    if (!FindEntry(listed, name, entryName, kCasePathBytes - prefixLength)) return 0;
    std::memcpy(result, path, prefixLength);
    std::strcpy(result + prefixLength, entryName);
    return 1;
}
