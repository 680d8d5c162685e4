// Helpers of the GP2X tests: the stand-in's root and command log in the
// test's scratch folder, and the output streams captured.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace qvxtest {

// A console root "console/" with /etc, and the command log "commands.log".
inline void UseScratchConsole() {
    std::filesystem::create_directories("console/etc");
    std::filesystem::create_directories("console/dev");
    setenv("QVX_CONSOLE_ROOT", "console/", 1);
    std::remove("commands.log");
    setenv("QVX_CONSOLE_COMMAND_LOG", "commands.log", 1);
}

inline std::string RecordedCommands() {
    std::ostringstream text;
    text << std::ifstream("commands.log").rdbuf();
    return text.str();
}

struct Captured {
    std::string out;
    std::string err;
};

template <typename Step>
Captured Capture(Step step) {
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    step();
    std::fflush(stdout);
    std::fflush(stderr);
    Captured result;
    result.err = testing::internal::GetCapturedStderr();
    result.out = testing::internal::GetCapturedStdout();
    return result;
}

}  // namespace qvxtest
