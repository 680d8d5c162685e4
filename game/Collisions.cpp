// Pixel-exact collisions of shots, enemies, items and the helicopter.
#include "game/Collisions.h"

#include "game/EnemyMovement.h"
#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "game/ItemsAndExplosions.h"
#include "game/SoundHelpers.h"
#include "gfx2d/ScreenCommands.h"
#include "gfx2d/SpriteCommands.h"
#include "runtime/MathCommands.h"
#include "runtime/NumberConversion.h"

namespace {

constexpr int kHeliSprite = 18;
constexpr int kShieldSprite = 45;
constexpr RtNumber kHitSound = 10;
constexpr RtNumber kPickUpSound = 1;

// The enemy's image corner on the screen: its stored point is relative to the centre.
void EnemyCorner(GameFrame& f, std::int32_t line, const ObjListRow& enemy, RtNumber& strX, RtNumber& strY,
                 RtNumber& egfx, RtNumber& ex1, RtNumber& ey1) {
    // Enemy positions are offsets from the screen centre (160, 120), and the collision test needs
    // a top-left corner: X1 = 0 with an image 32 pixels wide gives 0 - 16 + 160 = 144. The results
    // go into the caller's declared locals.
    f.Line(line);
    QuerySpriteSize(enemy.GFX, strX, strY);
    f.Line(line + 1);
    egfx = enemy.GFX;
    ex1 = enemy.X1 - strX * RtNumber(0.5) + 160;
    ey1 = enemy.Y1 - strY * RtNumber(0.5) + 120;
}

// The helicopter's body, centred on (CharX, CharY), against a whole image.
RtNumber HeliTouches(GameFrame& f, std::int32_t line, RtNumber& btrX, RtNumber& btrY, RtNumber egfx,
                     RtNumber ex1, RtNumber ey1) {
    f.Line(line);
    QuerySpriteSize(kHeliSprite, btrX, btrY);
    // CharX and CharY are the helicopter's centre, so half the image size comes off each; the
    // other image's point is already its corner.
    f.Line(line + 1);
    return SpritesCollide(kHeliSprite, TruncateToInteger(CharX - btrX * RtNumber(0.5)),
                          TruncateToInteger(CharY - btrY * RtNumber(0.5)), TruncateToInteger(egfx),
                          TruncateToInteger(ex1), TruncateToInteger(ey1));
}

// The item drop of a kill: four separate ranges of one draw of 0 to 100.
void DropForKill(GameFrame& f, RtNumber& itemDrop, RtNumber ex1, RtNumber ey1) {
    // Both ends count and the ranges do not overlap, so a kill drops at most one item: a draw of
    // 12 gives kind 1, while 25 falls in a gap and gives none.
    static const struct {
        RtNumber low;
        RtNumber high;
        RtNumber kind;
    } kDrops[] = {{0, 5, 2}, {10, 20, 1}, {30, 45, 3}, {60, 75, 4}};
    f.Line(2818);
    itemDrop = RandomInteger(100);
    for (int n = 0; n < 4; ++n) {
        f.Line(2819 + n);
        if (itemDrop >= kDrops[n].low && itemDrop <= kDrops[n].high) DropItem(ex1, ey1, kDrops[n].kind);
    }
}

// The value rises by one while it is below its limit (or falls, for the fire delay).
void PickUp(GameFrame& f, ItemRow& item) {
    // The sound plays and the item is used up even when the value is already at its limit.
    f.Line(2863);
    PlaySoundFx(kPickUpSound);
    f.Line(2864);
    if (item.kind == 1 && Missle < 5) Missle = Missle + 1;
    f.Line(2865);
    if (item.kind == 2 && Lives < 3) Lives = Lives + 1;
    f.Line(2866);
    // From the starting 20, ten items bring the delay to its floor of 10.
    if (item.kind == 3 && WeaponDelay > 10) WeaponDelay = WeaponDelay - 1;
    f.Line(2867);
    if (item.kind == 4 && WeaponPower < 5) WeaponPower = WeaponPower + 1;
    f.Line(2868);
    // Kind 0 marks the row as empty; CheckCollisions would otherwise award the same item again on
    // its next call.
    item.kind = 0;
    item.sprite = 0;
}

}  // namespace

// mySheild steers all three passes. A hit sets it to mySheildCounter, 250 at the start, and each
// later call takes one off until 0. At 150 and above, shots and items are not tested; from 149 to
// 1 they are, with enemies still harmless; at 0 enemies can hit again.
RtNumber CheckCollisions() {
    GameFrame f;
    RtNumber i = 0, f_ = 0, checkX = 0, checkY = 0, bTile = 0, bID = 0, egfx = 0, ex1 = 0, ey1 = 0;
    RtNumber btrX = 0, btrY = 0, strX = 0, strY = 0, ThisCol = 0, itemDrop = 0;
    f.Declare("i", i);
    f.Declare("f", f_);
    f.Declare("checkX", checkX);
    f.Declare("checkY", checkY);
    f.Declare("bTile", bTile);
    f.Declare("bID", bID);
    f.Declare("egfx", egfx);
    f.Declare("ex1", ex1);
    f.Declare("ey1", ey1);
    f.Declare("btrX", btrX);
    f.Declare("btrY", btrY);
    f.Declare("strX", strX);
    f.Declare("strY", strY);
    f.Declare("ThisCol", ThisCol);
    f.Declare("itemDrop", itemDrop);

    f.Line(2801);
    if (mySheild < kShieldOutOfPlay) {
        for (i = 0; i <= Bullets.DimensionSize(0) - 1; i = i + 1) {
            f.Line(2802);
            BulletRow& bullet = TableRow(Bullets, i);
            if (!(bullet.life > 0)) continue;
            f.Line(2803);
            checkX = bullet.x;
            checkY = bullet.y;
            // Frames count from 1 in the row but cells from 0, as in the drawing in UpdateBullets.
            bTile = bullet.frame - 1;
            bID = bullet.sprite;
            // The loop goes on after a hit, so one shot can kill several enemies that it overlaps
            // in the same call.
            for (f_ = 0; f_ <= ObjList.DimensionSize(0) - 1; f_ = f_ + 1) {
                f.Line(2805);
                ObjListRow& enemy = TableRow(ObjList, f_);
                if (enemy.ID == 0) continue;
                EnemyCorner(f, 2806, enemy, strX, strY, egfx, ex1, ey1);
                f.Line(2808);
                ThisCol = AnimFramesCollide(TruncateToInteger(bID), TruncateToInteger(bTile),
                                            TruncateToInteger(checkX), TruncateToInteger(checkY),
                                            TruncateToInteger(egfx), 0, TruncateToInteger(ex1),
                                            TruncateToInteger(ey1));
                f.Line(2809);
                if (ThisCol != 1) continue;
                f.Line(2810);
                AddExplosion(ex1, ey1);
                f.Line(2811);
                // enemy refers to the row itself, so its Score must be read before ClearObj sets
                // the row to 0.
                Score = Score + ScoreMultiplyer * enemy.Score;
                f.Line(2812);
                bullet.life = 0;
                f.Line(2813);
                ClearObj(f_);
                f.Line(2814);
                // Keeps the count right until UpdateEnemies recounts it from the rows.
                LiveEnemies = LiveEnemies - 1;
                f.Line(2815);
                Kills = Kills + 1;
                DropForKill(f, itemDrop, ex1, ey1);
            }
        }
    }

    f.Line(2830);
    if (mySheild == 0) {
        for (i = 0; i <= ObjList.DimensionSize(0) - 1; i = i + 1) {
            f.Line(2831);
            const ObjListRow& enemy = TableRow(ObjList, i);
            if (enemy.ID == 0) continue;
            EnemyCorner(f, 2832, enemy, strX, strY, egfx, ex1, ey1);
            ThisCol = HeliTouches(f, 2834, btrX, btrY, egfx, ex1, ey1);
            f.Line(2836);
            if (ThisCol != 1) continue;
            f.Line(2837);
            Lives = Lives - 1;
            // The awards screen's Invulnerable award needs a level without one.
            Deaths = Deaths + 1;
            f.Line(2838);
            PlaySoundFx(kHitSound);
            f.Line(2839);
            AddExplosion(ex1, ey1);
            f.Line(2840);
            AddExplosion(CharX, CharY);
            f.Line(2841);
            // A lost life also takes the upgrades: power goes back to 1 and the delay to 20, their
            // starting values.
            ScoreMultiplyer = 1;
            WeaponPower = 1;
            WeaponDelay = 20;
            WeaponSpeed = 6;
            f.Line(2842);
            // The countdown starts with the next call, as the else branch is not entered in this
            // one. The item pass below already sees the new value and is skipped when that is 150
            // or more.
            mySheild = mySheildCounter;
            f.Line(2843);
            LiveEnemies = LiveEnemies - 1;
        }
    } else {
        f.Line(2845);
        // Counts first, then tests: 150 becomes 149 and the shield is drawn at once, and it is
        // drawn a last time at 0.
        mySheild = mySheild - 1;
        f.Line(2846);
        SetBlendMode(RtNumber(-0.5));
        f.Line(2847);
        if (mySheild < kShieldOutOfPlay)
            DrawSpriteAt(kShieldSprite, TruncateToInteger(CharX - 32), TruncateToInteger(CharY - 32));
        // Runs whether or not the shield was drawn, so the blend mode does not carry over to later
        // drawing.
        f.Line(2848);
        SetBlendMode(0);
    }

    f.Line(2849);
    if (mySheild < kShieldOutOfPlay) {
        for (i = 0; i <= Items.DimensionSize(0) - 1; i = i + 1) {
            f.Line(2850);
            ItemRow& item = TableRow(Items, i);
            if (item.kind == 0) continue;
            egfx = item.sprite;
            ex1 = item.x;
            ey1 = item.y;
            ThisCol = HeliTouches(f, 2860, btrX, btrY, egfx, ex1, ey1);
            f.Line(2862);
            if (ThisCol == 1) PickUp(f, item);
        }
    }
    return 0;
}
