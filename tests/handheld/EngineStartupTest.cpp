// The handheld engine start-up, end of program and shutdown on the console
// stand-in. Start-up runs once per process, so each case runs in a child;
// the child's standard output goes to its standard error, where the death
// test reads it.
#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "consolesim/ConsoleSim.h"
#include "gfx2d/EngineObjects.h"
#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/ProjectSettings.h"
#include "gfx2d/TextCommands.h"
#include "handheld/InputDevice.h"
#include "handheld/shell/CommandLineText.h"
#include "handheld/shell/InitEngine.h"
#include "net/NetSession.h"
#include "runtime/CallableFunctions.h"
#include "runtime/EngineShutdown.h"
#include "runtime/RtPackResolver.h"
#include "runtime/RuntimeError.h"
#include "support/Scratch.h"

namespace {

bool g_quitEndsProgram = false;
// What the engine asked of the input grab, which SDL's dummy video cannot do.
int g_grabRequests = 0;
SDL_GrabMode g_lastGrab = SDL_GRAB_QUERY;

RtNumber OnQuit() {
    std::printf("quit function\n");
    if (g_quitEndsProgram) EndProgram();
    return 0;
}

}  // namespace

// The test is linked with SDL_WM_GrabInput wrapped.
extern "C" SDL_GrabMode __real_SDL_WM_GrabInput(SDL_GrabMode mode);
extern "C" SDL_GrabMode __wrap_SDL_WM_GrabInput(SDL_GrabMode mode) {
    if (mode != SDL_GRAB_QUERY) {
        ++g_grabRequests;
        g_lastGrab = mode;
    }
    return __real_SDL_WM_GrabInput(mode);
}

extern const RtCallableFunction ProgramFunctionTable[] = {{OnQuit, kQuitFunctionName}, {nullptr, nullptr}};

namespace {

// In the child: the engine log joins the standard error, unbuffered.
void StartEngine() {
    dup2(2, 1);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    InitEngine(nullptr, 0, "Talvenor");
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class EngineStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProjectSettings.screenWidth = 320;
        ProjectSettings.screenHeight = 240;
        ProjectSettings.frameRate = 60;
        ProjectSettings.fullscreen = 1;
        ProjectSettings.debugMode = 0;
        ProjectSettings.hidePointer = 1;
        commandLog = qvxtest::ScratchDirectory() / "console-commands";
        setenv("QVX_CONSOLE_COMMAND_LOG", commandLog.c_str(), 1);
    }
    void TearDown() override { unsetenv("QVX_CONSOLE_COMMAND_LOG"); }
    std::filesystem::path commandLog;
};

using EngineStartupDeathTest = EngineStartupTest;

// Every object exists after start-up, the program's folder is the working
// directory; two shutdowns release everything once, the scene stays.
TEST_F(EngineStartupDeathTest, StartUpCreatesTheEngineAndShutdownReleasesItOnce) {
    EXPECT_EXIT(
        {
            StartEngine();
            const bool created = EngineDisplay != nullptr && EngineSession != nullptr &&
                                 EngineScene != nullptr && EngineInput != nullptr && EngineSound != nullptr &&
                                 EngineSoundSlots != nullptr && MediaResolver != nullptr &&
                                 GeneralResolver != nullptr && CurrentFont == 0;
            const bool inProgramFolder = std::filesystem::current_path() ==
                                         std::filesystem::read_symlink("/proc/self/exe").parent_path();
            ShutdownEngine();
            ShutdownEngine();
            const bool released = EngineDisplay == nullptr && EngineSession == nullptr &&
                                  EngineInput == nullptr && EngineSound == nullptr &&
                                  EngineSoundSlots == nullptr && MediaResolver == nullptr &&
                                  GeneralResolver == nullptr && EngineScene != nullptr;
            std::fprintf(stderr, "created %d folder %d released %d\n", created, inProgramFolder, released);
            _exit(0);
        },
        ::testing::ExitedWithCode(0),
        "^Init GFX\n(.*\n)*Init Finalized\nquit function\nShut down QVX\nqvx is shut down\n"
        "created 1 folder 1 released 1\n$");
    EXPECT_EQ(ReadFile(commandLog), "killall -9 gp2xmenu\n");
}

// The game's main program returning: only the two shutdown lines, sync once,
// status 0.
TEST_F(EngineStartupDeathTest, ANormalEndShutsDownAndSyncsOnce) {
    EXPECT_EXIT(
        {
            StartEngine();
            std::fprintf(stderr, "game\n");
            EndProgram();
        },
        ::testing::ExitedWithCode(0), "\ngame\nquit function\nShut down QVX\nqvx is shut down\n$");
    EXPECT_EQ(ReadFile(commandLog), "killall -9 gp2xmenu\nsync\n");
}

// A quit function that itself ends the program: it is not called again and
// the end runs once.
TEST_F(EngineStartupDeathTest, AQuitFunctionThatEndsTheProgramEndsItOnce) {
    EXPECT_EXIT(
        {
            g_quitEndsProgram = true;
            StartEngine();
            EndProgram();
        },
        ::testing::ExitedWithCode(0), "\nInit Finalized\nquit function\nShut down QVX\nqvx is shut down\n$");
    EXPECT_EQ(ReadFile(commandLog), "killall -9 gp2xmenu\nsync\n");
}

// An exit from elsewhere runs the end through the exit handler and keeps its status.
TEST_F(EngineStartupDeathTest, AnExitElsewhereRunsTheEndOnceAndKeepsItsStatus) {
    EXPECT_EXIT(
        {
            StartEngine();
            std::exit(7);
        },
        ::testing::ExitedWithCode(7), "\nInit Finalized\nquit function\nShut down QVX\nqvx is shut down\n$");
    EXPECT_EQ(ReadFile(commandLog), "killall -9 gp2xmenu\nsync\n");
}

// A screen that cannot open ends the start-up with status 1 and the failed
// step on the standard output, through the end of program, as a video start
// that fails does. An alarm ends a start-up that waits for a clock that
// does not run.
TEST_F(EngineStartupDeathTest, AScreenThatCannotOpenEndsTheStartUp) {
    EXPECT_EXIT(
        {
            alarm(20);
            SimFailDeviceStep(SimDeviceStep::FramebufferOpen);
            StartEngine();
            std::fprintf(stderr, "started\n");
            _exit(0);
        },
        ::testing::ExitedWithCode(1),
        "^Init GFX\n(.*\n)*SoftScreen: opening /dev/fb0 failed: No such device\n"
        "quit function\nShut down QVX\nqvx is shut down\n$");
    EXPECT_EQ(ReadFile(commandLog), "sync\n");
}

// Any hidden-pointer setting but 0 grabs the input and hides the pointer.
TEST_F(EngineStartupDeathTest, TheHiddenPointerSettingGrabsAndHides) {
    const struct {
        std::int32_t setting;
        const char* expected;
    } cases[] = {
        {0, "grabs 0 visible 1\n$"}, {1, "grabs 1 on 1 visible 0\n$"}, {2, "grabs 1 on 1 visible 0\n$"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        ProjectSettings.hidePointer = c.setting;
        EXPECT_EXIT(
            {
                StartEngine();
                if (g_grabRequests == 0) {
                    std::fprintf(stderr, "grabs 0 visible %d\n", EngineInput->pointerVisible);
                } else {
                    std::fprintf(stderr, "grabs %d on %d visible %d\n", g_grabRequests,
                                 g_lastGrab == SDL_GRAB_ON, EngineInput->pointerVisible);
                }
                _exit(0);
            },
            ::testing::ExitedWithCode(0), c.expected);
    }
}

TEST(CommandLineText, EachArgumentIsFollowedByABlankAndQuotedWhenItHoldsOne) {
    const struct {
        std::vector<const char*> arguments;
        const char* expected;
    } cases[] = {
        {{}, ""},
        {{"prog"}, "prog "},
        {{"prog", "a", "b c"}, "prog a \"b c\" "},
        {{"prog", "x y", ""}, "prog \"x y\"  "},
        {{"prog", "say\"hi\""}, "prog say\"hi\" "},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(JoinCommandLine(static_cast<int>(c.arguments.size()), c.arguments.data()).buf,
                     c.expected);
    }
}

}  // namespace
