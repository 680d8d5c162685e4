// Sound effects, the master volume and the music tracks.
#include "game/SoundHelpers.h"

#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "game/GameLog.h"
#include "gfx2d/DrawCommands.h"
#include "gfx2d/InputCommands.h"
#include "gfx2d/MusicCommands.h"
#include "gfx2d/PresentFrame.h"
#include "gfx2d/ScreenCommands.h"
#include "gfx2d/SoundCommands.h"
#include "gfx2d/SpriteCommands.h"
#include "runtime/FilesAndDirectories.h"
#include "runtime/NumberConversion.h"
#include "runtime/Timer.h"

namespace {

constexpr int kPageUp = 201;
constexpr int kPageDown = 209;

// One step of the master volume in the direction given, while either volume
// key is held; the keys are tested in the order given.
void StepVolume(GameFrame& f, std::int32_t firstLine, RtNumber direction, int firstKey, int secondKey,
                const char* label) {
    RtNumber vSpeed = RtNumber(0.05);
    f.Declare("vSpeed", vSpeed);
    f.Line(firstLine);
    // Blocks the game until both keys are up. DrawVolumeBars sleeps 100 ms in each pass, which
    // paces the steps: going from 0 to 1 by 0.05 takes at least 2 seconds.
    while (IsKeyDown(firstKey) == 1 || IsKeyDown(secondKey) == 1) {
        f.Line(firstLine + 2);
        // The direction is the caller's, whichever of the two keys is held. At the limit only the
        // step is skipped; the bars, log and sound go on while a key is down.
        if (direction > 0 ? Volume < 1 : Volume > 0) Volume = Volume + direction * vSpeed;
        f.Line(firstLine + 4);
        // Both volumes are the setting's maximum scaled by the master: 0.8 * 0.5 gives 0.4.
        // Running music has to be told, while an effect gets sVolume when it is played.
        sVolume = sMaxVolume * Volume;
        f.Line(firstLine + 5);
        mVolume = mMaxVolume * Volume;
        f.Line(firstLine + 6);
        SetMusicVolume(mVolume);
        f.Line(firstLine + 7);
        WriteLog(label + RtString(Volume * 100) + " - Music " + (mVolume * 100) + "/" + (mMaxVolume * 100) +
                 " - SFX " + (sVolume * 100) + "/" + (100 * sMaxVolume));
        f.Line(firstLine + 8);
        DrawVolumeBars();
        f.Line(firstLine + 9);
        PlaySoundFx(1);
    }
}

}  // namespace

RtNumber DrawVolumeBars() {
    constexpr int kLitColour = 3342130;
    constexpr int kDarkColour = 3289650;
    GameFrame f;
    RtNumber vSpeed = RtNumber(0.05), numBars = 21, sizeBar = 10, gapBar = 5, offSet = 3, thisCol = 0, i = 0;
    f.Declare("vSpeed", vSpeed);
    f.Declare("numBars", numBars);
    f.Declare("sizeBar", sizeBar);
    f.Declare("gapBar", gapBar);
    f.Declare("offSet", offSet);
    f.Declare("thisCol", thisCol);
    f.Declare("i", i);
    f.Line(1561);
    SetBlendMode(0);
    f.Line(1562);
    // Sprite 2 is the backdrop, the slot into which ShowLoading grabs the screen, so the bars
    // appear over whatever was last kept there.
    DrawSpriteAt(2, 0, 0);
    for (i = 1; i <= numBars; i = i + 1) {
        f.Line(1564);
        SetBlendMode(RtNumber(-0.3));
        f.Line(1565);
        // Bar i lights once Volume reaches (i - 1) / 20: 0.5 lights 11 of the 21, and 0 still
        // lights the first.
        thisCol = Volume * 20 >= i - 1 ? kLitColour : kDarkColour;
        f.Line(1566);
        // Bars start 15 pixels apart: the first at x 3, the last at 3 + 15 * 20 = 303, ending at
        // 313 within the 320 wide screen.
        FillRectangle(TruncateToInteger(offSet + (sizeBar + gapBar) * (i - 1)), 225, TruncateToInteger(sizeBar),
                      TruncateToInteger(sizeBar), TruncateToInteger(thisCol));
    }
    f.Line(1568);
    SetBlendMode(0);
    f.Line(1569);
    PresentFrame();
    f.Line(1570);
    SleepMilliseconds(100);
    return 0;
}

RtNumber PlaySoundFx(RtNumber id) {
    GameFrame f;
    f.Declare("id", id);
    RtNumber stereo = 0;
    f.Declare("stereo", stereo);
    f.Line(1581);
    // Pans by the helicopter's place on the screen: CharX 0 gives -1, 160 gives 0 and 320 gives 1.
    stereo = CharX * 2 / 320 - 1;
    f.Line(1582);
    if (sType == 0) {
        f.Line(1583);
        sVolume = sMaxVolume * Volume;
        f.Line(1584);
        PlaySoundSlot(TruncateToInteger(id), stereo, sVolume);
        f.Line(1585);
        WriteLog("PlaySound " + RtString(id) + ", " + stereo + " " + sVolume);
    }
    f.Line(1587);
    WriteLog("Play sound " + RtString(id));
    return 0;
}

RtNumber VolumeDown() {
    GameFrame f;
    StepVolume(f, 1596, -1, kPageDown, kPageUp, "Volume down: ");
    return 0;
}

RtNumber VolumeUp() {
    GameFrame f;
    StepVolume(f, 1612, 1, kPageUp, kPageDown, "Volume up: ");
    return 0;
}

RtNumber StartMusic(RtNumber music) {
    // Tracks by situation, for music types 0 (advanced) and 1 (basic).
    static const char* const kTracks[4][2] = {
        {"aMusic-Some_Techno.mp3", "bMusic_Loop1.mp3"},
        {"aMusic-Raven.mp3", "bMusic_Loop1.mp3"},
        {"aMusic-Gaia.mp3", "bMusic_Boss.mp3"},
        {"aMusic-Some_Techno.mp3", "bMusic_Loop2.mp3"},
    };
    GameFrame f;
    f.Declare("music", music);
    RtString myMusic_Str;
    f.Declare("myMusic_Str", myMusic_Str);
    f.Line(1629);
    // Going to AppDir_Str first lets a relative MusicDir_Str resolve the same way wherever the
    // caller left the working directory.
    Null = SetWorkingDir(AppDir_Str);
    f.Line(1630);
    Null = SetWorkingDir(MusicDir_Str);
    f.Line(1631);
    mVolume = mMaxVolume * Volume;
    f.Line(1632);
    if (IsMusicActive() == 1) StopMusicPlayback();
    f.Line(1634);
    myMusic_Str = "";
    for (int situation = 0; situation < 4; ++situation) {
        for (int type = 0; type < 2; ++type) {
            f.Line(1636 + situation * 2 + type);
            // At most one pair matches. Music type 2, or a situation outside 0 to 3, leaves the
            // name empty, so the old track stops and no new one starts.
            if (music == situation && mType == type) myMusic_Str = kTracks[situation][type];
        }
    }
    f.Line(1645);
    if (!(myMusic_Str == "")) {
        f.Line(1646);
        // The track starts muted: the volume is 0 before PlayMusic, is set to 0 again once it has
        // been called, and rises to mVolume 5 ms later.
        SetMusicVolume(0);
        f.Line(1647);
        PlayMusic(myMusic_Str, 1);
        f.Line(1648);
        SetMusicVolume(0);
        f.Line(1649);
        SleepMilliseconds(5);
        f.Line(1650);
        SetMusicVolume(mVolume);
    }
    f.Line(1652);
    WriteLog("Starting music: " + myMusic_Str + " - Mode: " + mType);
    f.Line(1653);
    Null = SetWorkingDir(AppDir_Str);
    return 0;
}
