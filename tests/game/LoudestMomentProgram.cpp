// The game's loudest moment on the platform's real sound output, played by the
// game's own routines over its generated sounds at the default volumes: the
// level music and the rotor, a shot in every frame (more often than the
// shortest fire delay of 10 frames lets a player fire, so that the shot's four
// channels all sound at once) and, every second, a hit on the helicopter (the
// hit sound and two explosions at once), for five seconds; then the program
// ends.
#include "game/GameEntry.h"
#include "game/GameGlobals.h"
#include "game/GameTables.h"
#include "game/Hud.h"
#include "game/ItemsAndExplosions.h"
#include "game/Screens.h"
#include "game/SoundHelpers.h"
#include "gfx2d/SoundCommands.h"
#include "runtime/Timer.h"

namespace {

constexpr int kFrames = 300;
constexpr int kFrameMilliseconds = 16;
constexpr int kShotSound = 4;
constexpr int kHitSound = 10;

}  // namespace

RtNumber GameMain() {
    DimGlobals();
    // Sounds loaded in the first moment after the start do not play under
    // Wine: load them again until a silent click plays.
    for (int tries = 0; tries < 50; ++tries) {
        LoadSounds();
        if (PlaySoundSlot(1, 0, 0) >= 0) break;
        SleepMilliseconds(100);
    }
    StartMusic(1);
    for (int frame = 0; frame < kFrames; ++frame) {
        PlayHeliSound();
        PlaySoundFx(kShotSound);
        if (frame % 60 == 30) {
            PlaySoundFx(kHitSound);
            AddExplosion(CharX, CharY);
            AddExplosion(CharX, CharY);
        }
        SleepMilliseconds(kFrameMilliseconds);
    }
    return 0;
}
