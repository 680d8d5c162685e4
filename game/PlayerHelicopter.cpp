// The background, the player's helicopter and its aim cross.
#include "game/PlayerHelicopter.h"

#include "game/Bullets.h"
#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "gfx2d/ScreenCommands.h"
#include "gfx2d/SpriteCommands.h"
#include "runtime/NumberConversion.h"

namespace {

// Every row of the table back to its empty state.
template <typename Row>
void EmptyRows(RtArray<Row>& table) {
    // Assigning Row{} puts each field back to its default, and counting from 0 takes in row 0 as
    // well.
    for (RtInteger i = 0; i < table.DimensionSize(0); ++i) table.At(i) = Row{};
}

// The sprite turned by the angle and centred on (cx, cy); its size is left
// in width and height.
void DrawCentredRotated(RtNumber sprite, RtNumber cx, RtNumber cy, RtNumber angle, RtNumber& width,
                        RtNumber& height) {
    // The size must be known first, since half of it comes off the centre: a sprite 33 wide at cx
    // 160 starts at 160 - 16.5, truncated to 143.
    QuerySpriteSize(sprite, width, height);
    DrawSpriteRotated(TruncateToInteger(sprite), TruncateToInteger(cx - width * RtNumber(0.5)),
                      TruncateToInteger(cy - height * RtNumber(0.5)), angle);
}

}  // namespace

RtNumber DrawBackground(RtNumber bgtype) {
    GameFrame f;
    f.Declare("bgtype", bgtype);
    RtNumber i = 0, fRow = 0;
    f.Declare("i", i);
    f.Declare("f", fRow);
    for (i = 1; i <= 3; i = i + 1) {
        for (fRow = 1; fRow <= 3; fRow = fRow + 1) {
            // i of 1, 2 and 3 puts the tile columns at -320, 0 and 320 before CharX comes off.
            // With CharX at 160 they start at -480, -160 and 160, so the 320 wide screen stays
            // covered; the rows work the same way in steps of 240.
            const int x = TruncateToInteger(i * 320 - 640 - CharX);
            const int y = TruncateToInteger(fRow * 240 - 480 - CharY);
            f.Line(2203);
            if (bgtype == 1) DrawSpriteAt(33, x, y);
            f.Line(2204);
            if (bgtype == 2) DrawSpriteAt(34, x, y);
        }
    }
    return 0;
}

RtNumber DrawHeli() {
    GameFrame f;
    RtNumber midX = 0, midY = 0;
    f.Declare("midX", midX);
    f.Declare("midY", midY);
    f.Line(2211);
    spin = spin + 15;
    f.Line(2212);
    // 360 itself stays; the next step makes 375, which folds to 15.
    if (spin > 360) spin = spin - 360;
    f.Line(2213);
    if (spin < 0) spin = spin + 360;
    f.Line(2214);
    if (myRotation > 360) myRotation = myRotation - 360;
    f.Line(2215);
    if (myRotation < 0) myRotation = myRotation + 360;
    f.Line(2216);
    // The body goes first so that the rotor, turned about the same centre, lies over it.
    DrawCentredRotated(18, CharX, CharY, myRotation, midX, midY);
    f.Line(2218);
    DrawCentredRotated(19, CharX, CharY, spin, midX, midY);
    return 0;
}

RtNumber DrawTarget(RtNumber dtx, RtNumber dty) {
    GameFrame f;
    f.Declare("dtx", dtx);
    f.Declare("dty", dty);
    RtNumber w = 0, h = 0;
    f.Declare("w", w);
    f.Declare("h", h);
    f.Line(2231);
    slowspin = slowspin + 5;
    f.Line(2232);
    if (slowspin > 360) slowspin = slowspin - 360;
    f.Line(2233);
    // The mode holds for later draws too, hence the return to 0 after the cross.
    SetBlendMode(RtNumber(-0.5));
    f.Line(2234);
    DrawCentredRotated(myKelmar == 1 ? 8 : 9, dtx, dty, slowspin, w, h);
    f.Line(2236);
    SetBlendMode(0);
    return 0;
}

RtNumber ResetNewGame() {
    GameFrame f;
    f.Line(2241);
    Lives = 3;
    Score = 0;
    mySheild = 0;
    f.Line(2242);
    ResetBullets();
    f.Line(2243);
    // StoreScore copies Score and these counts into the high-score row, so a finished game must be
    // stored before this reset.
    AwardS = 0;
    AwardP = 0;
    AwardE1 = 0;
    AwardE2 = 0;
    AwardE3 = 0;
    AwardI = 0;
    AwardC = 0;
    f.Line(2244);
    ScoreMultiplyer = 1;
    WeaponPower = 1;
    WeaponDelay = 20;
    WeaponSpeed = 6;
    // Nothing of the last game's play may fly on into the new one.
    f.Line(2245);
    EmptyRows(ObjList);
    EmptyRows(Items);
    EmptyRows(Explosion);
    ObjPosition = 0;
    return 0;
}
