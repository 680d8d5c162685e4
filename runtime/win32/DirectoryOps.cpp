// Files and directories through the Win32 file functions.
#include <windows.h>

#include "runtime/DirectoryOps.h"
#include "runtime/win32/WindowsPath.h"

bool DiskDeleteFile(const char* name) { return DeleteFileA(name) != 0; }

bool DiskReplaceFile(const char* source, const char* destination) {
    return MoveFileExA(source, destination, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool DiskMakeDirectory(const char* path) {
    char windowsPath[kMaxPathBytes + 1];
    return ToWindowsPath(path, windowsPath) && CreateDirectoryA(windowsPath, nullptr) != 0;
}

bool DiskIsDirectory(const char* path) {
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool DiskSetWorkingDir(const char* path) { return SetCurrentDirectoryA(path) != 0; }

bool DiskGetWorkingDir(char* destination, std::size_t capacity) {
    const DWORD length = GetCurrentDirectoryA(static_cast<DWORD>(capacity), destination);
    return length != 0 && length < capacity;
}

bool DiskListWorkingDir(DirectoryVisitor visit, void* context) {
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA("*.*", &entry);
    if (search == INVALID_HANDLE_VALUE) return false;
    do {
        visit(context, entry.cFileName, (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return true;
}
