// Firing, flight and expiry of the player's shots.
#include "game/Bullets.h"

#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "game/GameLog.h"
#include "gfx2d/SpriteCommands.h"
#include "runtime/MathCommands.h"
#include "runtime/NumberConversion.h"

namespace {

// The look of a shot by weapon level 1 to 5: its animation sprite, cells in
// the cycle and half its cell's size, so the cell is centred on the start.
const struct {
    RtNumber sprite;
    RtNumber frames;
    RtNumber halfWidth;
    RtNumber halfHeight;
} kShotLooks[] = {
    {35, 3, 16, 6}, {36, 4, 12, 12}, {37, 4, 16, 16}, {38, 4, 24, 24}, {39, 3, 32, 32},
};

// Logs the text, then empties every row, or only those whose life is below 1.
void EmptyBulletRows(GameFrame& f, std::int32_t firstLine, RtNumber& i, const char* text, bool onlyDead) {
    f.Line(firstLine);
    WriteLog(text);
    // i is the local that the caller declared in its frame, passed by reference.
    for (i = 0; i <= MaxBullets - 1; i = i + 1) {
        f.Line(firstLine + 2);
        BulletRow& row = TableRow(Bullets, i);
        if (!onlyDead || row.life < 1) row = BulletRow{};
    }
}

}  // namespace

// Copies WeaponSpeed and WeaponPower into the row, so a later pick-up or lost life changes the
// next shots, not those in flight.
RtNumber FireBullet(RtNumber sx, RtNumber sy, RtNumber ex, RtNumber ey) {
    GameFrame f;
    f.Declare("sx", sx);
    f.Declare("sy", sy);
    f.Declare("ex", ex);
    f.Declare("ey", ey);
    RtNumber BullLife = 0, i = 0;
    f.Declare("BullLife", BullLife);
    f.Declare("i", i);
    f.Line(2301);
    WriteLog("Firing from X" + RtString(sx) + " Y" + sy + " - to X" + ex + " Y" + ey);
    f.Line(2302);
    Shots = Shots + 1;
    f.Line(2303);
    // Life counts frames, so a faster shot lives shorter and the range stays near 160 pixels:
    // speed 7 gives a life of about 22.86, which UpdateBullets spends in 22 steps, or 154 pixels.
    BullLife = 160 / WeaponSpeed;
    f.Line(2304);
    CurBullet = CurBullet + 1;
    f.Line(2305);
    // CurBullet runs from 1 to MaxBullets while rows count from 0: with ten rows, shot 11 wraps to
    // 1 and lands in row 0.
    if (CurBullet > MaxBullets) CurBullet = 1;
    f.Line(2306);
    i = CurBullet - 1;
    BulletRow& row = TableRow(Bullets, i);
    for (int power = 1; power <= 5; ++power) {
        f.Line(2307 + power);
        if (WeaponPower == power) {
            const auto& look = kShotLooks[power - 1];
            row.sprite = look.sprite;
            row.frame = 1;
            row.frames = look.frames;
            row.x = sx - look.halfWidth;
            row.y = sy - look.halfHeight;
        }
    }
    f.Line(2313);
    row.power = WeaponPower;
    f.Line(2314);
    // The half turn fits the heading to UpdateBullets, where 0 flies up, 90 left and 270 right.
    row.angle = Atan2Degrees(ex - sx, ey - sy) + 180;
    f.Line(2315);
    // A target on the start point gives no direction, so myRotation supplies the heading.
    if (ex - sx == 0 && ey - sy == 0) row.angle = myRotation;
    f.Line(2316);
    row.spare1 = 0;
    row.spare2 = 0;
    row.life = BullLife;
    row.speed = WeaponSpeed;
    f.Line(2317);
    WriteLog("... Added bullet to reference: " + RtString(i));
    return 0;
}

RtNumber UpdateBullets() {
    GameFrame f;
    RtNumber i = 0;
    f.Declare("i", i);
    for (i = 0; i <= MaxBullets - 1; i = i + 1) {
        f.Line(2322);
        BulletRow& row = TableRow(Bullets, i);
        // Skips empty rows and also shots whose life CheckCollisions set to 0 on a hit.
        if (!(row.life > 0)) continue;
        f.Line(2323);
        row.life = row.life - 1;
        f.Line(2324);
        // Screen y grows downward, hence the different offsets: heading 270 gives cos 360 = 1 and
        // sin 180 = 0, a step straight right.
        row.x = row.x + CosDegrees(row.angle + 90) * row.speed;
        f.Line(2325);
        row.y = row.y + SinDegrees(row.angle - 90) * row.speed;
        f.Line(2326);
        // Frames count from 1 and wrap through 0: with three frames, 3 becomes 0 and then 1. The
        // drawing subtracts one, as its cells count from 0.
        if (row.frame == row.frames) row.frame = 0;
        f.Line(2327);
        row.frame = row.frame + 1;
        f.Line(2328);
        DrawAnimFrameRotatedZoomed(TruncateToInteger(row.sprite), TruncateToInteger(row.frame - 1),
                                   TruncateToInteger(row.x), TruncateToInteger(row.y), row.angle + 90, 1);
        f.Line(2329);
        if (row.life < 1) row = BulletRow{};
    }
    return 0;
}

RtNumber ResetBullets() {
    GameFrame f;
    RtNumber i = 0;
    f.Declare("i", i);
    EmptyBulletRows(f, 2335, i, "Resetting all bullets...", false);
    return 0;
}

RtNumber ClearDeadBullets() {
    GameFrame f;
    RtNumber i = 0;
    f.Declare("i", i);
    EmptyBulletRows(f, 2342, i, "Clearing dead bullets... Use Sparingly", true);
    return 0;
}
