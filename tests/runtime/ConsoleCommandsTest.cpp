// Tests of the command line, the standard streams and the process commands.
#include "runtime/ConsoleCommands.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "support/MachineSkip.h"
#include "support/Scratch.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
constexpr char kNullDevice[] = "NUL";
#else
constexpr char kNullDevice[] = "/dev/null";
#endif

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Waits up to 30 s until another process has written a whole line to a
// file; a shell may write the text and its line end in separate writes.
bool WaitForLine(const fs::path& path) {
    for (int i = 0; i < 300; ++i) {
        if (fs::exists(path) && ReadFile(path).ends_with('\n')) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// A text of the given bytes, zero bytes included.
RtString TextOfBytes(const std::string& bytes) {
    RtString text;
    std::copy(bytes.begin(), bytes.end(), text.GetBuffer(static_cast<std::uint32_t>(bytes.size())));
    text.length = static_cast<std::uint32_t>(bytes.size());
    text.buf[text.length] = '\0';
    return text;
}

TEST(CommandLineTest, GivesACopyOfTheStoredCommandLine) {
    CommandLine = "talvenor -window \"a b\"";
    RtString copy = GetCommandLineText();
    EXPECT_STREQ(copy.buf, "talvenor -window \"a b\"");
    copy.buf[0] = 'T';
    EXPECT_STREQ(CommandLine.buf, "talvenor -window \"a b\"");
    CommandLine = "";
}

TEST(StandardStreamTest, WritesTheBytesBeforeTheFirstZeroByte) {
    const RtString text = TextOfBytes(std::string("line one\nab\0cd", 15));
    ::testing::internal::CaptureStdout();
    WriteStdout(text);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "line one\nab");
    ::testing::internal::CaptureStderr();
    WriteStderr(text);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "line one\nab");
}

TEST(StandardStreamTest, WritesNothingForTheEmptyText) {
    ::testing::internal::CaptureStdout();
    WriteStdout(RtString());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

// The standard input comes from a scratch file, read in binary so that the
// stream delivers every byte; it goes back to the null device afterwards.
class StdinLineTest : public ::testing::Test {
protected:
    void Feed(const std::string& bytes) {
        const fs::path path = qvxtest::ScratchDirectory() / "stdin.txt";
        WriteFile(path, bytes);
        ASSERT_NE(std::freopen(path.string().c_str(), "rb", stdin), nullptr);
    }
    void TearDown() override { std::freopen(kNullDevice, "rb", stdin); }
};

TEST_F(StdinLineTest, ReadsLinesWithoutTheirLineFeed) {
    Feed("abc\nx\r\n\nlast");
    EXPECT_STREQ(ReadStdinLine().buf, "abc");
    EXPECT_STREQ(ReadStdinLine().buf, "x\r");
    EXPECT_STREQ(ReadStdinLine().buf, "");
    EXPECT_STREQ(ReadStdinLine().buf, "last");
}

TEST_F(StdinLineTest, GivesTheEmptyTextAtTheEndOfTheInput) {
    Feed("only\n");
    EXPECT_STREQ(ReadStdinLine().buf, "only");
    const RtString end = ReadStdinLine();
    EXPECT_EQ(end.length, 0u);
    EXPECT_EQ(end.buf, SharedEmptyText);
    EXPECT_EQ(ReadStdinLine().length, 0u);
}

TEST_F(StdinLineTest, ReturnsALongLineInChunksOf4094Bytes) {
    std::string line;
    for (int i = 0; i < 5000; ++i) line += static_cast<char>('a' + i % 26);
    Feed(line + "\nnext\n");
    const RtString first = ReadStdinLine();
    const RtString second = ReadStdinLine();
    EXPECT_EQ(std::string(first.buf, first.length), line.substr(0, 4094));
    EXPECT_EQ(std::string(second.buf, second.length), line.substr(4094));
    EXPECT_STREQ(ReadStdinLine().buf, "next");
}

TEST_F(StdinLineTest, ALineFeedBeyond4094BytesComesWithTheNextRead) {
    // 4093 bytes and the line feed fill one read; after 4094 bytes the line
    // feed is left for the next read, which then gives the empty text.
    Feed(std::string(4093, 'q') + "\n" + std::string(4094, 'r') + "\nz");
    EXPECT_EQ(ReadStdinLine().length, 4093u);
    EXPECT_EQ(ReadStdinLine().length, 4094u);
    EXPECT_EQ(ReadStdinLine().length, 0u);
    EXPECT_STREQ(ReadStdinLine().buf, "z");
}

#ifndef _WIN32

// The handhelds run commands through the system shell and store its result.
TEST(ShellProcessTest, WaitingStoresTheShellsWaitStatus) {
    RtString command("exit 3");
    RtNumber exitCode = 99;
    EXPECT_EQ(RunProcess(command, 1, 1, exitCode), 1);
    const int status = static_cast<int>(exitCode);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_STREQ(command.buf, "exit 3");
}

TEST(ShellProcessTest, AMissingProgramStillReportsStarted) {
    RtString command("/nonexistent/qvx-program");
    RtNumber exitCode = 0;
    EXPECT_EQ(RunProcess(command, 1, 0, exitCode), 1);
    const int status = static_cast<int>(exitCode);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 127);
}

TEST(ShellProcessTest, WithoutWaitingRunsInTheBackground) {
    const fs::path marker = qvxtest::ScratchDirectory() / "marker.txt";
    RtString command("sh -c 'sleep 1; echo done > marker.txt'");
    RtNumber exitCode = 99;
    EXPECT_EQ(RunProcess(command, 0, 1, exitCode), 1);
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_EQ(exitCode, 0);
    EXPECT_STREQ(command.buf, "sh -c 'sleep 1; echo done > marker.txt'");
    ASSERT_TRUE(WaitForLine(marker));
    EXPECT_EQ(ReadFile(marker), "done\n");
}

TEST(ShellProcessTest, CallingTwiceWithoutWaitingKeepsTheCommandValid) {
    RtString command("true");
    RtNumber exitCode = 99;
    RunProcess(command, 0, 1, exitCode);
    RunProcess(command, 0, 1, exitCode);
    EXPECT_STREQ(command.buf, "true");
    EXPECT_EQ(exitCode, 0);
}

// A script that reports its argument count and first argument on the
// standard error stream.
fs::path MakeReportingScript(const std::string& name, const std::string& message) {
    const fs::path script = qvxtest::ScratchDirectory() / name;
    WriteFile(script, "#!/bin/sh\necho \"" + message + " $#:$1\" >&2\n");
    fs::permissions(script, fs::perms::owner_all);
    return script;
}

// Visible only when the process ends through exit() rather than exec.
void ReportExitHandlers() { std::fputs("exit handlers ran\n", stderr); }

TEST(ShellProcessEndTest, ReplacesTheProcessByTheProgram) {
    const fs::path script = MakeReportingScript("replacement.sh", "replacement ran");
    const RtString command(script.string().c_str());
    EXPECT_EXIT(
        {
            std::atexit(ReportExitHandlers);
            RunProcessAndEnd(command);
        },
        ::testing::ExitedWithCode(0), "^replacement ran 0:\n$");
}

TEST(ShellProcessEndTest, ReportsAProgramThatCannotBeCalled) {
    const RtString command("/nonexistent/qvx-program");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            RunProcessAndEnd(command);
        },
        ::testing::ExitedWithCode(0), "^failed to call: /nonexistent/qvx-program\n$");
}

constexpr char kBrowser[] = "/usr/bin/sensible-browser";

// sensible-browser runs the program named in BROWSER first: a script of ours.
TEST(OpenDocumentEndTest, HandsTheTextToTheBrowserProgram) {
    if (access(kBrowser, X_OK) != 0) GTEST_SKIP() << kBrowser << " is not installed";
    const fs::path script = MakeReportingScript("browser.sh", "browser opened");
    const RtString address("https://example.invalid/a page");
    EXPECT_EXIT(
        {
            setenv("BROWSER", script.string().c_str(), 1);
            std::atexit(ReportExitHandlers);
            OpenDocumentAndEnd(address);
        },
        ::testing::ExitedWithCode(0), "^browser opened 1:https://example.invalid/a page\n$");
}

// Hides the browser from this process alone: a private mount namespace with
// an empty, non-executable file bound over it.
bool HideBrowser(const fs::path& placeholder) {
    if (access(kBrowser, F_OK) != 0) return true;
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount(placeholder.c_str(), kBrowser, nullptr, MS_BIND, nullptr) == 0;
}

TEST(OpenDocumentEndTest, EndsTheProgramWhenTheBrowserCannotRun) {
    const fs::path placeholder = qvxtest::ScratchDirectory() / "no-browser";
    WriteFile(placeholder, "");
    const pid_t probe = fork();
    if (probe == 0) _exit(HideBrowser(placeholder) ? 0 : 1);
    int probeStatus = 0;
    waitpid(probe, &probeStatus, 0);
    if (!WIFEXITED(probeStatus) || WEXITSTATUS(probeStatus) != 0) {
        QVX_SKIP_FOR_MACHINE() << "cannot hide " << kBrowser << " in a mount namespace";
    }
    EXPECT_EXIT(
        {
            if (!HideBrowser(placeholder)) _exit(1);
            std::atexit(ReportExitHandlers);
            OpenDocumentAndEnd(RtString("https://example.invalid/"));
        },
        ::testing::ExitedWithCode(0), "^exit handlers ran\n$");
}

#else

// 259 is final once the program ended; codes read as unsigned 32-bit numbers.
TEST(ProcessTest, WaitingGivesTheProgramsExitCode) {
    const struct {
        const char* command;
        double exitCode;
    } cases[] = {{"cmd /c exit 3", 3}, {"cmd /c exit 259", 259}, {"cmd /c exit -2", 4294967294.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        RtString command(c.command);
        RtNumber exitCode = 99;
        EXPECT_EQ(RunProcess(command, 1, 0, exitCode), 1);
        EXPECT_EQ(exitCode, c.exitCode);
        EXPECT_STREQ(command.buf, c.command);
    }
}

TEST(ProcessTest, WithoutWaitingTheExitCodeStaysZero) {
    const fs::path marker = qvxtest::ScratchDirectory() / "marker.txt";
    RtString command("cmd /c echo started> marker.txt");
    RtNumber exitCode = 99;
    EXPECT_EQ(RunProcess(command, 0, 0, exitCode), 1);
    EXPECT_EQ(exitCode, 0);
    ASSERT_TRUE(WaitForLine(marker));
    EXPECT_EQ(ReadFile(marker), "started\r\n");
}

TEST(ProcessTest, AProgramThatCannotStartGivesZero) {
    RtString command("qvx-no-such-program.exe");
    RtNumber exitCode = 99;
    EXPECT_EQ(RunProcess(command, 1, 1, exitCode), 0);
    EXPECT_EQ(exitCode, 0);
}

TEST(ProcessTest, TheCommandBufferGrowsTo1040Bytes) {
    RtString command("cmd /c rem");
    ASSERT_EQ(command.length, 10u);
    RtNumber exitCode = 0;
    EXPECT_EQ(RunProcess(command, 1, 0, exitCode), 1);
    EXPECT_EQ(command.capacity, 1040u);
    EXPECT_EQ(command.length, 10u);
    EXPECT_STREQ(command.buf, "cmd /c rem");
}

// A death-test child here is a new process that starts in the original
// folder; the temporary folder that it inherits is the test's scratch folder.
fs::path InheritedScratch() { return fs::temp_directory_path(); }

TEST(ProcessEndTest, StartsTheProgramAndEnds) {
    const fs::path marker = InheritedScratch() / "marker.txt";
    const RtString command("cmd /c echo replaced> marker.txt");
    EXPECT_EXIT(
        {
            fs::current_path(InheritedScratch());
            RunProcessAndEnd(command);
        },
        ::testing::ExitedWithCode(0), "");
    ASSERT_TRUE(WaitForLine(marker));
    EXPECT_EQ(ReadFile(marker), "replaced\r\n");
}

TEST(OpenDocumentEndTest, OpensTheDocumentAndEnds) {
    const fs::path marker = InheritedScratch() / "marker.txt";
    WriteFile(InheritedScratch() / "open me.bat", "@echo opened> marker.txt\r\n");
    const RtString document("open me.bat");
    EXPECT_EXIT(
        {
            fs::current_path(InheritedScratch());
            OpenDocumentAndEnd(document);
        },
        ::testing::ExitedWithCode(0), "");
    ASSERT_TRUE(WaitForLine(marker));
    EXPECT_EQ(ReadFile(marker), "opened\r\n");
}

// Whether the console's screen shows text in its first line.
bool ConsoleShows(const std::string& text) {
    const HANDLE screen = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (screen == INVALID_HANDLE_VALUE) return false;
    char line[128] = {};
    DWORD read = 0;
    ReadConsoleOutputCharacterA(screen, line, sizeof line - 1, COORD{0, 0}, &read);
    CloseHandle(screen);
    return std::string(line, read).find(text) != std::string::npos;
}

// The Windows program has no console of its own: the child gives its
// inherited one up first.
TEST(ConsoleTest, OpenConsoleMakesTheConsoleTheStandardOutput) {
    EXPECT_EXIT(
        {
            FreeConsole();
            OpenConsole();
            WriteStdout(RtString("qvx console text"));
            std::fflush(stdout);
            std::exit(GetConsoleWindow() != nullptr && ConsoleShows("qvx console text") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

#endif

}  // namespace
