// The error state, its texts, the engine log and the end of the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

#include "runtime/RuntimeError.h"
#include "support/EndReport.h"
#include "support/Scratch.h"

namespace {

// Lines written to the engine log, seen from the parent of a death test:
// "ErrorLog.txt" in the temporary folder on Windows, the child's standard
// output (sent to its standard error) on the handhelds.
#ifdef _WIN32
std::string EngineLogText() {
    // Binary mode keeps the "\r\n" line ends as they were written. A log that was never created
    // reads as an empty text, the same as a log without lines.
    std::ifstream in(qvxtest::ScratchDirectory() / "ErrorLog.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
void SendEngineLogToStderr() {}
// The log is a file: nothing of it reaches the standard error stream.
const char* ReportPattern(const char*) { return ""; }
#else
const char* ReportPattern(const char* pattern) { return pattern; }
void SendEngineLogToStderr() {
    // Text still buffered from before has to go out first. Flushed after the redirection, it would
    // land in the standard error stream and break patterns anchored with ^ and $.
    std::fflush(stdout);
    dup2(2, 1);
}
#endif

// The sign is not one of the four digits: -1 gives "-0001", where printf's "%04d" would give
// "-001". A code without a text of its own keeps its number and reads "unknown error".
TEST(RuntimeErrorTest, LastErrorTextNamesTheCodeWithAtLeastFourDigits) {
    const struct {
        std::int32_t code;
        const char* text;
    } cases[] = {
        {0, "0000 success"},         {3, "0003 no such file"},    {7, "0007 out of memory"},
        {8, "0008 unknown error"},   {9, "0009 out of bounds"},   {20, "0020 out of data"},
        {21, "0021 unknown error"},  {-1, "-0001 unknown error"}, {12345, "12345 unknown error"},
        {INT32_MIN, "-2147483648 unknown error"},
    };
    for (const auto& c : cases) {
        RtErrorState.errorCode = c.code;
        EXPECT_STREQ(GetLastErrorText().buf, c.text) << c.code;
    }
}

// The code is cut toward zero (-3.9 is stored as -3) and held at the ends of the 32-bit range
// (1e12 is stored as INT32_MAX), while the return value is the number passed in, fraction
// included.
TEST(RuntimeErrorTest, SetRuntimeErrorTruncatesTheCodeAndRecordsTheLine) {
    const struct {
        double code;
        std::int32_t stored;
    } cases[] = {{3.9, 3}, {-0.5, 0}, {-3.9, -3}, {9, 9}, {1e12, INT32_MAX}, {-1e12, INT32_MIN}};
    for (const auto& c : cases) {
        RtErrorState.currentLine = 77;
        RtErrorState.errorLine = 0;
        // Converted once, so that the value passed and the value expected back carry the same
        // rounding.
        const RtNumber code = static_cast<RtNumber>(c.code);
        EXPECT_EQ(SetRuntimeError(code), code);
        EXPECT_EQ(RtErrorState.errorCode, c.stored) << c.code;
        EXPECT_EQ(RtErrorState.errorLine, 77);
    }
    // Clearing resets the code alone; the line of the last error, 77, stays readable.
    ClearRuntimeError();
    EXPECT_EQ(RtErrorState.errorCode, 0);
    EXPECT_EQ(RtErrorState.errorLine, 77);
}

TEST(RuntimeErrorTest, AssertValueOfNonZeroDoesNothing) {
    // The state is global and keeps what earlier tests stored, so it is zeroed before checking
    // that nothing sets it.
    RtErrorState.errorCode = 0;
    AssertValue(5);
    AssertValue(-1);
    EXPECT_EQ(RtErrorState.errorCode, 0);
}

TEST(RuntimeErrorDeathTest, AssertValueOfZeroEndsWithError21) {
    RtErrorState.currentLine = 12;
    EXPECT_ENDS_WITH_ERROR(AssertValue(0), 21);
}

TEST(RuntimeErrorDeathTest, EndProgramNormallyEndsWithCode0AtTheCurrentLine) {
    // A stale code 9 is left in place: the 0 in the expected report shows that a normal end does
    // not pass on an earlier error.
    RtErrorState.errorCode = 9;
    RtErrorState.currentLine = 31;
    EXPECT_EXIT(
        {
            qvxtest::ReportErrorStateAtExit();
            EndProgramNormally();
        },
        ::testing::ExitedWithCode(0), "run-time error 0 at line 31");
}

TEST(RuntimeErrorDeathTest, DebugModeReportsTheErrorAndTheLines) {
    // Set outside the EXPECT_EXIT statement, these values still reach the child process, whether
    // it is forked at this point or runs the test again from its start.
    EndReportsErrorState = 1;
    RtErrorState.currentLine = 120;
    RtErrorState.currentModule = 0;
    EXPECT_EXIT(
        {
            SendEngineLogToStderr();
            FailRuntime(kErrorOutOfBounds);
        },
        ::testing::ExitedWithCode(0), ReportPattern("^-End On Line\n9\n119\n120\n0\n$"));
#ifdef _WIN32
    // Read by the parent once the child has ended. With the current line at 120 the log holds the
    // code 9, then 119 and 120, then 0.
    EXPECT_EQ(EngineLogText(), "-End On Line\r\n9\r\n119\r\n120\r\n0\r\n");
#endif
}

TEST(RuntimeErrorDeathTest, WithoutDebugModeTheEndReportsNothing) {
    // Set explicitly, because the switch is global and the test before this one leaves it at 1.
    EndReportsErrorState = 0;
    RtErrorState.currentLine = 120;
    EXPECT_EXIT(
        {
            SendEngineLogToStderr();
            FailRuntime(kErrorOutOfBounds);
        },
        ::testing::ExitedWithCode(0), ReportPattern("^$"));
#ifdef _WIN32
    EXPECT_EQ(EngineLogText(), "");
#endif
}

TEST(RuntimeErrorTest, AppendErrorLogWritesNullAsNULL) {
#ifdef _WIN32
    AppendErrorLog("first");
    AppendErrorLog(nullptr);
    EXPECT_EQ(EngineLogText(), "first\r\nNULL\r\n");
#else
    ::testing::internal::CaptureStdout();
    AppendErrorLog("first");
    AppendErrorLog(nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "first\nNULL\n");
#endif
}

#ifndef _WIN32
TEST(RuntimeErrorTest, DebugTextOnTheHandheldsIsTheBareText) {
    ::testing::internal::CaptureStdout();
    // No line end is added to the text, unlike the lines of AppendErrorLog, and the passing
    // AssertValue prints nothing.
    SendDebugText(RtString("hello"));
    AssertValue(1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "hello");
}

// Sent to a file, the standard output is block-buffered: a program killed
// after a line of its engine log must leave that line in the file.
TEST(RuntimeErrorTest, EngineLogLinesReachAFileAtOnce) {
    const std::string path = (qvxtest::ScratchDirectory() / "engine.log").string();
    // The child inherits a copy of the output buffer. Anything left in it would be written into
    // the child's file ahead of the log lines.
    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // _exit skips the exit handlers and buffers inherited from the test program. Ending with a
        // code instead of a signal makes the WIFSIGNALED check in the parent fail.
        if (file < 0 || dup2(file, 1) < 0) _exit(2);
        AppendErrorLog("Init GFX");
        AppendErrorLog("Init Finalized");
        // SIGKILL cannot be caught and runs no exit handlers, so nothing flushes the output on the
        // way out: only what AppendErrorLog itself has pushed out is in the file.
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "Init GFX\nInit Finalized\n");
}
#endif

}  // namespace
