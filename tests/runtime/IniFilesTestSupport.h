// Helpers of the INI, line-file and exit tests: a clean CurrentIni and
// CurrentLineFile around each test, texts as std::string, and shell commands
// as outside oracles.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>

#include "FilesTestSupport.h"
#include "runtime/RuntimeError.h"
#include "runtime/RtString.h"
#include "runtime/RuntimeGlobals.h"
#include "support/Scratch.h"

namespace qvxtest {

// Drops whatever a test left in the runtime's INI data and line-file cache
// without writing it anywhere.
inline void DiscardRuntimeFiles() {
    CurrentIni.Empty();
    CurrentLineFile.changed = 0;
    CurrentLineFile.Select(nullptr);
    ClearRuntimeError();
}

class RuntimeFilesTest : public ::testing::Test {
protected:
    void SetUp() override { DiscardRuntimeFiles(); }
    void TearDown() override { DiscardRuntimeFiles(); }
};

// The text's bytes.
inline std::string Str(const RtString& text) { return std::string(text.buf, text.length); }

// The entries of the running test's scratch directory.
inline std::ptrdiff_t FilesInScratch() {
    return std::distance(std::filesystem::directory_iterator(ScratchDirectory()), {});
}

// The standard output of a shell command run in the working directory, or
// nothing when it fails (as where the tool does not exist).
inline std::optional<std::string> RunShell(const std::string& command) {
    const std::string output = "shell_output.txt";
    if (std::system(("(" + command + ") > " + output).c_str()) != 0) return std::nullopt;
    return ReadDiskFile(output);
}

}  // namespace qvxtest

// Skips the test where the tool cannot be run (tests that need one are not
// built for Windows: under Wine there are no Linux tools behind its shell).
#define QVX_REQUIRE_TOOL(probe)                                                  \
    do {                                                                          \
        if (!::qvxtest::RunShell(probe)) GTEST_SKIP() << "not available: " probe; \
    } while (0)
