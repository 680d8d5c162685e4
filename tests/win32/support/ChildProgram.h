// Starting a test program from a Windows test and reading what it left behind.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qvxtest {

// The folder of the running test binary, without a trailing separator; the
// test programs are built beside it.
std::string ProgramFolder();
// The whole file as bytes; empty when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);
// One line of a report that a test program wrote: its first word and the
// numbers after it.
struct ReportLine {
    std::string name;
    std::vector<double> values;
};
// The lines of a report file in their order; none when it cannot be read.
std::vector<ReportLine> ReadReportLines(const std::filesystem::path& path);
// Runs the command line with the working directory given (empty: inherited)
// and waits up to timeoutMs for its end. The exit code, or -1 when it could
// not start or had to be terminated.
int RunChildProgram(std::string commandLine, const std::string& workingDirectory, unsigned timeoutMs);

}  // namespace qvxtest
