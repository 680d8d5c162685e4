// Disk handles on Win32 file handles. Reads share with other readers only, so
// the running program's own file, which the system holds open, can be read for
// its pack; writes share with nobody.
#include <windows.h>

#include "runtime/RtFileDisk.h"
#include "runtime/win32/WindowsPath.h"

namespace {

HANDLE Handle(void* handle) { return static_cast<HANDLE>(handle); }

// Returns null both for a name over the path limit and for a failed open, so callers test for null
// and never see INVALID_HANDLE_VALUE.
void* Open(const char* name, DWORD access, DWORD share, DWORD disposition) {
    char path[kMaxPathBytes + 1];
    if (!ToWindowsPath(name, path)) return nullptr;
    // Removing the old file first makes the write start a new file instead of emptying the old
    // one. The result is ignored: the file may not exist, and CREATE_ALWAYS copes with either
    // case.
    if (disposition == CREATE_ALWAYS) DeleteFileA(path);
    HANDLE handle = CreateFileA(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

}  // namespace

void* DiskOpenRead(const char* name) { return Open(name, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING); }

void* DiskOpenWrite(const char* name) { return Open(name, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS); }

void* DiskOpenAppend(const char* name) {
    void* handle = Open(name, GENERIC_WRITE, 0, OPEN_ALWAYS);
    // OPEN_ALWAYS leaves the position at 0, where the first write would overwrite existing
    // content.
    if (handle != nullptr) SetFilePointer(Handle(handle), 0, nullptr, FILE_END);
    return handle;
}

std::int64_t DiskLength(void* handle) {
    LARGE_INTEGER length;
    return GetFileSizeEx(Handle(handle), &length) ? length.QuadPart : -1;
}

std::int32_t DiskRead(void* handle, void* destination, std::int32_t count) {
    DWORD got = 0;
    // End of file, a failed read and a count of 0 or less all give 0; a read near the end gives
    // fewer bytes than asked.
    if (count <= 0 || !ReadFile(Handle(handle), destination, static_cast<DWORD>(count), &got, nullptr)) return 0;
    return static_cast<std::int32_t>(got);
}

bool DiskWrite(void* handle, const void* source, std::int32_t count) {
    if (count <= 0) return true;
    DWORD written = 0;
    // A partial write counts as failure.
    return WriteFile(Handle(handle), source, static_cast<DWORD>(count), &written, nullptr) &&
           written == static_cast<DWORD>(count);
}

void DiskSeek(void* handle, std::int64_t offset, SeekOrigin origin) {
    const DWORD method = origin == SeekOrigin::Start ? FILE_BEGIN : origin == SeekOrigin::Current ? FILE_CURRENT : FILE_END;
    // The offset travels as two 32-bit halves and the shift keeps its sign: -4 becomes high -1 and
    // low 0xFFFFFFFC.
    LONG high = static_cast<LONG>(offset >> 32);
    SetFilePointer(Handle(handle), static_cast<LONG>(offset & 0xFFFFFFFF), &high, method);
}

bool DiskClose(void* handle) { return CloseHandle(Handle(handle)) != 0; }
