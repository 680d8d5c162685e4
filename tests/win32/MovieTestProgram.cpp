// A program on the real shell that plays movies and writes what their media window did.
//
// Command line (after the program path): the AVI file; "stalled.avi" in its
// folder is a movie whose frames last 100 s each. Before each play it writes
// the stage's name to "movie_stage.txt" in the temporary folder: "stalled"
// (the stalled movie, which must end by itself), "once" (played to its end),
// "held" (a key is held when it starts; it waits for "held_ready.txt" first),
// "loop" (looping, ended by a key) and "click" (looping, ended by a mouse
// button). The message hook, which the movie loop
// calls while it pumps, finds the movie window, records its size and
// destination once per stage in "movie_playing.txt", and counts how often its
// position went back to the start. After each stage "movie.txt" holds one
// "name value" a line for every stage so far.
#include <windows.h>

#include <vfw.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "game/GameEntry.h"
#include "gfx2d/MusicCommands.h"
#include "gfx2d/PresentFrame.h"
#include "runtime/CallableFunctions.h"
#include "runtime/ConsoleCommands.h"
#include "runtime/RuntimeError.h"
#include "runtime/Timer.h"
#include "tests/win32/support/TestProgram.h"
#include "win32/EngineGlobals.h"

namespace {

constexpr UINT_PTR kPumpTimer = 1;
constexpr UINT kPumpTimerMs = 20;

std::string report;
std::string stage;

struct MovieWatch {
    bool seen = false;
    RECT outer = {};  // the window with its border, in the main window's client coordinates
    RECT destination = {};
    LONG lastPosition = 0;
    LONG furthest = 0;
    int restarts = 0;
} watch;

void Note(const std::string& name, double value) {
    char line[160];
    std::snprintf(line, sizeof line, "%s_%s %.3f\n", stage.c_str(), name.c_str(), value);
    report += line;
}

RtNumber WatchMovie() {
    HWND movie = FindWindowExA(static_cast<HWND>(MainWindow), nullptr, MCIWND_WINDOW_CLASS, nullptr);
    if (movie == nullptr) return 0;
    if (!watch.seen) {
        watch.seen = true;
        GetWindowRect(movie, &watch.outer);
        MapWindowPoints(nullptr, static_cast<HWND>(MainWindow), reinterpret_cast<POINT*>(&watch.outer), 2);
        MCIWndGetDest(movie, &watch.destination);
        qvxtest::WriteTempFile("movie_playing.txt", stage);
    }
    const LONG position = MCIWndGetPosition(movie);
    if (position < watch.lastPosition) ++watch.restarts;
    if (position > watch.furthest) watch.furthest = position;
    watch.lastPosition = position;
    return 0;
}

std::string MovieFile() {
    const char* last = std::strrchr(CommandLine.buf, ' ');
    return last != nullptr ? last + 1 : "";
}

std::string StalledMovieFile() {
    const std::string movie = MovieFile();
    return movie.substr(0, movie.find_last_of('\\') + 1) + "stalled.avi";
}

void WaitForFile(const char* name) {
    for (;;) {
        if (FILE* file = std::fopen(qvxtest::TempFile(name).c_str(), "rb")) {
            std::fclose(file);
            return;
        }
        PresentFrame();
    }
}

void Play(const char* name, int loop, const std::string& movie = MovieFile()) {
    stage = name;
    watch = {};
    qvxtest::WriteTempFile("movie_stage.txt", stage);
    if (stage == "held") WaitForFile("held_ready.txt");
    const RtString file = movie.c_str();
    const double start = GetRawMilliseconds();
    const int result = loop != 0 ? LoopMovie(file) : PlayMovie(file);
    Note("result", result);
    Note("ms", GetRawMilliseconds() - start);
    Note("seen", watch.seen ? 1 : 0);
    Note("left", watch.outer.left);
    Note("top", watch.outer.top);
    Note("width", watch.outer.right - watch.outer.left);
    Note("height", watch.outer.bottom - watch.outer.top);
    Note("dest_left", watch.destination.left);
    Note("dest_top", watch.destination.top);
    Note("dest_right", watch.destination.right);
    Note("dest_bottom", watch.destination.bottom);
    Note("furthest", watch.furthest);
    Note("restarts", watch.restarts);
    const HWND left = FindWindowExA(static_cast<HWND>(MainWindow), nullptr, MCIWND_WINDOW_CLASS, nullptr);
    Note("closed", left == nullptr ? 1 : 0);
    qvxtest::WriteTempFile("movie.txt", report);
}

}  // namespace

extern const RtCallableFunction ProgramFunctionTable[] = {{WatchMovie, kMessageHookName}, {nullptr, nullptr}};

void SetProjectSettings() { qvxtest::SetTestScreen("QvxMovieTest", 0); }

RtNumber GameMain() {
    for (int frame = 0; frame < 10; ++frame) PresentFrame();
    SetTimer(static_cast<HWND>(MainWindow), kPumpTimer, kPumpTimerMs, nullptr);
    Play("stalled", 0, StalledMovieFile());
    Play("once", 0);
    Play("held", 0);
    Play("loop", 1);
    Play("click", 1);
    EndProgram();
}
