// What the game unit gives the runtime: the build identity and the quit hook of the file channels.
#include "runtime/FileChannels.h"
#include "runtime/PlatformQuery.h"

RtString GetCompiledDate() { return RtString(__DATE__ "-" __TIME__); }

RtString GetHostId() { return RtString("7a3c91e5"); }

void GameQuitHook() {}
