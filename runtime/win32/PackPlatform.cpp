// The Windows temporary folder for extracted files and their exclusive creation.
#include <windows.h>

#include <algorithm>
#include <string>

#include "runtime/RtPackResolver.h"

// Windows finds a file whatever the case of its name.
void MatchDiskFileName([[maybe_unused]] char* name) {}

bool GetPackTempFolder(char (&folder)[kPackPathBytes]) {
    const DWORD length = GetTempPathA(kPackPathBytes, folder);
    return length > 0 && length < kPackPathBytes;
}

TempFileResult WriteNewTempFile(const char* path, const std::uint8_t* bytes, std::size_t count) {
    std::string native(path);
    std::replace(native.begin(), native.end(), '/', '\\');
    // CREATE_NEW fails on any existing name, a link included.
    HANDLE file = CreateFileA(native.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return GetLastError() == ERROR_FILE_EXISTS ? TempFileResult::kExists : TempFileResult::kFailed;
    }
    // The codec caps unpacked data far below 4 GB, so one write takes it all.
    DWORD written = 0;
    const bool whole = count == 0 || (WriteFile(file, bytes, static_cast<DWORD>(count), &written, nullptr) &&
                                      written == count);
    CloseHandle(file);
    if (whole) return TempFileResult::kCreated;
    DeleteFileA(native.c_str());
    return TempFileResult::kFailed;
}
