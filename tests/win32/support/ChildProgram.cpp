// Running test programs as child processes of a Windows test.
#include "tests/win32/support/ChildProgram.h"

#include <windows.h>

#include <fstream>
#include <sstream>

namespace qvxtest {

// Starts a test program, waits for its end and turns the files it leaves into strings or parsed
// lines. RunChildProgram blocks until the child has ended or been terminated, so a report is read
// after it returns; ReadReportLines takes its text from ReadWholeFile, so an unreadable file gives
// no lines.
std::string ProgramFolder() {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string file(path, n);
    return file.substr(0, file.find_last_of("\\/"));
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<ReportLine> ReadReportLines(const std::filesystem::path& path) {
    std::vector<ReportLine> lines;
    std::istringstream in(ReadWholeFile(path));
    for (std::string text; std::getline(in, text);) {
        std::istringstream words(text);
        // A blank line still adds an entry, with an empty name and no values.
        ReportLine& line = lines.emplace_back();
        words >> line.name;
        // Stops at the first word that is not a number: "pos 3 4 x 5" gives 3 and 4.
        for (double value; words >> value;) line.values.push_back(value);
    }
    return lines;
}

int RunChildProgram(std::string commandLine, const std::string& workingDirectory, unsigned timeoutMs) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        workingDirectory.empty() ? nullptr : workingDirectory.c_str(), &startup, &info))
        return -1;
    DWORD code = static_cast<DWORD>(-1);
    // On a timeout the child ends with 99, but code keeps its -1 and that is returned.
    if (WaitForSingleObject(info.hProcess, timeoutMs) == WAIT_OBJECT_0) GetExitCodeProcess(info.hProcess, &code);
    else TerminateProcess(info.hProcess, 99);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return static_cast<int>(code);
}

}  // namespace qvxtest
