// A recording stand-in for the 2D, input, sound and music commands, for the
// game's native tests: every call is written down as a text ("DrawSpriteAt 2 0
// 0"), and the keys and the pointer follow a script on a virtual clock that
// advances one tick per input read and 16 ticks per presented frame.
#pragma once

#include <string>
#include <vector>

namespace recorder {

// Forgets the calls, the script, the loaded sizes and the clock.
void Reset();
// Forgets only the calls recorded so far.
void ClearCalls();

// Key (scan code) held from tick downAt to tick upAt.
void HoldKey(int scanCode, long downAt, long upAt);
// Mouse button 1 or 2 held from downAt to upAt, with the pointer at (x, y) from downAt on.
void HoldButton(int button, int x, int y, long downAt, long upAt);
void SetPointer(int x, int y);
// Each play of the sound slot lasts this many ticks (0 until set: it has
// ended at once); a negative length makes every play of the slot fail.
void SetSoundLength(int slot, long ticks);
// The clock ends the test with a message once it passes the script's last
// event by this many ticks (a wait that would never end).
constexpr long kIdleLimit = 200000;

long Now();
const std::vector<std::string>& Calls();
// The calls whose text begins with prefix.
std::vector<std::string> CallsStartingWith(const std::string& prefix);
int PresentedFrames();
// The pauses that polling waits have made.
int Idles();
// The names of the files that a load did not find.
const std::vector<std::string>& FailedLoads();
// The sprite's size as the stand-in loaded it from its PNG.
void SpriteSize(int sprite, int& width, int& height);

}  // namespace recorder
