// The system's file-open and file-save dialogs.
#include <windows.h>

#include <commdlg.h>

#include <string>

#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/ProjectSettings.h"
#include "gfx2d/WaitCommands.h"
#include "win32/EngineGlobals.h"
#include "win32/WindowHandles.h"

namespace {

constexpr int kFilterBytes = 1024;
constexpr int kFileNameBytes = 1024;
// What the dialog is told the file-name buffer holds; a longer path fails the dialog.
constexpr DWORD kFileNameChars = 260;
static_assert(kFileNameChars <= kFileNameBytes, "the dialog must not write past the file-name buffer");

// "Images|*.png|All|*.*" as the dialog's list of NUL-separated pairs, ended by
// two NULs. Text past the buffer's room (1022 characters) is cut.
void BuildFilter(const RtString& text, char (&filter)[kFilterBytes]) {
    int n = 0;
    for (; n < kFilterBytes - 2 && text.buf[n] != 0; ++n) filter[n] = text.buf[n] == '|' ? '\0' : text.buf[n];
    filter[n] = '\0';
    filter[n + 1] = '\0';
}

// The working directory; empty when it cannot be read.
std::string WorkingDirectory() {
    std::string folder(GetCurrentDirectoryA(0, nullptr), '\0');
    const DWORD n = GetCurrentDirectoryA(static_cast<DWORD>(folder.size()), folder.data());
    folder.resize(n < folder.size() ? n : 0);
    return folder;
}

}  // namespace

RtString RequestFile(int open, const RtString& filter) {
    char filterList[kFilterBytes];
    BuildFilter(filter, filterList);
    char fileName[kFileNameBytes] = {};
    const std::string startFolder = WorkingDirectory();
    OPENFILENAMEA record{};
    record.lStructSize = sizeof record;
    record.hwndOwner = AsWindow(MainWindow);
    record.lpstrFilter = filterList;
    record.lpstrFile = fileName;
    record.nMaxFile = kFileNameChars;
    record.lpstrInitialDir = startFolder.empty() ? nullptr : startFolder.c_str();
    record.Flags = OFN_HIDEREADONLY;
    EngineDisplay->HideDisplay();
    const BOOL chosen = open != 0 ? GetOpenFileNameA(&record) : GetSaveFileNameA(&record);
    if (!startFolder.empty()) SetCurrentDirectoryA(startFolder.c_str());
    if (ProjectSettings.fullscreen != 0) {
        ChangeScreenMode(ProjectSettings.screenWidth, ProjectSettings.screenHeight, 1);
    } else {
        EngineDisplay->SetWindowed();
    }
    // A failed dialog may leave bytes in the buffer (the size it needed).
    if (chosen == 0 || fileName[0] == '\0') return RtString("NO_FILE");
    RtString path(fileName);
    for (std::uint32_t i = 0; i < path.length; ++i) {
        if (path.buf[i] == '\\') path.buf[i] = '/';
    }
    return path;
}
