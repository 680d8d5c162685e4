// A program on the real shell that draws one frame of play with its HUD, then
// the pause and the awards screens, each waiting for a real key press.
//
// Over the game's own assets (the working directory holds their folders) it
// saves "play_hud.png", "play_pause.png" and "play_awards.png" in the temporary folder, each
// read from the back buffer just before its frame is shown, and writes the
// steps to "play_log.txt" for play_screens_test.sh.
#include <dsound.h>
#include <windows.h>

#include <string>

#include "game/AwardsScreen.h"
#include "game/Bullets.h"
#include "game/GameEntry.h"
#include "game/GameGlobals.h"
#include "game/Hud.h"
#include "game/ItemsAndExplosions.h"
#include "game/PlayerHelicopter.h"
#include "game/Screens.h"
#include "gfx2d/EngineObjects.h"
#include "gfx2d/PresentFrame.h"
#include "gfx2d/SoundCommands.h"
#include "gfx2d/SpriteCommands.h"
#include "runtime/CallableFunctions.h"
#include "runtime/NumberConversion.h"
#include "tests/win32/support/TestProgram.h"
#include "win32/SoundDevice.h"
#include "win32/shell/ShellCommands.h"

namespace {

// The image that the next frame end saves, or empty.
std::string PendingCapture;

void Log(const std::string& line) { qvxtest::WriteTempFile("play_log.txt", line + "\n", "ab"); }

// Runs in the frame end's message pump, before the swap.
RtNumber CaptureFrame() {
    if (!PendingCapture.empty()) {
        SaveScreenImage(RtString(qvxtest::TempFile(PendingCapture.c_str()).c_str()));
        PendingCapture.clear();
    }
    return 0;
}

// The next frame end saves its frame as the file.
void CaptureNextFrame(const char* file) {
    PendingCapture = file;
    PostMessageA(GetMainWindowHandle(), WM_NULL, 0, 0);
}

void DrawPlayFrame() {
    DrawBackground(1);
    DrawHeli();
    DrawTarget(mTarX, mTarY);
    UpdateBullets();
    DrawExplosions();
    UpdateItems();
    PlayHeliSound();
    DrawHud();
    DrawRateBar(10);
    DrawPowerBar();
}

// Why the rotor sound took no channel: its slot's channel count and the
// DirectSound status of its first buffer (1 playing, 2 lost), or no buffer.
std::string RotorSlotState() {
    const SoundSlot& rotor = EngineSoundSlots[7];
    const std::string channels = " (rotor slot channels " + std::to_string(rotor.channelCount);
    DWORD status = 0;
    if (rotor.buffers[0] == nullptr || FAILED(rotor.buffers[0]->GetStatus(&status)))
        return channels + ", no buffer)";
    return channels + ", buffer status " + std::to_string(status) + ")";
}

}  // namespace

extern const RtCallableFunction ProgramFunctionTable[] = {{CaptureFrame, "QVX_WIN32_MSG"},
                                                          {nullptr, nullptr}};

void SetProjectSettings() { qvxtest::SetTestScreen("Talvenor", 0); }

RtNumber GameMain() {
    DimGlobals();
    // The game's log in the working folder: the test script sees there when
    // the pause and the awards screens wait for their press.
    LogFile_Str = "game_log.txt";
    Logging = 1;
    LoadFonts();
    LoadSprites();
    // Sounds loaded in the first moment after the start do not play under
    // Wine: load them again until a silent click plays.
    for (int tries = 0; tries < 50; ++tries) {
        LoadSounds();
        if (PlaySoundSlot(1, 0, 0) >= 0) break;
        Sleep(100);
    }
    ResetNewGame();
    CharX = 150;
    CharY = 130;
    myRotation = 30;
    mTarX = 220;
    mTarY = 60;
    myKelmar = 1;
    Score = 1234;
    Level = 2;
    WeaponPower = 3;
    FireBullet(CharX, CharY, mTarX, mTarY);
    AddExplosion(60, 150);
    DropItem(240, 180, 2);

    DrawPlayFrame();
    CaptureNextFrame("play_hud.png");
    GrabScreenToSprite(2, 0, 0, 320, 240);
    PresentFrame();
    // The channel that the frame's rotor sound took. Whether it still plays
    // depends on how long the frame took: under Wine its status ends once the
    // mixer has taken the whole sound, which a loaded machine's frame with a
    // saved picture can outlast; the restarts below show that it plays.
    Log("rotor channel " + std::string(RtString(HeliChan).buf) + (HeliChan < 0 ? RotorSlotState() : ""));

    // The rotor sound, shorter than these five seconds of play, starts again
    // after each end.
    int starts = 0;
    for (int frame = 0; frame < 300; ++frame) {
        const bool wasPlaying = IsSoundChannelPlaying(TruncateToInteger(HeliChan)) == 1;
        DrawPlayFrame();
        if (!wasPlaying && IsSoundChannelPlaying(TruncateToInteger(HeliChan)) == 1) ++starts;
        GrabScreenToSprite(2, 0, 0, 320, 240);
        PresentFrame();
    }
    Log("rotor restarts " + std::to_string(starts));

    Log("pausing");
    CaptureNextFrame("play_pause.png");
    PauseGame();
    Log("pause ended");

    Shots = Kills = TotalEnemies = Deaths = 0;
    Log("awards");
    CaptureNextFrame("play_awards.png");
    AwardsScreen();
    Log("awards ended score " + std::string(RtString(Score).buf) + " level " + RtString(Level).buf);
    EndProgram();
}
