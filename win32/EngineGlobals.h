// The Windows shell's own engine globals.
#pragma once

#include <cstdint>

#include "runtime/RtString.h"

class Corvane3D;
class InputDevice;
class SoundDevice;
struct NetSession;
struct SoundSlot;

constexpr int kSoundSlotCount = 4096;

// The engine objects that InitEngine creates. The scene is never deleted.
extern Corvane3D* EngineScene;
extern NetSession* EngineSession;
extern InputDevice* EngineInput;
extern SoundDevice* EngineSound;
extern SoundSlot* EngineSoundSlots;

// The display's window (an HWND), recorded at start-up and after every
// screen-mode change; null after shutdown.
extern void* MainWindow;
// Copy of the window title; the pause caption is built from it.
extern RtString WindowCaption;
// 1: losing the focus pauses the program (outside debug mode).
extern std::uint8_t AutoPause;
// 1: Escape and key 129 end the program at the frame end.
extern std::uint8_t EscapeAllowed;
// Set when ShutdownEngine has called the program's quit function.
extern bool QuitCallbackDone;
// 1 while the program is paused because its window lost the focus.
extern std::uint8_t Paused;
// Set after a debugger stop; the frame end brings the window to the front.
extern std::int32_t DebuggerResumed;
// GetRawMilliseconds at the last frame end and at the one before it.
extern double LastFrameTime;
extern double PreviousFrameTime;
