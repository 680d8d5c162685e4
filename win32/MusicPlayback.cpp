// Music and movies through the system's media window (MCIWnd).
#include "win32/MusicPlayback.h"

#include <windows.h>

#include <vfw.h>

#include <cstring>

#include "gfx2d/OpenGLCorvane.h"
#include "runtime/CallableFunctions.h"
#include "runtime/RtPackResolver.h"
#include "runtime/Timer.h"
#include "win32/EngineGlobals.h"
#include "win32/InputDevice.h"
#include "win32/WindowHandles.h"

void* MusicWindow = nullptr;
double MusicLoopTime = 0;
double MusicVolume = -1.0;
RtString MusicFileName;

namespace {

constexpr LONG kShortestLoopMs = 500;
// A movie whose position has not moved for this long, while its window has
// not stopped, is not playing: some media layers open a file that they cannot
// play and then report neither its end nor a stop.
constexpr double kMovieStallMs = 10000;
constexpr int kFullVolume = 1000;
constexpr char kTimeFormatMs[] = "ms";

// Wine's media window shows itself whatever its style says, as a white line
// on the desktop, and its closing then waits for the window manager: there the
// music plays in a message-only window, which no display shows.
HWND MusicWindowParent() {
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    const bool wine = ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
    return wine ? HWND_MESSAGE : nullptr;
}

LRESULT SendMedia(HWND window, UINT message, LPARAM value) { return SendMessageA(window, message, 0, value); }

// The media file for a name, or false when it does not resolve. A name with a
// double quote is refused: the media window puts the name into quoted command text.
bool ResolveMediaFile(const char* name, char (&file)[kPackPathBytes]) {
    if (MediaResolver->Resolve(name, file, false) != 1) return false;
    return std::strchr(file, '"') == nullptr;
}

// The length in milliseconds, at least kShortestLoopMs.
LONG LoopLength(HWND window) {
    SendMedia(window, MCIWNDM_SETTIMEFORMATA, reinterpret_cast<LPARAM>(kTimeFormatMs));
    const LONG length = MCIWndGetLength(window);
    return length > kShortestLoopMs ? length : kShortestLoopMs;
}

// A key that gives a character or a mouse button held.
bool UserInputHeld() { return EngineInput->AnyKeyPressed() != 0 || EngineInput->AnyMouseButton() != 0; }

// The movie's rectangle in a client area: scaled to fit, centred; empty when
// the movie has no picture.
RECT MovieDestination(const RECT& source, const RECT& client) {
    const LONG movieWidth = source.right - source.left;
    const LONG movieHeight = source.bottom - source.top;
    RECT destination = {0, 0, 0, 0};
    if (movieWidth <= 0 || movieHeight <= 0) return destination;
    const double clientWidth = client.right - client.left;
    const double clientHeight = client.bottom - client.top;
    const double scaleX = clientWidth / movieWidth;
    const double scaleY = clientHeight / movieHeight;
    const double scale = scaleX < scaleY ? scaleX : scaleY;
    destination.right = static_cast<LONG>(scale * movieWidth);
    destination.bottom = static_cast<LONG>(scale * movieHeight);
    OffsetRect(&destination, (static_cast<LONG>(clientWidth) - destination.right) / 2,
               (static_cast<LONG>(clientHeight) - destination.bottom) / 2);
    return destination;
}

// Some media layers stop an ended file on its last frame, one before its
// end, or report its start again: a stopped window counts as ended.
bool HasStopped(HWND window) { return MCIWndGetMode(window, nullptr, 0) == MCI_MODE_STOP; }

// The movie's position; its end once the window has stopped, so that the
// movie loop cannot wait for ever.
LONG MoviePosition(HWND window, LONG end) { return HasStopped(window) ? end : MCIWndGetPosition(window); }

}  // namespace

RtNumber StopMusicPlayback() {
    HWND window = AsWindow(MusicWindow);
    MusicVolume = -1.0;
    MusicLoopTime = 0;
    MCIWndStop(window);
    SendMessageA(window, WM_CLOSE, 0, 0);
    MusicWindow = nullptr;
    return 0;
}

void PlayMusic(const RtString& name, int loop) {
    StopMusicPlayback();
    MusicFileName = name;
    char file[kPackPathBytes];
    if (!ResolveMediaFile(MusicFileName.buf, file)) return;
    const int pointerWasVisible = EngineInput->pointerVisible;
    EngineInput->ShowSystemPointer(0);
    HWND window = MCIWndCreateA(MusicWindowParent(), nullptr,
                                WS_POPUP | MCIWNDF_NOERRORDLG | MCIWNDF_NOMENU | MCIWNDF_NOPLAYBAR, file);
    MusicWindow = window;
    const LONG length = LoopLength(window);
    MusicLoopTime = loop != 0 ? GetRawMilliseconds() + length : 0;
    MCIWndSeek(window, MCIWND_START);
    MCIWndPlay(window);
    SetFocus(AsWindow(MainWindow));
    EngineInput->ShowSystemPointer(pointerWasVisible);
    if (MusicVolume != 1.0) {
        MusicVolume = 1.0;
        MCIWndSetVolume(window, kFullVolume);
    }
    Paused = 0;
    if (EngineInput->pointerVisible == 0) {
        EngineInput->ShowSystemPointer(1);
        EngineInput->ShowSystemPointer(0);
    }
}

void SetMusicVolume(RtNumber volume) {
    const double value = volume;
    if (value == MusicVolume) return;
    MusicVolume = value;
    if (MusicWindow != nullptr) MCIWndSetVolume(AsWindow(MusicWindow), MediaVolumeLevel(volume));
}

int IsMusicActive() {
    HWND window = AsWindow(MusicWindow);
    if (window == nullptr) return 0;
    if (MusicLoopTime > 0) return 1;
    if (HasStopped(window)) return 0;
    return MCIWndGetPosition(window) < MCIWndGetEnd(window) ? 1 : 0;
}

void RestartMusic() {
    HWND window = AsWindow(MusicWindow);
    MCIWndSeek(window, MCIWND_START);
    MCIWndPlay(window);
}

void CheckMusicLoop() {
    if (MusicLoopTime <= 0 || GetRawMilliseconds() < MusicLoopTime) return;
    HWND window = AsWindow(MusicWindow);
    const LONG length = LoopLength(window);
    MusicLoopTime = GetRawMilliseconds() + length;
    MCIWndPlay(window);
    MCIWndSeek(window, MCIWND_START);
    MCIWndPlay(window);
}

int PlayMovieFile(const RtString& name, int loop) {
    const RtString copy = name;
    char file[kPackPathBytes];
    if (!ResolveMediaFile(copy.buf, file)) return 3;
    HWND mainWindow = AsWindow(MainWindow);
    HWND window = MCIWndCreateA(mainWindow, nullptr,
                                WS_CHILD | WS_VISIBLE | MCIWNDF_NOERRORDLG | MCIWNDF_NOMENU |
                                    MCIWNDF_NOAUTOSIZEMOVIE | MCIWNDF_NOPLAYBAR | MCIWNDF_NOAUTOSIZEWINDOW,
                                file);
    if (window == nullptr) return 3;
    if (MCIWndGetDeviceID(window) == 0) {
        SendMessageA(window, WM_CLOSE, 0, 0);
        return 3;
    }
    const LONG start = MCIWndGetStart(window);
    const LONG end = start + MCIWndGetLength(window);
    RECT source = {};
    RECT client = {};
    MCIWndGetSource(window, &source);
    GetClientRect(mainWindow, &client);
    // The window covers the centred rectangle and the picture fills the window.
    const RECT placed = MovieDestination(source, client);
    RECT destination = {0, 0, placed.right - placed.left, placed.bottom - placed.top};
    MCIWndPutDest(window, &destination);
    SetWindowPos(window, nullptr, placed.left, placed.top, destination.right, destination.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    while (UserInputHeld()) {
    }
    if (MCIWndPlay(window) == 0) {
        const MessageHook hook = GetMessageHook();
        LONG moved = MCIWndGetPosition(window);
        double movedAt = GetRawMilliseconds();
        for (LONG position = 0; position < end;) {
            position = MoviePosition(window, end);
            if (position != moved) {
                moved = position;
                movedAt = GetRawMilliseconds();
            } else if (GetRawMilliseconds() - movedAt >= kMovieStallMs) {
                break;
            }
            if (UserInputHeld()) break;
            CheckMusicLoop();
            EngineDisplay->PumpMessages(hook);
            if (loop != 0 && position >= end) {
                MCIWndSeek(window, MCIWND_START);
                MCIWndPlay(window);
                position = -1;
            }
        }
    }
    MCIWndStop(window);
    SendMessageA(window, WM_CLOSE, 0, 0);
    return 0;
}
