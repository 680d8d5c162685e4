// Disk handles on the standard library's buffered files, in binary modes.
#include "runtime/RtFileDisk.h"

#include <sys/stat.h>

#include <cstdio>

namespace {

FILE* File(void* handle) { return static_cast<FILE*>(handle); }

}  // namespace

void* DiskOpenRead(const char* name) {
    FILE* file = std::fopen(name, "rb");
    if (file == nullptr) return nullptr;
    struct stat status;
    if (fstat(fileno(file), &status) != 0 || S_ISDIR(status.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

void* DiskOpenWrite(const char* name) {
    std::remove(name);
    return std::fopen(name, "w+b");
}

void* DiskOpenAppend(const char* name) { return std::fopen(name, "ab"); }

std::int64_t DiskLength(void* handle) {
    struct stat status;
    if (fstat(fileno(File(handle)), &status) != 0) return -1;
    return status.st_size;
}

std::int32_t DiskRead(void* handle, void* destination, std::int32_t count) {
    if (count <= 0) return 0;
    return static_cast<std::int32_t>(std::fread(destination, 1, static_cast<std::size_t>(count), File(handle)));
}

bool DiskWrite(void* handle, const void* source, std::int32_t count) {
    if (count <= 0) return true;
    return std::fwrite(source, 1, static_cast<std::size_t>(count), File(handle)) == static_cast<std::size_t>(count);
}

void DiskSeek(void* handle, std::int64_t offset, SeekOrigin origin) {
    const int whence = origin == SeekOrigin::Start ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
    fseeko(File(handle), static_cast<off_t>(offset), whence);
}

void DiskClose(void* handle) { std::fclose(File(handle)); }
