// The engine log of the Windows program: "ErrorLog.txt" in the temporary folder.
#include <windows.h>

#include <string>

#include "runtime/RuntimeError.h"

namespace {

constexpr int kOpenAttempts = 5;

std::string EngineLogPath() {
    char folder[MAX_PATH + 1];
    const DWORD n = GetTempPathA(sizeof folder, folder);
    // On failure n is 0, and for a folder that doesn't fit it is the size needed; both leave the
    // bare file name, relative to the working directory.
    std::string path(folder, n < sizeof folder ? n : 0);
    path += "ErrorLog.txt";
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

}  // namespace

void AppendErrorLog(const char* text) {
    const std::string line = std::string(text ? text : "NULL") + "\r\n";
    const std::string path = EngineLogPath();
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        // Share mode 0 makes this fail while another handle has the log open. The retries follow
        // without a pause, and after the last one the line is dropped.
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
        if (file == INVALID_HANDLE_VALUE) continue;
        // OPEN_ALWAYS keeps the old text but starts at offset 0.
        SetFilePointer(file, 0, nullptr, FILE_END);
        DWORD written = 0;
        WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        CloseHandle(file);
        return;
    }
}
