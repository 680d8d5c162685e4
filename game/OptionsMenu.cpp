// The options menu: seven rows over the menu background, moved through with
// the arrow keys or clicked, each activation acting at once on the settings.
#include "game/OptionsMenu.h"

#include <cmath>

#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "game/GameLog.h"
#include "game/InputHelpers.h"
#include "game/Screens.h"
#include "game/SoundHelpers.h"
#include "gfx2d/MusicCommands.h"
#include "gfx2d/PresentFrame.h"
#include "gfx2d/ScreenCommands.h"
#include "gfx2d/SoundCommands.h"
#include "gfx2d/SpriteCommands.h"
#include "gfx2d/TextCommands.h"

namespace {

// Lets the player change mouse, music and sound settings, with each change taking effect in the
// shared globals at once. A pass of OptionsMenu rebuilds the row texts from those globals, waits
// for a press, and then moves the highlight, steps a volume or activates a row. The on/off signs
// are more than text: they also decide which volume rows are dimmed, clickable or passed over by
// the arrow keys. Sign, StepDown, StepUp, CycleVolume and PercentText hold the rules for values
// and their display.
constexpr int kRowCount = 7;
// The y of each row's text; its box is 200 x 20 from x 60.
constexpr RtNumber kRowY[kRowCount] = {80, 100, 120, 140, 160, 180, 200};

// Gives an empty string for a value that is neither on nor off. Such a row is not dimmed or
// skipped by the arrows, as those test for "-", but its volume row cannot be clicked, as that
// needs "+".
RtString Sign(RtNumber value, RtNumber on1, RtNumber on2, RtNumber off) {
    if (value == on1 || value == on2) return "+";
    if (value == off) return "-";
    return "";
}

// A volume setting one step down (Left): by 0.1, not below 0.
void StepDown(RtNumber& setting, bool floorAtStep) {
    // Both forms end at 0: a setting of 0.05 is caught by the comparison in the first, and in the
    // second it becomes -0.05 and is then raised to 0.
    if (floorAtStep) {
        setting = setting > RtNumber(0.1) ? setting - RtNumber(0.1) : 0;
    } else {
        setting = setting - RtNumber(0.1);
        if (setting < 0) setting = 0;
    }
}

// A volume setting one step up (Right): by 0.1, at 0.9 or more exactly 1.
void StepUp(RtNumber& setting) { setting = setting < RtNumber(0.9) ? setting + RtNumber(0.1) : 1; }

// Activation of a volume row: from 1 or more to 0, else up by 0.1 to at most 1.
void CycleVolume(RtNumber& setting) {
    // Steps of 0.1 are not exact in binary floating point, so the top is found with >= and a
    // clamp, not by equality: 0.95 goes to 1.05 and is cut to 1, and the next activation gives 0.
    if (setting >= 1) {
        setting = 0;
    } else {
        setting = setting + RtNumber(0.1);
        if (setting > 1) setting = 1;
    }
}

// The fraction is cut off, not rounded: 0.695 shows as 69.
RtString PercentText(RtNumber setting) { return RtString(std::trunc(100 * setting)); }

}  // namespace

// PlayLoop doubles as the activation signal: a confirming press sets it to 0, and the action of
// rows 1 to 6 sets it back to 1. Row 7 has no action, so it stays 0 and the loop ends.
RtNumber OptionsMenu() {
    GameFrame f;
    RtNumber BtnPress = 0, LastPress = 0, PlayLoop = 0, Option = 0, yOff = 0, xOff = 0;
    RtString isMouse_Str, isMusic_Str, isSFX_Str;
    RtNumber chkMouse = 0;
    f.Declare("BtnPress", BtnPress);
    f.Declare("LastPress", LastPress);
    f.Declare("PlayLoop", PlayLoop);
    f.Declare("Option", Option);
    f.Declare("yOff", yOff);
    f.Declare("xOff", xOff);
    f.Declare("isMouse_Str", isMouse_Str);
    f.Declare("isMusic_Str", isMusic_Str);
    f.Declare("isSFX_Str", isSFX_Str);
    f.Declare("chkMouse", chkMouse);

    f.Line(1665);
    WriteLog("Options opened");
    f.Line(1666);
    BtnPress = 0;
    LastPress = 0;
    PlayLoop = 1;
    Option = 1;
    f.Line(1667);
    LoadMenuPictures();
    f.Line(1669);
    yOff = 3;
    xOff = 3;

    while (PlayLoop == 1) {
        // The frame.
        f.Line(1672);
        DrawSpriteAt(1, 0, 0);
        SetBlendMode(0);
        BtnPress = 0;
        f.Line(1673);
        SelectFont(4);
        PrintString("Options", 160, 50, 4);
        f.Line(1674);
        SetBlendMode(RtNumber(-0.5));
        for (RtNumber y : kRowY) {
            DrawSpriteAt(0, static_cast<int>(60 + xOff), static_cast<int>(y + yOff));
        }
        SetBlendMode(0);
        f.Line(1676);
        // Read again on each pass, so that a setting changed by the last press shows at once and
        // steers the next one.
        isMouse_Str = Sign(EnableMouse, 1, 1, 0);
        isMusic_Str = Sign(mType, 0, 1, 2);
        isSFX_Str = Sign(sType, 0, 0, 1);
        f.Line(1680);
        SelectFont(2);
        PrintText("* Requires a restart..", 0, 225);
        SetBlendMode(0);
        const RtString rowText[kRowCount] = {
            "[" + isMouse_Str + "] Mouse On",
            "[" + isMusic_Str + "] Music...",
            "[" + isSFX_Str + "] SFX.....",
            "[" + PercentText(mMaxVolume) + "] Music Vol",
            "[" + PercentText(sMaxVolume) + "] SFX Vol",
            "Save",
            "Return to Menu",
        };
        for (int row = 1; row <= kRowCount; ++row) {
            f.Line(1681 + row);
            // Dims the music volume while music is off. Row 5 sets the mode anew for sound and row
            // 6 returns it to 0, so no dimming carries over to the rows after it.
            if (row == 4) SetBlendMode(isMusic_Str == "-" ? RtNumber(-0.3) : RtNumber(0));
            if (row == 5) SetBlendMode(isSFX_Str == "-" ? RtNumber(-0.3) : RtNumber(0));
            if (row == 6) SetBlendMode(0);
            PrintString(rowText[row - 1], 160, kRowY[row - 1], Option == row ? 3 : 2);
        }
        f.Line(1690);
        GrabScreenToSprite(2, 0, 0, 320, 240);
        PresentFrame();

        // The press.
        f.Line(1692);
        while (BtnPress == 0 && PlayLoop == 1) BtnPress = WaitForPress();
        f.Line(1694);
        DrawSpriteAt(2, 0, 0);
        PresentFrame();
        PlaySoundFx(1);

        f.Line(1696);
        // Code 1 arises only while EnableMouse is 1, so the setting needs no test of its own here.
        if (BtnPress == 1) {
            for (int row = 1; row <= kRowCount; ++row) {
                // A volume row takes clicks only while its sign is "+".
                if ((row == 4 && !(isMusic_Str == "+")) || (row == 5 && !(isSFX_Str == "+"))) continue;
                const RtNumber y = kRowY[row - 1];
                // The boxes leave gaps between rows: row 1 is tested from y 83 to 97 and row 2
                // from 103 to 117, both from x 63 to 257.
                chkMouse = CheckClickBounds(60 + xOff, y + yOff, 260 - xOff, y + 20 - yOff);
                if (chkMouse == 1) {
                    Option = row;
                    BtnPress = 45;
                }
            }
        }
        f.Line(1705);
        if (BtnPress == 203) {
            if (Option == 4) {
                StepDown(mMaxVolume, false);
                // The volume in use is the row's setting times the overall Volume, so 0.8 at a
                // Volume of 0.5 gives 0.4. It has to be worked out again after each change to
                // either factor.
                mVolume = mMaxVolume * Volume;
                SetMusicVolume(mVolume);
            }
            if (Option == 5) {
                StepDown(sMaxVolume, true);
                // Unlike music, which is told its new volume at once, sound effects only have
                // sVolume updated here.
                sVolume = sMaxVolume * Volume;
            }
        }
        f.Line(1710);
        if (BtnPress == 205) {
            if (Option == 4) {
                StepUp(mMaxVolume);
                mVolume = mMaxVolume * Volume;
                SetMusicVolume(mVolume);
            }
            if (Option == 5) {
                StepUp(sMaxVolume);
                sVolume = sMaxVolume * Volume;
            }
        }
        f.Line(1714);
        if (BtnPress == 27 || BtnPress == 45) {
            PlaySoundFx(2);
            PlayLoop = 0;
        }
        f.Line(1716);
        if (BtnPress == 200) {
            Option = Option - 1;
            // Going up, row 5 is tested before row 4, so that with both off the highlight passes
            // 6, 5 and 4 and lands on 3. In the other order it would stop on row 4.
            if (Option == 5 && isSFX_Str == "-") Option = Option - 1;
            if (Option == 4 && isMusic_Str == "-") Option = Option - 1;
        }
        f.Line(1718);
        if (BtnPress == 208) {
            Option = Option + 1;
            // Going down, the tests run the other way round for the same reason: from row 3 with
            // both off, the highlight lands on 6.
            if (Option == 4 && isMusic_Str == "-") Option = Option + 1;
            if (Option == 5 && isSFX_Str == "-") Option = Option + 1;
        }
        f.Line(1720);
        // Limits the highlight after the skips; it does not wrap round.
        if (Option > 7) Option = 7;
        if (Option < 1) Option = 1;
        f.Line(1721);
        if (BtnPress == 201) VolumeUp();
        if (BtnPress == 209) VolumeDown();

        // The highlighted row's action.
        f.Line(1723);
        if (PlayLoop == 0) {
            if (Option == 1) {
                // Once this turns the mouse off, clicks give no code any more, so turning it on
                // again takes the keyboard.
                EnableMouse = EnableMouse == 1 ? 0 : 1;
                PlayLoop = 1;
            } else if (Option == 2) {
                // Only 0 switches the music off, to 2. Any other value, including 1, which also
                // shows as "+", becomes 0 and starts music.
                if (mType == 0) {
                    mType = 2;
                    StopMusicPlayback();
                } else {
                    mType = 0;
                    StartMusic(0);
                }
                PlayLoop = 1;
            } else if (Option == 3) {
                if (sType == 0) {
                    // Sounds already playing are stopped too, as the setting changes.
                    sType = 1;
                    StopAllSounds();
                } else {
                    sType = 0;
                }
                PlayLoop = 1;
            } else if (Option == 4) {
                // Activation only goes up and starts again from 0 after 1; Left and Right step
                // both ways and stop at the ends.
                CycleVolume(mMaxVolume);
                mVolume = mMaxVolume * Volume;
                SetMusicVolume(mVolume);
                PlayLoop = 1;
            } else if (Option == 5) {
                CycleVolume(sMaxVolume);
                sVolume = sMaxVolume * Volume;
                PlayLoop = 1;
            } else if (Option == 6) {
                // The other rows change the running settings without calling SaveSettings; in this
                // menu that happens here alone.
                SaveSettings();
                PlayLoop = 1;
            }
        }
        f.Line(1740);
        isMouse_Str = "";
        isMusic_Str = "";
        isSFX_Str = "";
    }
    return 0;
}
