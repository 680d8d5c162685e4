// The game's press codes: mouse buttons and keys by scan code, some keys
// reported under another key's code.
#include "game/InputHelpers.h"

#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "game/GameLog.h"
#include "game/SoundHelpers.h"
#include "gfx2d/DrawCommands.h"
#include "gfx2d/InputCommands.h"
#include "gfx2d/PresentFrame.h"
#include "gfx2d/WaitCommands.h"
#include "runtime/NumberConversion.h"

namespace {

// Turns the current state of mouse and keyboard into one numeric press code. GetButtonPress takes
// a single sample without waiting, and WaitForPress samples it repeatedly until a press has been
// followed by a release. CheckClickBounds reads the pointer afresh, so after a wait it tests where
// the pointer is at that moment, not where the button went down. With EnableMouse other than 1,
// neither mouse codes nor hits are produced.
constexpr int kYellow = 65535;

// Key tested and the code it gives; the last held key of the list decides.
const struct {
    RtNumber key;
    RtNumber code;
} kKeyChecks[] = {
    {200, 200}, {205, 205}, {208, 208}, {203, 203}, {15, 15}, {27, 27}, {201, 201}, {209, 209},
    {42, 42},   {54, 54},   {29, 29},   {58, 58},   {44, 44}, {45, 45}, {57, 27},   {29, 15},
    {13, 201},  {12, 209},  {16, 42},   {17, 54},   {30, 29}, {31, 58}, {44, 44},   {45, 45},
};

}  // namespace

RtNumber CheckClickBounds(RtNumber x1, RtNumber y1, RtNumber x2, RtNumber y2) {
    GameFrame f;
    f.Declare("x1", x1);
    f.Declare("y1", y1);
    f.Declare("x2", x2);
    f.Declare("y2", y2);
    RtNumber ret = 0;
    f.Declare("ret", ret);
    f.Line(1507);
    WriteLog("Checking mouse / object click boundaries");
    f.Line(1509);
    if (EnableMouse == 1) {
        RtNumber mx = 0, my = 0, mb_left = 0, mb_right = 0;
        f.Declare("mx", mx);
        f.Declare("my", my);
        f.Declare("mb_left", mb_left);
        f.Declare("mb_right", mb_right);
        f.Line(1514);
        ReadMouseState(mx, my, mb_left, mb_right);
        f.Line(1515);
        // The edges themselves miss: with x1 63 and x2 257, whole pointer positions 64 to 256 hit.
        ret = mx > x1 && x2 > mx && my > y1 && y2 > my ? 1 : 0;
        // The frame f outlives this block, so the block's locals are taken out of it before they
        // go out of scope.
        for (const RtNumber* local : {&mx, &my, &mb_left, &mb_right}) f.Forget(local);
    }
    f.Line(1540);
    if (ShowBoundaries == 1) {
        f.Line(1541);
        FillRectangle(TruncateToInteger(x1), TruncateToInteger(y1), TruncateToInteger(x2 - x1),
                      TruncateToInteger(y2 - y1), kYellow);
        f.Line(1542);
        PresentFrame();
    }
    f.Line(1545);
    return ret;
}

RtNumber GetButtonPress() {
    GameFrame f;
    RtNumber BtnPress = 0;
    f.Declare("BtnPress", BtnPress);
    f.Line(1389);
    if (EnableMouse == 1) {
        RtNumber mx = 0, my = 0, lClick = 0, rClick = 0;
        f.Declare("mx", mx);
        f.Declare("my", my);
        f.Declare("lClick", lClick);
        f.Declare("rClick", rClick);
        f.Line(1394);
        ReadMouseState(mx, my, lClick, rClick);
        f.Line(1395);
        if (lClick == 1) BtnPress = 1;
        f.Line(1396);
        // Tested after the left button, so 2 wins when both are down.
        if (rClick == 1) BtnPress = 2;
        for (const RtNumber* local : {&mx, &my, &lClick, &rClick}) f.Forget(local);
    }
    RtNumber val = 0, rval = 0;
    f.Declare("val", val);
    f.Declare("rval", rval);
    std::int32_t line = 1400;
    // There is no early exit, so a held key replaces a mouse code and the code of an earlier row:
    // keys 200 and 57 together give 27.
    for (const auto& check : kKeyChecks) {
        f.Line(line++);
        val = check.key;
        f.Line(line++);
        rval = check.code;
        f.Line(line++);
        if (IsKeyDown(static_cast<std::uint32_t>(TruncateToInteger(val))) == 1) BtnPress = rval;
    }
    f.Line(1494);
    return BtnPress;
}

RtNumber WaitForPress() {
    GameFrame f;
    // WaitFlag runs from 0 (no press yet) over 1 (pressed) to 2 (released). FirstLaunch stays 1
    // until a sample finds nothing held.
    RtNumber WaitFlag = 0, BtnPress = 0, RtnVal = 0, FirstLaunch = 1;
    f.Declare("WaitFlag", WaitFlag);
    f.Declare("BtnPress", BtnPress);
    f.Declare("RtnVal", RtnVal);
    f.Declare("FirstLaunch", FirstLaunch);
    f.Line(1330);
    WriteLog("Checking for a 'press'.");
    while (WaitFlag != 2) {
        f.Line(1337);
        BtnPress = GetButtonPress();
        f.Line(1339);
        // Stands before the FirstLaunch test, so the volume steps on each pass while the key is
        // held, even for a press held on entry.
        if (BtnPress == 201) VolumeUp();
        f.Line(1342);
        if (BtnPress == 209) VolumeDown();
        f.Line(1345);
        if (BtnPress == 0 && WaitFlag == 0) FirstLaunch = 0;
        f.Line(1348);
        if (FirstLaunch == 0) {
            f.Line(1349);
            // The first code is kept: adding 27 while 200 is held still returns 200, and the wait
            // ends once a sample gives 0.
            if (BtnPress > 0 && WaitFlag == 0) {
                WaitFlag = 1;
                RtnVal = BtnPress;
            }
            f.Line(1355);
            if (BtnPress == 0 && WaitFlag == 1) WaitFlag = 2;
        }
        if (WaitFlag != 2) IdleWhileWaiting();
    }
    f.Line(1373);
    WriteLog("Key Pressed:" + RtString(RtnVal));
    f.Line(1375);
    return RtnVal;
}
