// A program on the real shell that plays music and movies and writes what the
// media window reports to "music.txt" in the temporary folder, one "name value"
// a line. Command line (after the program path): the MP3 file to play.
#include <windows.h>

#include <vfw.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "game/GameEntry.h"
#include "gfx2d/PresentFrame.h"
#include "gfx2d/ProjectSettings.h"
#include "runtime/ConsoleCommands.h"
#include "runtime/RuntimeError.h"
#include "runtime/Timer.h"
#include "win32/MusicPlayback.h"
#include "tests/win32/support/TestProgram.h"

namespace {

// Gathers the lines in memory; they reach the disk in one write at the end of GameMain, so a run
// that stops early leaves no partial results.
std::string report;

void Note(const std::string& name, double value) {
    char line[128];
    std::snprintf(line, sizeof line, "%s %.3f\n", name.c_str(), value);
    report += line;
}

HWND Music() { return static_cast<HWND>(MusicWindow); }

double Position() {
    // The window gives positions in its current time format, so milliseconds are set before the
    // position is read.
    SendMessageA(Music(), MCIWNDM_SETTIMEFORMATA, 0, reinterpret_cast<LPARAM>("ms"));
    return MCIWndGetPosition(Music());
}

// The program's windows that show on the desktop.
int VisibleWindows() {
    int count = 0;
    // The callback captures nothing, so the address of the count travels through the LPARAM;
    // returning TRUE keeps the enumeration going.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM visible) {
            if (IsWindowVisible(window)) ++*reinterpret_cast<int*>(visible);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// Waits by presenting frames instead of sleeping, so the engine's work at each frame end goes on.
// The last frame may overrun the time asked for.
void RunFrames(double ms) {
    const double until = GetRawMilliseconds() + ms;
    while (GetRawMilliseconds() < until) PresentFrame();
}

// The MP3 named by the command line's last word.
std::string Mp3File() {
    // Takes what follows the last space, so the path itself must contain none.
    const char* last = std::strrchr(CommandLine.buf, ' ');
    return last != nullptr ? last + 1 : "";
}

void NoteMissingAndBad(const std::string& prefix, const RtString& name, int loop) {
    // Clears the error code first, so that the one noted below cannot be left from an earlier
    // call.
    SetRuntimeError(0);
    PlayMusic(name, loop);
    Note(prefix + "_window", MusicWindow != nullptr ? 1 : 0);
    Note(prefix + "_active", IsMusicActive());
    Note(prefix + "_error", RtErrorState.errorCode);
}

}  // namespace

void SetProjectSettings() { qvxtest::SetTestScreen("Talvenor", 1); }

RtNumber GameMain() {
    const RtString mp3 = Mp3File().c_str();
    const std::string bad = qvxtest::TempFile("bad.mp3");
    qvxtest::WriteTempFile("bad.mp3", "not a sound at all");

    NoteMissingAndBad("missing", "no_such_music.mp3", 1);
    RunFrames(100);
    NoteMissingAndBad("bad", bad.c_str(), 0);
    RunFrames(700);
    Note("bad_later_active", IsMusicActive());
    Note("movie_missing", PlayMovie("no_such_movie.avi"));
    Note("movie_bad", PlayMovie(bad.c_str()));
    Note("movie_quote", LoopMovie("a\"b.avi"));

    PlayMusic(mp3, 1);
    // Read straight after the start, while nearly the whole length is still to run: close to 1500
    // for a 1500 ms tone.
    Note("loop_in", MusicLoopTime - GetRawMilliseconds());
    SendMessageA(Music(), MCIWNDM_SETTIMEFORMATA, 0, reinterpret_cast<LPARAM>("ms"));
    Note("length", MCIWndGetLength(Music()));
    Note("volume_start", MusicVolume);
    SetMusicVolume(0.5);
    Note("volume_half", MusicVolume);
    Note("visible_windows_playing", VisibleWindows());

    RunFrames(300);
    Note("position_early", Position());
    Note("active_playing", IsMusicActive());
    RunFrames(400);
    Note("position_later", Position());
    // A restart shows as a changed loop time. The wait has no time limit and relies on
    // PresentFrame to move that time, so it suits only looping music.
    const double loopAt = MusicLoopTime;
    while (MusicLoopTime == loopAt) PresentFrame();
    Note("loop_again_in", MusicLoopTime - GetRawMilliseconds());
    Note("position_after_loop", Position());
    Note("mode_after_loop", MCIWndGetMode(Music(), nullptr, 0) == MCI_MODE_PLAY ? 1 : 0);
    RunFrames(300);
    Note("position_after_loop_later", Position());

    StopMusicPlayback();
    Note("stopped_window", MusicWindow != nullptr ? 1 : 0);
    Note("stopped_active", IsMusicActive());
    Note("stopped_volume", MusicVolume);

    PlayMusic(mp3, 0);
    Note("once_volume", MusicVolume);
    Note("once_loop_time", MusicLoopTime);
    RunFrames(300);
    Note("once_active_playing", IsMusicActive());
    RunFrames(MCIWndGetLength(Music()) + 500);
    // The test expects 1 here and 0 for the activity below: music played once keeps its window
    // after it ends, unlike music that was stopped.
    Note("once_window_after_end", MusicWindow != nullptr ? 1 : 0);
    Note("once_active_after_end", IsMusicActive());

    qvxtest::WriteTempFile("music.txt", report);
    EndProgram();
}
