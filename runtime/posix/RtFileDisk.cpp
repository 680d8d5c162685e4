// Disk handles on the standard library's files, in binary modes. Files opened
// for writing are unbuffered: a write that the system refuses (a full disk, a
// file-size limit) fails at once, as it does on Windows, instead of being lost
// in a buffer. A name that differs from an existing file's only in the case
// of its last component opens that file, for writing as well.
#include "runtime/RtFileDisk.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "runtime/PathIgnoringCase.h"
#include "runtime/posix/RegularFileOpen.h"

namespace {

FILE* File(void* handle) { return static_cast<FILE*>(handle); }

// The kind of file (S_IFMT bits) that an open stream is on; 0 when unknown.
mode_t KindOf(FILE* file) {
    struct stat status;
    return fstat(fileno(file), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// file when it is open on a kind that accepted takes; otherwise null, file closed.
FILE* KeepIf(FILE* file, bool (*accepted)(mode_t kind)) {
    if (file == nullptr || accepted(KindOf(file))) return file;
    std::fclose(file);
    return nullptr;
}

FILE* Unbuffered(FILE* file) {
    if (file != nullptr) std::setvbuf(file, nullptr, _IONBF, 0);
    return file;
}

// The existing file that name stands for, else name itself; false when name
// is too long to be looked up.
bool DiskName(const char* name, char (&path)[kCasePathBytes]) {
    if (FindPathIgnoringCase(name, path)) return true;
    if (std::strlen(name) >= sizeof path) return false;
    std::strcpy(path, name);
    return true;
}

}  // namespace

// Only a regular file is read: a FIFO, a device or a folder under the name
// is a missing file, and the open never waits on it.
void* DiskOpenRead(const char* name) {
    char path[kCasePathBytes];
    if (!FindPathIgnoringCase(name, path)) return nullptr;
    return OpenRegularFile(path, "rb");
}

// Only a regular file, or a link to one, is replaced: a folder, a FIFO, a
// device or anything else under the name is refused and left as it is.
void* DiskOpenWrite(const char* given) {
    char name[kCasePathBytes];
    if (!DiskName(given, name)) return nullptr;
    struct stat status;
    if (stat(name, &status) == 0 && !S_ISREG(status.st_mode)) return nullptr;
    unlink(name);
    return Unbuffered(KeepIf(std::fopen(name, "w+b"), [](mode_t kind) { return S_ISREG(kind); }));
}

void* DiskOpenAppend(const char* given) {
    char name[kCasePathBytes];
    return DiskName(given, name) ? Unbuffered(std::fopen(name, "ab")) : nullptr;
}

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

bool DiskClose(void* handle) { return std::fclose(File(handle)) == 0; }
