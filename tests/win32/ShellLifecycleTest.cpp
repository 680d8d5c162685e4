// Starts the Windows programs as child processes and checks their window, log, frames and end.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "gfx2d/media/ImageFiles.h"
#include "support/Scratch.h"
#include "tests/win32/support/ChildProgram.h"

namespace {

namespace fs = std::filesystem;

constexpr DWORD kExitTimeoutMs = 60000;

int CountOf(const std::string& text, const std::string& line) {
    int n = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
}

// The log of a child: the scratch directory is its temporary folder.
fs::path EngineLogPath() { return qvxtest::ScratchDirectory() / "ErrorLog.txt"; }
std::string EngineLog() { return qvxtest::ReadWholeFile(EngineLogPath()); }

// The log's size, found without opening it (0 while there is none).
std::uint64_t EngineLogSize() {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExA(EngineLogPath().string().c_str(), GetFileExInfoStandard, &data)) return 0;
    return (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

void ExpectCleanShutdown(const std::string& log) {
    EXPECT_EQ(CountOf(log, "Init GFX\r\n"), 1) << log;
    EXPECT_EQ(CountOf(log, "Init Finalized\r\n"), 1) << log;
    EXPECT_EQ(CountOf(log, "Shut down QVX\r\n"), 1) << log;
    EXPECT_EQ(CountOf(log, "qvx is shut down\r\n"), 1) << log;
    EXPECT_LT(log.find("Init Finalized"), log.find("Shut down QVX")) << log;
}

class Child {
public:
    // Starts program (a path) with the arguments from a folder of the scratch
    // directory that is not the program's; it inherits the temporary folder.
    Child(const std::string& program, const std::string& arguments, WORD show) {
        const fs::path elsewhere = qvxtest::ScratchDirectory() / "elsewhere";
        fs::create_directories(elsewhere);
        std::string command = "\"" + program + "\" " + arguments;
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = show;
        EXPECT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   elsewhere.string().c_str(), &startup, &info_));
    }
    ~Child() {
        if (info_.hProcess == nullptr) return;
        if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 99);
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }

    // True once the child's start-up has finished; false when the child ends
    // first (its exit code goes to the test's output) or after 60 s. The child
    // opens its log with no sharing and drops a line that finds it open, so
    // the log is read only once it holds at least the two start-up lines and
    // did not grow over the last poll: the lines that follow at once (the
    // game's missing asset folders) are in, and the next come at the close.
    bool WaitForStartUp() {
        constexpr std::uint64_t kStartUpLines = sizeof "Init GFX\r\nInit Finalized\r\n" - 1;
        std::uint64_t lastSize = 0, readAtSize = 0;
        for (int tries = 0; tries < 600; ++tries) {
            const std::uint64_t size = EngineLogSize();
            if (size >= kStartUpLines && size == lastSize && size != readAtSize) {
                readAtSize = size;
                if (EngineLog().find("Init Finalized") != std::string::npos) return true;
            }
            lastSize = size;
            if (WaitForSingleObject(info_.hProcess, 100) == WAIT_OBJECT_0) {
                DWORD code = 0;
                GetExitCodeProcess(info_.hProcess, &code);
                std::printf("the child ended during its start-up, exit code 0x%lx\n", code);
                return EngineLog().find("Init Finalized") != std::string::npos;
            }
        }
        std::printf("the child still runs after 60 s; its log has %llu bytes\n",
                    static_cast<unsigned long long>(EngineLogSize()));
        return false;
    }

    DWORD WaitForExit() {
        if (WaitForSingleObject(info_.hProcess, kExitTimeoutMs) != WAIT_OBJECT_0) return 0xFFFFFFFF;
        DWORD code = 0xFFFFFFFF;
        GetExitCodeProcess(info_.hProcess, &code);
        return code;
    }

    // The child's top-level window of class "Quorvix", once start-up is done
    // (its caption is set then); null when none comes.
    HWND WaitForWindow(const char* caption) {
        for (int tries = 0; tries < 600; ++tries) {
            HWND found = nullptr;
            for (HWND w = FindWindowExA(nullptr, nullptr, "Quorvix", nullptr); w != nullptr;
                 w = FindWindowExA(nullptr, w, "Quorvix", nullptr)) {
                DWORD pid = 0;
                GetWindowThreadProcessId(w, &pid);
                if (pid == info_.dwProcessId && Caption(w) == caption) found = w;
            }
            if (found != nullptr) return found;
            if (WaitForSingleObject(info_.hProcess, 100) == WAIT_OBJECT_0) return nullptr;
        }
        return nullptr;
    }

    static std::string Caption(HWND w) {
        char text[256] = {};
        GetWindowTextA(w, text, sizeof text);
        return text;
    }

private:
    PROCESS_INFORMATION info_ = {};
};

std::string GameProgram() { return QVX_GAME_PROGRAM; }
std::string TestProgram() { return qvxtest::ProgramFolder() + "\\shell_test_program.exe"; }

// The probe that "count N" leaves in the scratch directory.
std::string Probe() { return qvxtest::ReadWholeFile(qvxtest::ScratchDirectory() / "probe.txt"); }

// The rest of the probe's line that starts with the name and a space.
std::string ProbeValue(const std::string& probe, const std::string& name) {
    std::istringstream lines(probe);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(name + " ", 0) == 0) return line.substr(name.size() + 1);
    return "<none>";
}

// The child rewrites the file every frame: a read between its truncation and
// its write finds no number and is made again.
int ReadFrames() {
    for (int tries = 0; tries < 50; ++tries) {
        std::ifstream in(qvxtest::ScratchDirectory() / "frames.txt");
        int frames = -1;
        if (in >> frames) return frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return -1;
}

// Whether the child shows a frame past the count within 10 s: it takes the
// focus that it is given at its own pace.
bool FramesPass(int frames) {
    for (int tries = 0; tries < 100; ++tries) {
        if (ReadFrames() > frames) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

TEST(ShellLifecycleTest, GameWindowIsTheSetSizeAndClosingEndsTheProgram) {
    std::ofstream(EngineLogPath()) << "stale line\r\n";
    Child child(GameProgram(), "", SW_SHOWNORMAL);
    HWND window = child.WaitForWindow("Talvenor");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(child.WaitForStartUp()) << EngineLog();
    RECT client = {};
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(client.right - client.left, 320);
    EXPECT_EQ(client.bottom - client.top, 240);
    EXPECT_TRUE(IsWindowVisible(window));
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(child.WaitForExit(), 0u);
    const std::string log = EngineLog();
    EXPECT_EQ(log.find("stale line"), std::string::npos) << log;
    ExpectCleanShutdown(log);
    EXPECT_EQ(CountOf(log, "-End On Line\r\n"), 1) << log;  // the game runs in debug mode
}

TEST(ShellLifecycleTest, HiddenStartRunsFramesInTheProgramFolder) {
    Child child(TestProgram(), "count 30", SW_HIDE);
    EXPECT_EQ(child.WaitForExit(), 0u);
    const std::string probe = Probe();
    EXPECT_EQ(ProbeValue(probe, "frames"), "30") << probe;
    EXPECT_EQ(ProbeValue(probe, "visible"), "0") << probe;
    EXPECT_EQ(fs::path(ProbeValue(probe, "cwd")), fs::path(qvxtest::ProgramFolder())) << probe;
    ExpectCleanShutdown(EngineLog());
}

// Hiding the active window deactivates it on Windows (Wine leaves it
// active): the program sends itself those messages.
TEST(ShellLifecycleTest, HiddenWindowThatLosesTheFocusRunsOnOutsideDebugMode) {
    Child child(TestProgram(), "count 30 nodebug deactivate", SW_HIDE);
    EXPECT_EQ(child.WaitForExit(), 0u) << "the hidden program paused";
    const std::string probe = Probe();
    EXPECT_EQ(ProbeValue(probe, "frames"), "30") << probe;
    EXPECT_EQ(ProbeValue(probe, "caption"), "Talvenor") << probe;
}

// Font 0 after start-up, from a copy of the program whose own file holds a
// pack of the given font files (none beside it): "smalfont.png" before
// "smalfont.bmp", and an empty font without either. The two images have
// glyph sizes of their own; the built-in font's would be 8 x 8.
TEST(ShellLifecycleTest, StartUpLoadsTheDefaultFontFromThePack) {
    const struct {
        const char* what;
        std::vector<const char*> packed;
        const char* font;
    } cases[] = {
        {"png and bmp", {"smalfont.png", "smalfont.bmp"}, "8 12"},
        {"bmp only", {"smalfont.bmp"}, "4 8"},
        {"neither", {}, "0 0"},
    };
    const fs::path fonts = qvxtest::ScratchDirectory() / "fonts";
    fs::create_directories(fonts);
    const std::vector<std::uint8_t> png(128 * 96 * 4, 200);
    ASSERT_TRUE(WritePngFile((fonts / "smalfont.png").string().c_str(), png.data(), 128, 96));
    const std::vector<std::uint8_t> bmp(64 * 128 * 3, 200);
    ASSERT_TRUE(
        WriteImageFile((fonts / "smalfont.bmp").string().c_str(), bmp.data(), 64, 128, 64, 128, true, 0));
    int run = 0;
    for (const auto& c : cases) {
        const fs::path program =
            qvxtest::ScratchDirectory() / ("packed" + std::to_string(run++)) / "program.exe";
        fs::create_directories(program.parent_path());
        std::string pack = "\"" QVX_PACK_TOOL "\" \"" + TestProgram() + "\" \"" + program.string() + "\"";
        for (const char* name : c.packed) pack += " \"" + (fonts / name).string() + "\"";
        ASSERT_EQ(qvxtest::RunChildProgram(pack, "", kExitTimeoutMs), 0) << pack;
        fs::remove(qvxtest::ScratchDirectory() / "probe.txt");
        Child child(program.string(), "count 1", SW_HIDE);
        EXPECT_EQ(child.WaitForExit(), 0u) << c.what;
        EXPECT_EQ(ProbeValue(Probe(), "font"), c.font) << c.what;
    }
}

TEST(ShellLifecycleTest, QuitFunctionThatEndsTheProgramRunsOnce) {
    Child child(TestProgram(), "count 2", SW_HIDE);
    EXPECT_EQ(child.WaitForExit(), 0u);
    EXPECT_EQ(qvxtest::ReadWholeFile(qvxtest::ScratchDirectory() / "quit.txt"), "quit\n");
    ExpectCleanShutdown(EngineLog());
}

TEST(ShellLifecycleTest, LosingTheFocusPausesOutsideDebugMode) {
    Child child(TestProgram(), "run nodebug", SW_SHOWNORMAL);
    HWND window = child.WaitForWindow("Talvenor");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(child.WaitForStartUp()) << EngineLog();
    SetForegroundWindow(window);
    EXPECT_TRUE(FramesPass(ReadFrames())) << "frames before the pause";

    HWND other = CreateWindowExA(0, "STATIC", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    SetForegroundWindow(other);
    for (int i = 0; i < 50 && Child::Caption(window) != "Talvenor <pause>"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(Child::Caption(window), "Talvenor <pause>");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const int paused = ReadFrames();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(ReadFrames(), paused) << "frames while paused";

    SetForegroundWindow(window);
    for (int i = 0; i < 50 && Child::Caption(window) != "Talvenor"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(Child::Caption(window), "Talvenor");
    EXPECT_TRUE(FramesPass(paused)) << "frames after the pause";
    DestroyWindow(other);
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(child.WaitForExit(), 0u);
}

}  // namespace
