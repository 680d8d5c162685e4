// Items that destroyed enemies leave behind, and explosions.
#include "game/ItemsAndExplosions.h"

#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "game/GameLog.h"
#include "game/SoundHelpers.h"
#include "gfx2d/SpriteCommands.h"
#include "runtime/MathCommands.h"
#include "runtime/NumberConversion.h"

namespace {

// Keeps dropped items and explosions in two tables, Items and Explosion, whose rows are reused. A
// row is free while its marker, kind for items and frame for explosions, is 0. DropItem and
// AddExplosion take a row through LastFreeRow and set the marker; UpdateItems and DrawExplosions
// then draw each taken row, age it by one step per call and clear the marker at the end of its
// life.
constexpr int kExplosionSprite = 44;
constexpr int kExplosionSound = 9;
constexpr RtNumber kExplosionCells = 17;
constexpr RtNumber kItemLife = 300;

// Every row is looked at; the last free one wins, else row 0. The counter is
// the caller's registered local.
template <typename Row, typename IsFree>
RtNumber LastFreeRow(GameFrame& f, std::int32_t line, RtArray<Row>& table, RtNumber& counter, IsFree isFree) {
    // With rows 2 and 5 free the result is 5. A result of 0 does not tell a free row 0 from a full
    // table.
    RtNumber chosen = 0;
    for (counter = 0; counter <= table.DimensionSize(0) - 1; counter = counter + 1) {
        f.Line(line);
        if (isFree(TableRow(table, counter))) chosen = counter;
    }
    return chosen;
}

}  // namespace

RtNumber DropItem(RtNumber x, RtNumber y, RtNumber item) {
    GameFrame f;
    f.Declare("x", x);
    f.Declare("y", y);
    f.Declare("item", item);
    RtNumber i = 0, thisItem = 0;
    f.Declare("i", i);
    f.Declare("thisItem", thisItem);
    f.Line(2401);
    thisItem = LastFreeRow(f, 2403, Items, i, [](const ItemRow& row) { return row.kind == 0; });
    ItemRow& row = TableRow(Items, thisItem);
    f.Line(2405);
    // The item should be 1 to 4, as the loop below fills the other fields for those kinds alone; 0
    // would leave the row free.
    row.kind = item;
    for (RtNumber kind = 1; kind <= 4; kind = kind + 1) {
        f.Line(2406 + TruncateToInteger(kind));
        if (item == kind) {
            // Kinds 1 to 4 use sprites 46 to 49.
            row.sprite = 45 + kind;
            row.x = x;
            row.y = y;
            row.life = kItemLife;
            row.angle = RandomInteger(360);
        }
    }
    return 0;
}

RtNumber UpdateItems() {
    GameFrame f;
    RtNumber i = 0;
    f.Declare("i", i);
    for (i = 0; i <= Items.DimensionSize(0) - 1; i = i + 1) {
        f.Line(2421);
        ItemRow& row = TableRow(Items, i);
        if (row.kind == 0) continue;
        f.Line(2422);
        DrawSpriteRotated(TruncateToInteger(row.sprite), TruncateToInteger(row.x), TruncateToInteger(row.y),
                          row.angle);
        f.Line(2423);
        row.angle = row.angle + 15;
        f.Line(2424);
        // Keeps the angle at 360 or below: 350 + 15 = 365 becomes 5, while exactly 360 stays.
        if (row.angle > 360) row.angle = row.angle - 360;
        f.Line(2425);
        row.life = row.life - 1;
        f.Line(2426);
        // The test is for exactly 0, so life has to start as a positive whole number. Drawing
        // comes first, so an item with life 300 is drawn 300 times before its row is freed.
        if (row.life == 0) {
            row.kind = 0;
            row.sprite = 0;
        }
    }
    return 0;
}

RtNumber AddExplosion(RtNumber x, RtNumber y) {
    GameFrame f;
    f.Declare("x", x);
    f.Declare("y", y);
    RtNumber g = 0, thisID = 0;
    f.Declare("g", g);
    f.Declare("thisID", thisID);
    f.Line(2441);
    thisID = LastFreeRow(f, 2443, Explosion, g, [](const ExplosionRow& row) { return row.frame == 0; });
    ExplosionRow& row = TableRow(Explosion, thisID);
    f.Line(2445);
    row.x = x;
    row.y = y;
    // Any value above 0 marks the row as taken; 1 starts at the first cell.
    row.frame = 1;
    f.Line(2446);
    PlaySoundFx(kExplosionSound);
    return 0;
}

RtNumber DrawExplosions() {
    GameFrame f;
    RtNumber i = 0, x = 0, y = 0, id = 0;
    f.Declare("i", i);
    f.Declare("x", x);
    f.Declare("y", y);
    f.Declare("id", id);
    f.Line(2461);
    WriteLog("Drawing explosions");
    for (i = 0; i <= Explosion.DimensionSize(0) - 1; i = i + 1) {
        f.Line(2463);
        ExplosionRow& row = TableRow(Explosion, i);
        if (!(row.frame > 0)) continue;
        f.Line(2464);
        // The image is placed 30 left of and 40 above the explosion's point: (100, 100) is drawn
        // at (70, 60).
        x = row.x - 30;
        y = row.y - 40;
        // Taken before the step below, so the last cell is still drawn: at frame 17, id stays 17
        // and cell 16 is shown while the row's frame goes to 18 and then 0.
        id = row.frame;
        f.Line(2465);
        row.frame = row.frame + 1;
        f.Line(2466);
        if (row.frame > kExplosionCells) row.frame = 0;
        f.Line(2467);
        DrawAnimFrame(kExplosionSprite, TruncateToInteger(id - 1), TruncateToInteger(x),
                      TruncateToInteger(y));
    }
    return 0;
}
