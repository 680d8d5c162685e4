// The opening pictures, the loading line and centred text.
#include "game/Screens.h"

#include <cmath>

#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "game/GameLog.h"
#include "gfx2d/DrawCommands.h"
#include "gfx2d/PresentFrame.h"
#include "gfx2d/ScreenCommands.h"
#include "gfx2d/SpriteCommands.h"
#include "gfx2d/TextCommands.h"
#include "runtime/FilesAndDirectories.h"
#include "runtime/NumberConversion.h"
#include "runtime/Timer.h"

namespace {

// 50 in each of the three colour bytes: 50 * 65536 + 50 * 256 + 50.
constexpr int kGrey50 = 3289650;

}  // namespace

// Sprite 0 is overwritten here and LoadMenuPictures fills the same slot, so the menus' pictures
// must be loaded after the last logo. The call blocks through both fades and the hold.
RtNumber ShowLogo(RtString FileName_Str) {
    GameFrame f;
    f.Declare("FileName_Str", FileName_Str);
    RtNumber i = 0;
    f.Declare("i", i);
    f.Line(574);
    WriteLog("Showing Logo: " + FileName_Str);
    f.Line(575);
    Null = SetWorkingDir(GfxDir_Str);
    f.Line(576);
    LoadSpriteImage(FileName_Str, 0);
    f.Line(578);
    // i climbs in steps of 0.05, about 19 frames; the test comes after the step, so no frame is
    // drawn with i above 1.
    i = RtNumber(0.1);
    do {
        f.Line(580);
        SetBlendMode(0);
        f.Line(581);
        SetClearColour(0);
        f.Line(582);
        SetBlendMode(i);
        f.Line(583);
        DrawSpriteAt(0, 0, 0);
        f.Line(584);
        PresentFrame();
        f.Line(585);
        i = i + RtNumber(0.05);
        f.Line(586);
    } while (!(i > 1));
    f.Line(588);
    SleepMilliseconds(LogoDelay);
    f.Line(590);
    i = RtNumber(0.1);
    do {
        f.Line(592);
        SetBlendMode(0);
        f.Line(593);
        SetClearColour(0);
        f.Line(594);
        DrawSpriteAt(0, 0, 0);
        f.Line(595);
        // The picture is drawn whole in each frame, and the black rectangle over it grows denser
        // with i until it hides the picture.
        SetBlendMode(-i);
        f.Line(596);
        FillRectangle(0, 0, 320, 240, 0);
        f.Line(597);
        PresentFrame();
        f.Line(598);
        i = i + RtNumber(0.05);
        f.Line(599);
    } while (!(i > 1));
    f.Line(601);
    SetClearColour(0);
    f.Line(602);
    PresentFrame();
    f.Line(604);
    Null = SetWorkingDir(AppDir_Str);
    return 0;
}

RtNumber ShowLoading(RtString inStr_Str) {
    GameFrame f;
    f.Declare("inStr_Str", inStr_Str);
    f.Line(3788);
    GrabScreenToSprite(2, 0, 0, 320, 240);
    f.Line(3789);
    SetBlendMode(RtNumber(-0.5));
    f.Line(3790);
    FillRectangle(0, 223, 320, 17, kGrey50);
    f.Line(3791);
    SetBlendMode(0);
    f.Line(3792);
    SelectFont(2);
    f.Line(3793);
    PrintText("Loading: " + inStr_Str, 0, 225);
    f.Line(3794);
    PresentFrame();
    f.Line(3795);
    // The screen grabbed before the strip was drawn goes back into the next frame, so that a
    // following call does not grab this strip and its text.
    DrawSpriteAt(2, 0, 0);
    f.Line(3796);
    SleepMilliseconds(10);
    return 0;
}

RtNumber PrintString(RtString PrintString_Str, RtNumber px, RtNumber py, RtNumber pfont) {
    // Glyph advance and height of the game's fonts 1 to 5.
    static const struct {
        RtNumber font;
        RtNumber fx;
        RtNumber fy;
    } kFontSizes[] = {{1, 20, 25}, {2, 12, 17}, {3, 12, 17}, {4, 10, 18}, {5, 17, 22}};
    GameFrame f;
    f.Declare("PrintString_Str", PrintString_Str);
    f.Declare("px", px);
    f.Declare("py", py);
    f.Declare("pfont", pfont);
    RtNumber fx = 0;
    RtNumber fy = 0;
    RtNumber xOff = 0;
    f.Declare("fx", fx);
    f.Declare("fy", fy);
    f.Declare("xOff", xOff);
    f.Line(656);
    xOff = px;
    std::int32_t line = 658;
    for (const auto& size : kFontSizes) {
        f.Line(line);
        line += 5;
        // A font outside 1 to 5 matches no row and leaves fx at 0, so its text starts at px
        // instead of being centred.
        if (pfont == size.font) {
            fx = size.fx;
            fy = size.fy;
        }
    }
    f.Line(685);
    // Half the text's width, cut to whole pixels, comes off px: 7 glyphs of font 5 give 7 * 17 *
    // 0.5 = 59.5, so text centred on 160 starts at 101.
    xOff = xOff - std::trunc(RtNumber(PrintString_Str.length) * fx * RtNumber(0.5));
    f.Line(687);
    SelectFont(TruncateToInteger(pfont));
    f.Line(688);
    PrintText(PrintString_Str, xOff, py);
    return 0;
}
