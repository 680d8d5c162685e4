// What the game unit gives the runtime, as test programs give it: an empty
// quit hook and a fixed build identity that a test can tell from anything else.
#include "runtime/FileChannels.h"
#include "runtime/PlatformQuery.h"

void GameQuitHook() {}

RtString GetCompiledDate() { return RtString("Jan 02 2003-04:05:06"); }

RtString GetHostId() { return RtString("0a1b2c3d"); }
