// The runtime's command state and the static object whose construction and
// destruction run the runtime's set-up and exit.
#include "runtime/RuntimeGlobals.h"

#include "runtime/FileChannels.h"
#include "runtime/LibraryBinding.h"

// Defined before the set-up object of this unit: constructed before it and
// destroyed after it. The line-file cache is all zero before any code runs.
// Every program that uses INI files, line files or channels links this unit.
// The window title and the command line are empty texts from their own
// construction to their own destruction at exit.
RtIni CurrentIni;
constinit RtLineFile CurrentLineFile = {};
constinit RtFile FileChannels[kFileChannelCount];

namespace {

// The outside-library lists start empty in their own unit, which never
// destroys them; the exit releases them last.
void SetUp() {
    CurrentLineFile.fileName[0] = '\0';
    CurrentLineFile.Select(nullptr);
    for (RtFile& channel : FileChannels) channel.Close();
    CurrentIni.Empty();
    CurrentIni.sections.step = 128;
    CurrentIni.sections.firstCapacity = 512;
}

void Exit() {
    CurrentIni.WriteBackWhenChanged();
    CurrentIni.Empty();
    for (int channel = kFileChannelCount - 1; channel >= 0; --channel) FileChannels[channel].Close();
    CurrentLineFile.Select(nullptr);
    ReleaseOutsideLibraries();
}

struct RuntimeLifetime {
    RuntimeLifetime() { InitRuntimeGlobals(1); }
    ~RuntimeLifetime() { InitRuntimeGlobals(0); }
};

const RuntimeLifetime TheRuntimeLifetime;

}  // namespace

void InitRuntimeGlobals(int setUp) {
    if (setUp != 0) {
        SetUp();
    } else {
        Exit();
    }
}
