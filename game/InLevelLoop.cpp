// The in-level loop: aim, draw the scene, show it, then move and act on the input.
#include "game/InLevelLoop.h"

#include <initializer_list>

#include "game/AngleFunctions.h"
#include "game/Bullets.h"
#include "game/Collisions.h"
#include "game/EnemyMovement.h"
#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "game/Hud.h"
#include "game/ItemsAndExplosions.h"
#include "game/LevelScriptRunner.h"
#include "game/PlayerHelicopter.h"
#include "game/SoundHelpers.h"
#include "gfx2d/InputCommands.h"
#include "gfx2d/PresentFrame.h"
#include "gfx2d/SpriteCommands.h"
#include "runtime/MathCommands.h"
#include "runtime/NumberConversion.h"

namespace {

constexpr RtNumber kShotSound = 4;

// Scan codes of the keys of play.
enum : std::uint32_t {
    // The digit keys have consecutive codes, 2 to 6 for 1 to 5, and the weapon choice in PlayLevel
    // counts on that.
    kKey1 = 2,
    kKeyTab = 15,
    kKeyQ = 16,
    kKeyW = 17,
    kKeyLeftCtrl = 29,
    kKeyD = 32,
    kKeyX = 45,
    kKeySpace = 57,
    kKeyUp = 200,
    kKeyPageUp = 201,
    kKeyLeft = 203,
    kKeyRight = 205,
    kKeyDown = 208,
    kKeyPageDown = 209,
};

bool Held(std::uint32_t scanCode) { return IsKeyDown(scanCode) == 1; }

// Reads every one of the keys, in order, and tells whether any is held.
bool AnyHeld(std::initializer_list<std::uint32_t> scanCodes) {
    bool any = false;
    // Held stands on the left of the || so that it is called even after a key was found down; the
    // other way round the remaining keys would be skipped.
    for (const std::uint32_t scanCode : scanCodes) any = Held(scanCode) || any;
    return any;
}

// One axis of the move: a target within one step of the helicopter is reached
// and held there; otherwise the helicopter steps on along its heading.
void MoveAxis(RtNumber& position, RtNumber& target, RtNumber step) {
    // The position is not moved onto the target; the target is pulled back to the position. With
    // mySpeed 3 and position 100, a target of 102 becomes 100, while 103 is not strictly within a
    // step and the helicopter moves on.
    if (-mySpeed < target - position && target - position < mySpeed) {
        target = position;
    } else {
        position = position + step;
    }
}

// A held fire input: one shot toward (ex, ey) once the counter has reached
// the delay, which starts the count again.
void FireWhenReady(GameFrame& f, std::int32_t line, RtNumber& WeaponDelayCounter, RtNumber ex, RtNumber ey) {
    f.Line(line);
    // Set even while the weapon is still counting. PlayLevel clears it before reading the fire
    // inputs, so it stays set through the next frame's drawing.
    myKelmar = 1;
    f.Line(line + 1);
    // Equality is enough because PlayLevel adds 1 and caps the counter just before. If the delay
    // drops from 20 to 19 with the counter at 20, the next pass caps it to 19 and the shot can go.
    if (WeaponDelayCounter == WeaponDelay) {
        f.Line(line + 2);
        FireBullet(CharX, CharY, ex, ey);
        f.Line(line + 3);
        PlaySoundFx(kShotSound);
        f.Line(line + 4);
        WeaponDelayCounter = 0;
    }
}

// Keeps the helicopter and its target on one coordinate of the screen.
void ClampAxis(RtNumber& position, RtNumber& target, RtNumber limit) {
    // The target moves with the position, so it does not stay beyond the edge the helicopter was
    // stopped at.
    if (position < 0) {
        position = 0;
        target = 0;
    }
    if (position > limit) {
        position = limit;
        target = limit;
    }
}

}  // namespace

// Each pass aims, draws, presents and then applies movement and input, so what a key changes shows
// in the next frame. Both exits return 0; a caller tells a lost game from a finished level by
// Lives.
RtNumber PlayLevel() {
    GameFrame f;
    RtNumber WeaponDelayCounter = 0, MapTimer = 0, mx = 0, my = 0, mbright = 0, mbleft = 0;
    RtNumber speedX = 0, speedY = 0, mDistMax = 0, mDistMin = 0;
    f.Declare("WeaponDelayCounter", WeaponDelayCounter);
    f.Declare("MapTimer", MapTimer);
    f.Declare("mx", mx);
    f.Declare("my", my);
    f.Declare("mbright", mbright);
    f.Declare("mbleft", mbleft);
    f.Declare("speedX", speedX);
    f.Declare("speedY", speedY);
    f.Declare("mDistMax", mDistMax);
    f.Declare("mDistMin", mDistMin);
    f.Line(2101);
    // Taken once, so a change of mySpeed during the level does not alter this distance.
    mDistMax = 20 * mySpeed;
    mDistMin = 0;

    f.Line(2103);
    // The level lasts while enemies live or script rows remain: with 25 rows the script keeps it
    // going while ScriptPosition is below 23.
    while (LiveEnemies > 0 || LevelScript.DimensionSize(0) - 2 > ScriptPosition) {
        f.Line(2104);
        // From kShieldOutOfPlay upward the helicopter is not aimed, drawn, moved or fired, while
        // the script, enemies, items and HUD carry on.
        if (mySheild < kShieldOutOfPlay) {
            f.Line(2105);
            if (EnableMouse == 1) ReadMouseState(mx, my, mbright, mbleft);
            f.Line(2106);
            if (EnableMouse == 1 && mbright == 1) {
                f.Line(2107);
                mTarX = mx;
                mTarY = my;
                // Once the button is released, a distance of 0 puts the target on the helicopter
                // itself, so it stops instead of flying on.
                mDist = 0;
                f.Line(2108);
                myRotation = GetAngle(CharX, CharY, mTarX, mTarY);
            } else {
                f.Line(2110);
                // Rotation 0 points up and angles grow counterclockwise: at 0 the target lies
                // mDist above the helicopter, at 90 mDist to its left.
                mTarX = CharX + CosDegrees(myRotation + 90) * mDist;
                f.Line(2111);
                mTarY = CharY + SinDegrees(myRotation - 90) * mDist;
            }
        }
        f.Line(2114);
        DrawBackground(1);
        f.Line(2115);
        if (mySheild < kShieldOutOfPlay) {
            f.Line(2116);
            DrawHeli();
            f.Line(2117);
            DrawTarget(mTarX, mTarY);
            f.Line(2118);
            UpdateBullets();
        }
        f.Line(2120);
        CheckCollisions();
        f.Line(2121);
        // The script takes the timer and hands back the value to continue from; the pass adds 1 to
        // it further down.
        MapTimer = RunLevelScript(MapTimer);
        f.Line(2122);
        DrawExplosions();
        f.Line(2123);
        UpdateEnemies();
        f.Line(2124);
        UpdateItems();
        f.Line(2125);
        PlayHeliSound();
        f.Line(2126);
        DrawHud();
        f.Line(2127);
        DrawRateBar(WeaponDelayCounter);
        f.Line(2128);
        DrawPowerBar();
        f.Line(2129);
        // Leaving here skips the grab and the present, so the frame in which the last life goes is
        // not shown and slot 2 keeps the one before.
        if (Lives < 1) return 0;
        f.Line(2130);
        MapTimer = MapTimer + 1;
        f.Line(2131);
        // Taken with the HUD already drawn, so that PauseGame can show the full frame again.
        GrabScreenToSprite(2, 0, 0, 320, 240);
        f.Line(2132);
        PresentFrame();

        f.Line(2134);
        if (mySheild < kShieldOutOfPlay) {
            f.Line(2135);
            speedX = CosDegrees(myRotation + 90) * mySpeed;
            f.Line(2136);
            // The target lies mDist ahead, so an axis with a small share of the heading stands
            // still. With mySpeed 2, mDist 40 and a heading of 2 degrees, X is about 1.4 away,
            // less than a step, and the flight is straight up.
            MoveAxis(CharX, mTarX, speedX);
            f.Line(2137);
            speedY = SinDegrees(myRotation - 90) * mySpeed;
            f.Line(2138);
            MoveAxis(CharY, mTarY, speedY);
        }
        f.Line(2140);
        myKelmar = 0;
        f.Line(2141);
        WeaponDelayCounter = WeaponDelayCounter + 1;
        f.Line(2142);
        // The cap must come before the fire checks, which test for equality with WeaponDelay.
        if (WeaponDelayCounter > WeaponDelay) WeaponDelayCounter = WeaponDelay;

        f.Line(2144);
        if (EnableMouse == 1 && mySheild < kShieldOutOfPlay) {
            f.Line(2145);
            // The mouse is read a second time because the helicopter has moved since the first
            // reading.
            ReadMouseState(mx, my, mbright, mbleft);
            f.Line(2146);
            if (mbright == 1) {
                f.Line(2147);
                // The half turn converts to the rotation used above: a pointer straight left gives
                // -90 + 180 = 90, one straight below gives 180.
                myRotation = Atan2Degrees(mx - CharX, my - CharY) + 180;
                FireWhenReady(f, 2148, WeaponDelayCounter, mx, my);
            }
        }
        f.Line(2156);
        if (mySheild < kShieldOutOfPlay) {
            // A mouse shot in this pass has already set the counter to 0, so a fire key held with
            // it does not add a second shot.
            if (AnyHeld({kKeyX, kKeyD, kKeySpace})) FireWhenReady(f, 2157, WeaponDelayCounter, mTarX, mTarY);
        }

        f.Line(2165);
        if (Held(kKeyPageUp)) VolumeUp();
        f.Line(2166);
        if (Held(kKeyPageDown)) VolumeDown();
        f.Line(2167);
        // The distance stays after the key is released, so the helicopter keeps flying along its
        // heading until Down sets it to 0.
        if (Held(kKeyUp) && mySheild < kShieldOutOfPlay) mDist = mDistMax;
        f.Line(2168);
        if (Held(kKeyDown) && mySheild < kShieldOutOfPlay) mDist = mDistMin;
        f.Line(2169);
        if (Held(kKeyRight) && mySheild < kShieldOutOfPlay) {
            myRotation = myRotation - myRotSpeed;
            // Wraps below 0: 2 minus a turn of 5 gives -3 and becomes 357. The left turn wraps
            // above 360, so exactly 360 can remain.
            if (myRotation < 0) myRotation = myRotation + 360;
        }
        f.Line(2170);
        if (Held(kKeyLeft) && mySheild < kShieldOutOfPlay) {
            myRotation = myRotation + myRotSpeed;
            if (myRotation > 360) myRotation = myRotation - 360;
        }
        f.Line(2171);
        if (AnyHeld({kKeyTab, kKeyLeftCtrl})) PauseGame();
        for (RtNumber power = 1; power <= 5; power = power + 1) {
            f.Line(2171 + TruncateToInteger(power));
            // Key 3 is code 2 - 1 + 3 = 4. With several digits held, the highest wins because it
            // is tested last.
            if (Held(kKey1 - 1 + static_cast<std::uint32_t>(power))) WeaponPower = power;
        }
        f.Line(2177);
        if (Held(kKeyQ)) WeaponDelay = WeaponDelay - 1;
        f.Line(2178);
        if (Held(kKeyW)) WeaponDelay = WeaponDelay + 1;
        f.Line(2179);
        // The delay moves by 1 in each pass while Q or W is held. These limits also keep the
        // divisor in DrawRateBar away from 0.
        if (WeaponDelay < 10) WeaponDelay = 10;
        f.Line(2180);
        if (WeaponDelay > 20) WeaponDelay = 20;

        f.Line(2182);
        // Runs after the movement, so the next frame starts with the helicopter inside 320 by 240,
        // both edges included.
        ClampAxis(CharY, mTarY, 240);
        f.Line(2183);
        ClampAxis(CharX, mTarX, 320);
    }
    f.Line(2185);
    return 0;
}
