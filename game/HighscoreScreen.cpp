// The high-score table: place, name, score and the seven award columns of
// each row on a translucent band, a column's icon and count dimmed while the
// count is 0. Rows 11 to 20 fall below the screen and are clipped.
#include "game/HighscoreScreen.h"

#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "game/GameLog.h"
#include "game/HighscoreFile.h"
#include "game/InputHelpers.h"
#include "game/Screens.h"
#include "game/SoundHelpers.h"
#include "gfx2d/DrawCommands.h"
#include "gfx2d/PresentFrame.h"
#include "gfx2d/ScreenCommands.h"
#include "gfx2d/SpriteCommands.h"
#include "gfx2d/TextCommands.h"
#include "runtime/FilesAndDirectories.h"
#include "runtime/NumberConversion.h"

// Draws from the table in memory and does not load the file, so the caller must have filled rows 1
// to 20 first.
RtNumber ShowHighscores() {
    GameFrame f;
    // The layout is a grid: fX and fY are the column and row pitch, offX and offY its origin, sX
    // and sY the icon size, and soX and soY the icon's shift inside its cell.
    RtNumber BtnPress = 0, fX = 10, fY = 20, sX = 7, sY = 7, soX = 1, soY = 5, offX = 14, offY = 18, i = 0;
    f.Declare("BtnPress", BtnPress);
    f.Declare("fX", fX);
    f.Declare("fY", fY);
    f.Declare("sX", sX);
    f.Declare("sY", sY);
    f.Declare("soX", soX);
    f.Declare("soY", soY);
    f.Declare("offX", offX);
    f.Declare("offY", offY);
    f.Declare("i", i);
    f.Line(2300);
    BtnPress = 0;
    f.Line(2302);
    Null = SetWorkingDir(BackgroundDir_Str);
    f.Line(2303);
    LoadSpriteImage("Highscore.png", 3);
    f.Line(2304);
    Null = SetWorkingDir(AppDir_Str);
    f.Line(2306);
    DrawSpriteAt(3, 0, 0);
    f.Line(2307);
    PrintString("Highscores", 160, 5, 1);
    f.Line(2308);
    SelectFont(6);
    for (i = 1; i <= 20; i = i + 1) {
        const HighScoreRow& row = TableRow(HighScores, i);
        // Place 1 lands at y 38, place 10 at 218 and place 11 at 238.
        const RtNumber y = offY + fY * i;
        f.Line(2310);
        SetBlendMode(RtNumber(-0.5));
        f.Line(2311);
        // The band starts at x 12 and is 292 wide. It is 16 high in a pitch of 20, which leaves a
        // gap of 4 between rows.
        FillRectangle(TruncateToInteger(offX - 2), TruncateToInteger(y + 1), TruncateToInteger(fX * 29 + 2),
                      TruncateToInteger(fY - 4), 0);
        f.Line(2312);
        SetBlendMode(0);
        f.Line(2313);
        PrintNumber(i, offX, y);
        f.Line(2314);
        PrintText(row.name, offX + 2 * fX, y);
        f.Line(2315);
        PrintNumber(row.score, offX + 6 * fX, y);
        for (RtInteger k = 0; k < 7; ++k) {
            // Sprites 10 to 16 follow the order of kHighScoreAwardFields, so the two must be
            // changed together.
            const RtNumber count = row.*kHighScoreAwardFields[k];
            f.Line(2316 + 3 * k);
            SetBlendMode(count > 0 ? RtNumber(0) : RtNumber(-0.5));
            f.Line(2317 + 3 * k);
            // Each award takes two grid columns: for k = 0 the icon is at x 165 and the count at
            // 174, for k = 6 they are at 285 and 294.
            DrawSpriteStretched(10 + k, TruncateToInteger(offX + soX + fX * (15 + 2 * k)),
                                TruncateToInteger(y + soY), TruncateToInteger(sX), TruncateToInteger(sY));
            f.Line(2318 + 3 * k);
            PrintNumber(count, offX + fX * (16 + 2 * k), y);
        }
        f.Line(2340);
        // Without this the mode of the last award would stay in force after the table is drawn.
        SetBlendMode(0);
    }
    f.Line(2342);
    PresentFrame();
    f.Line(2344);
    BtnPress = WaitForPress();
    f.Line(2345);
    if (BtnPress == 201) VolumeUp();
    f.Line(2346);
    if (BtnPress == 209) VolumeDown();
    f.Line(2348);
    WriteLog("Showing high score");
    return 0;
}
