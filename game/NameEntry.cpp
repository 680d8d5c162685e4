// The name entry: a black panel over the last screen with the three
// positions, stepped through the blank and A to Z by Up and Down, confirmed
// one by one and stepped back with the back code.
#include "game/NameEntry.h"

#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "game/GameLog.h"
#include "game/InputHelpers.h"
#include "game/Screens.h"
#include "game/SoundHelpers.h"
#include "gfx2d/DrawCommands.h"
#include "gfx2d/PresentFrame.h"
#include "gfx2d/SpriteCommands.h"
#include "runtime/NumberConversion.h"
#include "runtime/StringCommands.h"

namespace {

// 0 is the blank, 1 to 26 the letters A to Z.
RtString LetterText(RtNumber Letter) {
    // Adding 64 gives the ASCII code: 1 becomes 65, A, and 26 becomes 90, Z.
    return Letter == 0 ? RtString(" ") : CharToString(TruncateToInteger(Letter + 64));
}

}  // namespace

// Each pass draws the panel, waits for one press and changes i, the position being edited, or
// Letter, the choice shown there. A single Letter serves all three positions, while the temp
// strings hold what has been chosen so far. The result leaves through UserName_Str; the return
// value is 0 in every case.
RtNumber EnterName() {
    GameFrame f;
    RtString Name_Str, temp1_Str, temp2_Str, temp3_Str;
    RtNumber BtnPress = 0, LoopFlag = 0, Letter = 1, i = 1;
    f.Declare("Name_Str", Name_Str);
    f.Declare("temp1_Str", temp1_Str);
    f.Declare("temp2_Str", temp2_Str);
    f.Declare("temp3_Str", temp3_Str);
    f.Declare("BtnPress", BtnPress);
    f.Declare("LoopFlag", LoopFlag);
    f.Declare("Letter", Letter);
    f.Declare("i", i);
    f.Line(2200);
    WriteLog("Prompting for Name");
    while (LoopFlag == 0) {
        f.Line(2203);
        DrawSpriteAt(2, 0, 0);
        f.Line(2204);
        // Sprite 2 already holds the panel of the previous pass, so the area from (100, 100) to
        // (220, 180) is blacked out before new text is printed.
        FillRectangle(100, 100, 120, 80, 0);
        f.Line(2206);
        // Wrapping comes before LetterText is called, so it gets 0 to 26: Up from Z gives 27 and
        // then the blank, Down from the blank gives -1 and then Z.
        if (Letter > 26) Letter = 0;
        f.Line(2207);
        if (Letter < 0) Letter = 26;
        f.Line(2209);
        // Positions after the current one are blanked, so stepping back erases them, while earlier
        // ones keep their confirmed letters. The first pass has i at 1 and so fills all three.
        if (i == 1) {
            temp1_Str = LetterText(Letter);
            temp2_Str = " ";
            temp3_Str = " ";
        }
        f.Line(2214);
        if (i == 2) {
            temp2_Str = LetterText(Letter);
            temp3_Str = " ";
        }
        f.Line(2218);
        if (i == 3) temp3_Str = LetterText(Letter);
        f.Line(2220);
        PrintString("Enter Name", 160, 100, 2);
        f.Line(2221);
        PrintString(temp1_Str, 140, 140, i == 1 ? 3 : 2);
        f.Line(2222);
        PrintString(temp2_Str, 160, 140, i == 2 ? 3 : 2);
        f.Line(2223);
        PrintString(temp3_Str, 180, 140, i == 3 ? 3 : 2);
        f.Line(2225);
        GrabScreenToSprite(2, 0, 0, 320, 240);
        f.Line(2226);
        PresentFrame();
        f.Line(2228);
        BtnPress = WaitForPress();
        f.Line(2230);
        if (BtnPress == 200) {
            Letter = Letter + 1;
            PlaySoundFx(1);
        }
        f.Line(2234);
        if (BtnPress == 208) {
            Letter = Letter - 1;
            PlaySoundFx(1);
        }
        f.Line(2238);
        if (BtnPress == 27 || BtnPress == 45) {
            i = i + 1;
            // Confirming the third position ends the loop without another pass, so the letters
            // last shown are the ones kept.
            if (i > 3) {
                LoopFlag = 1;
                i = 3;
            }
            Letter = 1;
            PlaySoundFx(2);
        }
        f.Line(2248);
        // Letter is not reset here: going back from a C at position 2 shows C at position 1. At
        // position 1 the step has no effect on i.
        if (BtnPress == 44) {
            i = i - 1;
            if (i < 1) i = 1;
            PlaySoundFx(2);
        }
        f.Line(2253);
        if (BtnPress == 201) VolumeUp();
        f.Line(2254);
        if (BtnPress == 209) VolumeDown();
    }
    f.Line(2257);
    // Blanks are kept, so the name has three characters whatever was chosen.
    Name_Str = temp1_Str + temp2_Str + temp3_Str;
    f.Line(2258);
    WriteLog("Name: " + Name_Str);
    f.Line(2259);
    PlaySoundFx(2);
    f.Line(2260);
    UserName_Str = Name_Str;
    return 0;
}
