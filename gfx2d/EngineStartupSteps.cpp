// The engine start-up's steps that every platform takes alike.
#include <cmath>
#include <cstdint>

#include "gfx2d/EngineLifecycle.h"
#include "gfx2d/EngineObjects.h"
#include "gfx2d/InputDevice.h"
#include "gfx2d/OpenGLCorvane.h"
#include "gfx2d/ScreenCommands.h"
#include "gfx2d/SoundDevice.h"
#include "gfx2d/TextCommands.h"
#include "net/NetSession.h"
#include "runtime/IsaacRandom.h"
#include "runtime/RtPackResolver.h"
#include "runtime/Timer.h"
#include "scene3d/Corvane3D.h"

void CreateEngineObjects() {
    // Going through a 64-bit integer makes a large clock value wrap to its low 32 bits; converting
    // an out-of-range floating value straight to 32 bits would be undefined.
    SeedIsaac(static_cast<std::uint32_t>(static_cast<std::int64_t>(std::trunc(GetElapsedMilliseconds()))));
    EngineSession = CreateNetSession();
    // The scene receives the display pointer, so EngineDisplay must already be set.
    EngineScene = new Corvane3D(EngineDisplay);
    EngineInput = new InputDevice;
    EngineSound = new SoundDevice;
    EngineSoundSlots = new SoundSlot[kSoundSlotCount];
}

void CreatePackResolvers(const RtString& programPath) {
    MediaResolver = new RtPackResolver;
    GeneralResolver = new RtPackResolver;
    // Comes after both resolvers exist, since it gives them their archives.
    SetPackArchive(programPath, programPath);
}

// One clock reading goes into all three, so they start exactly equal.
void ResetFrameClock() { LastFrameTime = PreviousFrameTime = EngineStartTime = GetRawMilliseconds(); }

void ShowFirstFrame() {
    SetClearColour(0);
    // Reset just before the first frame end, so that start-up time does not count towards that
    // frame.
    ResetFrameClock();
    EngineDisplay->SwapAndLimitFrame(nullptr);
    EngineDisplay->SetViewport2D(0, 0, 0, 0);
    LoadFontImage(RtString(""), 0);
    LoadDefaultFont();
    SelectFont(0);
}
