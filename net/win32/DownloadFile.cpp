// A download's file made by GetTempFileName in its target's folder.
#include "net/DownloadFile.h"

#include <windows.h>

#include <algorithm>

namespace {

// Creates a uniquely named file in the target's folder, writes to it and closes it. The open file
// travels between the calls as an integer, which this function turns back into a HANDLE.
// CreateFileBeside comes first, then WriteWholly as often as needed, then CloseWritten.
HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// The folder part of a path ("." for a bare name).
std::string FolderOf(const char* target) {
    const std::string path(target);
    const std::size_t end = path.find_last_of("/\\:");
    if (end == std::string::npos) return ".";
    // "C:\games\a.zip" gives "C:\games" and "C:a.zip" gives "C:", colon kept. For "\a.zip" the
    // separator is at 0, and max keeps one character, "\".
    return path[end] == ':' ? path.substr(0, end + 1) : path.substr(0, std::max<std::size_t>(end, 1));
}

}  // namespace

bool CreateFileBeside(const char* target, std::string& name, std::intptr_t& handle) {
    char made[MAX_PATH];
    // The 0 makes Windows choose an unused name and create an empty file under it, which reserves
    // the name; hence TRUNCATE_EXISTING below.
    if (GetTempFileNameA(FolderOf(target).c_str(), "qvx", 0, made) == 0) return false;
    const HANDLE file =
        CreateFileA(made, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // The empty file already exists and would stay behind.
        DeleteFileA(made);
        return false;
    }
    name.assign(made);
    handle = reinterpret_cast<std::intptr_t>(file);
    return true;
}

bool WriteWholly(std::intptr_t handle, const void* bytes, int count) {
    const char* next = static_cast<const char*>(bytes);
    while (count > 0) {
        DWORD written = 0;
        // A write of 0 bytes counts as failure, since the loop would otherwise never end.
        if (!WriteFile(Handle(handle), next, static_cast<DWORD>(count), &written, nullptr) || written == 0)
            return false;
        next += written;
        count -= static_cast<int>(written);
    }
    return true;
}

bool CloseWritten(std::intptr_t handle) { return CloseHandle(Handle(handle)) != 0; }
