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

namespace {

// True when path names the directory itself in the form the system reports it:
// either slash, one trailing slash or none, ASCII letters in either case.
bool NamesDirectory(const char* path, const char* directory) {
    auto separator = [](char c) { return c == '/' || c == '\\'; };
    auto folded = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    for (; *path != '\0' && *directory != '\0'; ++path, ++directory) {
        if (separator(*path) ? !separator(*directory) : folded(*path) != folded(*directory)) return false;
    }
    if (*directory == '\0') return *path == '\0' || (separator(*path) && path[1] == '\0');
    return *path == '\0' && separator(*directory) && directory[1] == '\0';
}

}  // namespace

// Entering the current directory again changes nothing: it is only checked.
// (Wine asks its server several times per directory change, and the game
// moves there and back for every log line.)
bool DiskSetWorkingDir(const char* path) {
    char current[kMaxPathBytes + 1];
    const DWORD length = GetCurrentDirectoryA(sizeof current, current);
    if (length != 0 && length < sizeof current && NamesDirectory(path, current)) return DiskIsDirectory(path);
    return SetCurrentDirectoryA(path) != 0;
}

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
