// Opening regular files only: the open itself never waits, so a FIFO without
// a writer or a device that waits for a peer cannot hold the program.
#include "runtime/posix/RegularFileOpen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// open(2)'s flags for an fopen mode; -1 for a mode fopen does not take.
int OpenFlags(const char* mode) {
    const int access = std::strchr(mode, '+') != nullptr ? O_RDWR : mode[0] == 'r' ? O_RDONLY : O_WRONLY;
    switch (mode[0]) {
        case 'r':
            return access;
        case 'w':
            return access | O_CREAT | O_TRUNC;
        case 'a':
            return access | O_CREAT | O_APPEND;
        default:
            return -1;
    }
}

}  // namespace

FILE* OpenRegularFile(const char* path, const char* mode) {
    const int flags = OpenFlags(mode);
    if (flags < 0) {
        errno = EINVAL;
        return nullptr;
    }
    const int handle = open(path, flags | O_NONBLOCK, 0666);
    if (handle < 0) return nullptr;
    struct stat status;
    if (fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(handle);
        errno = ENOENT;
        return nullptr;
    }
    // Reads and writes of the file itself block as usual.
    const int statusFlags = fcntl(handle, F_GETFL);
    FILE* file = statusFlags >= 0 && fcntl(handle, F_SETFL, statusFlags & ~O_NONBLOCK) == 0
                     ? fdopen(handle, mode)
                     : nullptr;
    if (file == nullptr) close(handle);
    return file;
}
