// The HUD's texts, icons and bars, the rotor sound and the pause screen.
#include "game/Hud.h"

#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "game/GameLog.h"
#include "game/InputHelpers.h"
#include "gfx2d/DrawCommands.h"
#include "gfx2d/PresentFrame.h"
#include "gfx2d/ScreenCommands.h"
#include "gfx2d/SoundCommands.h"
#include "gfx2d/SpriteCommands.h"
#include "gfx2d/TextCommands.h"
#include "runtime/NumberConversion.h"

namespace {

constexpr int kLivesSprite = 40;
constexpr int kMissileSprite = 41;
constexpr int kPausedSprite = 42;
constexpr int kRotorSound = 7;
constexpr RtNumber kRotorPan = RtNumber(0.7);

// 0x00BBGGRR from the three channels, each truncated to its low 8 bits.
int PackedColour(RtNumber red, RtNumber green, RtNumber blue) {
    // 255, 50, 50 gives 0x3232FF. The mask keeps a channel from spilling into its neighbour, but a
    // value above 255 wraps: 256 becomes 0.
    return (TruncateToInteger(red) & 0xFF) | (TruncateToInteger(green) & 0xFF) << 8 |
           (TruncateToInteger(blue) & 0xFF) << 16;
}

// A bar's label, opaque in font 9.
void PrintBarLabel(GameFrame& f, std::int32_t firstLine, const RtString& text, RtNumber y) {
    // Takes three debugger lines from firstLine on. Both bars end with this call, so they leave
    // the blend mode at 0 for whatever is drawn next.
    f.Line(firstLine);
    SetBlendMode(0);
    f.Line(firstLine + 1);
    SelectFont(9);
    f.Line(firstLine + 2);
    PrintText(text, 253, y);
}

}  // namespace

RtNumber DrawHud() {
    GameFrame f;
    RtString ScoreString_Str;
    RtNumber i = 0;
    f.Declare("ScoreString_Str", ScoreString_Str);
    f.Declare("i", i);
    f.Line(2501);
    ScoreString_Str = RtString(Score);
    f.Line(2502);
    // Zeros go in front until the text has nine characters: 1250 becomes 000001250. A longer score
    // is left whole.
    while (GetTextLength(ScoreString_Str) <= 8) {
        f.Line(2503);
        ScoreString_Str = "0" + ScoreString_Str;
    }
    f.Line(2505);
    // This mode covers all the texts and icons up to the reset at the end.
    SetBlendMode(RtNumber(-0.75));
    f.Line(2506);
    SelectFont(5);
    f.Line(2507);
    PrintText(ScoreString_Str, 0, 0);
    for (i = 1; i <= Lives; i = i + 1) {
        f.Line(2509);
        // Icons stand 32 pixels apart from the left edge: x 0, 32, 64 for three lives.
        DrawSpriteAt(kLivesSprite, TruncateToInteger(32 * i - 32), 20);
    }
    for (i = 1; i <= Missle; i = i + 1) {
        f.Line(2512);
        // The first missile is at x 112 and each further one 16 to the right.
        DrawSpriteRotated(kMissileSprite, TruncateToInteger(16 * i + 96), 30, 90);
    }
    f.Line(2514);
    SelectFont(7);
    f.Line(2515);
    PrintText("   Level: " + RtString(Level), 185, 0);
    f.Line(2516);
    SelectFont(8);
    f.Line(2517);
    PrintText("Multiply: " + RtString(ScoreMultiplyer), 210, 18);
    f.Line(2518);
    PrintText("  Weapon: " + RtString(WeaponPower), 210, 28);
    f.Line(2519);
    SetBlendMode(0);
    return 0;
}

RtNumber DrawRateBar(RtNumber WeaponDelayCounter) {
    GameFrame f;
    f.Declare("WeaponDelayCounter", WeaponDelayCounter);
    RtNumber FireRefresh = 0;
    f.Declare("FireRefresh", FireRefresh);
    f.Line(2531);
    SetBlendMode(RtNumber(-0.7));
    f.Line(2532);
    // With a WeaponDelay of 20 and a counter of 10 the bar is 70 * 10 / 20 = 35 pixels wide.
    // WeaponDelay must not be 0; PlayLevel brings it into 10 to 20 at the end of each pass.
    FireRefresh = 70 * WeaponDelayCounter / WeaponDelay;
    f.Line(2533);
    FillRectangle(247, 50, 320, 12, PackedColour(255, 50, 50));
    f.Line(2534);
    // The blue channel follows the delay, from 90 at a delay of 10 to 130 at 20.
    FillRectangle(248, 51, TruncateToInteger(FireRefresh), 10, PackedColour(255, 50, 4 * WeaponDelay + 50));
    PrintBarLabel(f, 2535, "Rate: " + RtString(WeaponDelay), 53);
    return 0;
}

RtNumber DrawPowerBar() {
    GameFrame f;
    RtNumber i = 0, c = 0;
    f.Declare("i", i);
    f.Declare("c", c);
    f.Line(2541);
    SetBlendMode(RtNumber(-0.7));
    for (i = 0; i <= WeaponPower - 1; i = i + 1) {
        f.Line(2543);
        FillRectangle(TruncateToInteger(247 + 14 * i), 64, 13, 13, PackedColour(155, 155, 0));
        f.Line(2544);
        // Red and green rise together by 20 a box: 175 for the first and 255, the channel's limit,
        // for the fifth. A sixth box would wrap to 19 and turn dark.
        c = 175 + 20 * i;
        f.Line(2545);
        FillRectangle(TruncateToInteger(248 + 14 * i), 65, 11, 11, PackedColour(c, c, 0));
    }
    PrintBarLabel(f, 2547, "Power " + RtString(WeaponPower), 67);
    return 0;
}

RtNumber PlayHeliSound() {
    GameFrame f;
    f.Line(2561);
    // HeliChan remembers the channel of the last start, so calling this every frame does not stack
    // rotor sounds.
    if (IsSoundChannelPlaying(TruncateToInteger(HeliChan)) == 0 && sType == 0) {
        f.Line(2562);
        // The volume is worked out when the sound starts. The rotor plays at sVolume divided by
        // 1.2, while the log shows sVolume itself.
        sVolume = sMaxVolume * Volume;
        f.Line(2563);
        HeliChan = PlaySoundSlot(kRotorSound, kRotorPan, sVolume / RtNumber(1.2));
        f.Line(2564);
        WriteLog("PlaySound Heli - 7, " + RtString(kRotorPan) + " " + sVolume);
    }
    return 0;
}

RtNumber PauseGame() {
    GameFrame f;
    f.Line(2571);
    // Slot 2 holds the copy PlayLevel takes before presenting each frame. It is drawn with the
    // blend mode still at 0 from the bars, and the translucent picture then goes over it.
    DrawSpriteAt(2, 0, 0);
    f.Line(2572);
    SetBlendMode(RtNumber(-0.7));
    f.Line(2573);
    DrawSpriteAt(kPausedSprite, 0, 0);
    f.Line(2574);
    SetBlendMode(0);
    f.Line(2575);
    PresentFrame();
    f.Line(2576);
    // The level loop stands still in this call, so neither timers nor enemies advance during a
    // pause.
    WaitForPress();
    return 0;
}
