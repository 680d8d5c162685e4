// The awards screen: one composed frame, then a wait for a press.
#include "game/AwardsScreen.h"

#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "game/InputHelpers.h"
#include "game/SoundHelpers.h"
#include "gfx2d/DrawCommands.h"
#include "gfx2d/MusicCommands.h"
#include "gfx2d/PresentFrame.h"
#include "gfx2d/ScreenCommands.h"
#include "gfx2d/SpriteCommands.h"
#include "gfx2d/TextCommands.h"
#include "runtime/NumberConversion.h"
#include "runtime/Timer.h"

namespace {

// Settles the awards of a finished level and shows them. The tests on Kills, Shots, Deaths and
// TotalEnemies are made before anything is drawn; then the earned awards change Score and their
// counters, and the list is drawn from the new totals. The function also raises Level, so it must
// run just once per finished level. Music plays at half volume until the press that ends the
// screen.
constexpr int kLevelDoneSound = 3;
constexpr int kLevelCompleteSprite = 43;

// The seven award rows in the order of the list, with their icon, name, y and
// the score change of an award earned at this level.
struct AwardRow {
    // Refers to the global counter itself, so raising it through the row lasts beyond this screen.
    RtNumber& count;
    int icon;
    const char* name;
    RtNumber y;
    RtNumber bonus;
    const char* bonusText;
};

// The level's share of kills in percent, above the given mark; a level
// without enemies reaches no mark.
bool KillShareAbove(RtNumber mark) { return TotalEnemies > 0 && 100 * Kills / TotalEnemies > mark; }

}  // namespace

RtNumber AwardsScreen() {
    GameFrame f;
    RtNumber awXoff = 140, awYoff = 4, awX = 0, awY = 0, thisBonus = 0, alphaOff = RtNumber(-0.5), x = 100,
             y = 70, fOff = 10;
    f.Declare("awXoff", awXoff);
    f.Declare("awYoff", awYoff);
    f.Declare("awX", awX);
    f.Declare("awY", awY);
    f.Declare("thisBonus", thisBonus);
    f.Declare("alphaOff", alphaOff);
    f.Declare("x", x);
    f.Declare("y", y);
    f.Declare("fOff", fOff);
    AwardRow rows[] = {
        {AwardP, 10, "PowerUp Awards", 70, 0, ""},
        {AwardS, 11, "Sniper Awards", 95, 10000, "+10000"},
        {AwardE1, 12, "Gold Awards", 117, 10000, "+10000"},
        {AwardE2, 13, "Silver Awards", 139, 5000, "+5000"},
        {AwardE3, 14, "Bronze Awards", 161, 1000, "+1000"},
        {AwardI, 15, "Invulnerable Awards", 183, 5000, "+5000"},
        {AwardC, 16, "Running Awards", 205, -5000, "-5000"},
    };
    // Whether each of the awards S, E1, E2, E3, I and C is earned, in that order.
    const bool earned[] = {
        Kills >= Shots * RtNumber(0.5),
        KillShareAbove(85),
        KillShareAbove(75),
        KillShareAbove(50),
        Deaths == 0,
        Shots == 0,
    };

    f.Line(2601);
    SetMusicVolume(mVolume * RtNumber(0.5));
    f.Line(2602);
    DrawSpriteAt(2, 0, 0);
    f.Line(2603);
    // Meant for the rectangle alone; it is set back to 0 before the next sprite is drawn.
    SetBlendMode(RtNumber(-0.7));
    f.Line(2604);
    PlaySoundFx(kLevelDoneSound);
    f.Line(2605);
    FillRectangle(0, 0, 320, 240, 0);
    f.Line(2606);
    SetBlendMode(0);
    f.Line(2607);
    DrawSpriteAt(kLevelCompleteSprite, 100, 0);
    f.Line(2608);
    SelectFont(9);
    f.Line(2609);
    awX = 0;
    awXoff = 140;
    awY = 0;
    awYoff = 4;
    thisBonus = 0;
    // Starts at 1 because row 0, the PowerUp awards, is only listed here. Row n belongs to
    // earned[n - 1], so both arrays must keep the same order.
    for (int award = 1; award <= 6; ++award) {
        AwardRow& row = rows[award];
        f.Line(2610 + award);
        if (earned[award - 1]) {
            // The three kill marks are tested separately and add up: 9 kills of 10 enemies is 90
            // percent, which passes 85, 75 and 50 and brings 10000 + 5000 + 1000 = 16000 from
            // those rows.
            Score = Score + row.bonus;
            thisBonus = thisBonus + row.bonus;
            row.count = row.count + 1;
            awX = awXoff;
            awY = awYoff + row.y;
            PrintText(row.bonusText, awX, awY);
        }
    }
    f.Line(2617);
    alphaOff = RtNumber(-0.5);
    f.Line(2618);
    SelectFont(6);
    PrintText("Score:", 10, 50);
    f.Line(2619);
    SelectFont(5);
    // Already includes this level's bonuses, as the loop above has run.
    PrintNumber(Score, 96, 48);
    f.Line(2620);
    SelectFont(8);
    PrintText("+" + RtString(thisBonus), 120, 61);
    f.Line(2621);
    SelectFont(6);
    PrintText("Awards:", 10, 70);
    f.Line(2622);
    x = 100;
    fOff = 10;
    y = 70;
    for (const AwardRow& row : rows) {
        f.Line(2623);
        y = row.y;
        f.Line(2624);
        // Set anew for each row, so an award never earned is drawn in the alphaOff mode without
        // affecting the next row. It covers the row's icon, count and name.
        SetBlendMode(row.count > 0 ? RtNumber(0) : alphaOff);
        f.Line(2625);
        DrawSpriteStretched(row.icon, TruncateToInteger(x), TruncateToInteger(y), 15, 15);
        f.Line(2626);
        PrintNumber(row.count, x + 20, y);
        f.Line(2627);
        PrintText(row.name, x + 20, y + fOff);
    }
    f.Line(2629);
    PlaySoundFx(kLevelDoneSound);
    f.Line(2630);
    // Copies the finished frame before it is presented, replacing the picture sprite 2 held on
    // entry. Drawing it again after PresentFrame puts the same image into the following frame.
    GrabScreenToSprite(2, 0, 0, 320, 240);
    f.Line(2631);
    PresentFrame();
    f.Line(2632);
    DrawSpriteAt(2, 0, 0);
    f.Line(2633);
    Level = Level + 1;
    f.Line(2634);
    // Keeps the screen up for at least a second, however early a press comes.
    SleepMilliseconds(1000);
    f.Line(2635);
    WaitForPress();
    f.Line(2636);
    SetMusicVolume(mVolume);
    return 0;
}
