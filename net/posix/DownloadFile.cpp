// A download's file made by mkostemp beside its target.
#include "net/DownloadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// The process's file-mode mask, read without changing it (umask() would
// change it for every thread for a moment); the usual 022 when unknown.
mode_t CurrentUmask() {
    mode_t mask = 022;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        unsigned value;
        while (std::fgets(line, sizeof line, status) != nullptr) {
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = static_cast<mode_t>(value);
                break;
            }
        }
        std::fclose(status);
    }
    return mask;
}

}  // namespace

bool CreateFileBeside(const char* target, std::string& name, std::intptr_t& handle) {
    std::string pattern = std::string(target) + ".XXXXXX";
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // The mode a file created under the target's own name would get.
    fchmod(fd, 0666 & ~CurrentUmask());
    name = pattern;
    handle = fd;
    return true;
}

bool WriteWholly(std::intptr_t handle, const void* bytes, int count) {
    const char* next = static_cast<const char*>(bytes);
    std::size_t left = count > 0 ? static_cast<std::size_t>(count) : 0;
    while (left > 0) {
        const ssize_t written = write(static_cast<int>(handle), next, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

bool CloseWritten(std::intptr_t handle) { return close(static_cast<int>(handle)) == 0; }
