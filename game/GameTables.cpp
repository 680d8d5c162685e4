// Dimensioning of the game's record tables at the start of the game.
#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "gfx2d/InputCommands.h"

RtNumber DimGlobals() {
    GameFrame f;
    f.Line(300);
    ShowSystemPointer(1);
    f.Line(301);
    HighScores.Dim(21, 0, 0, 0);
    f.Line(302);
    Bullets.Dim(10, 0, 0, 0);
    f.Line(303);
    LevelScript.Dim(25, 0, 0, 0);
    f.Line(304);
    ObjList.Dim(30, 0, 0, 0);
    f.Line(305);
    Explosion.Dim(10, 0, 0, 0);
    f.Line(306);
    Items.Dim(5, 0, 0, 0);
    return 0;
}
