// The HUD's layout, the two bars, the rotor sound and the pause screen.
#include "game/Hud.h"

#include <string>
#include <vector>

#include "game/GameGlobals.h"
#include "game/PlayTestSupport.h"
#include "gfx2d/PresentFrame.h"

namespace {

using gametest::BlendModeLeft;
using gametest::LogTexts;
using gametest::PlayTest;
using recorder::Calls;
using recorder::CallsStartingWith;
using recorder::HoldKey;

// Drives the HUD, rotor sound and pause code and compares the calls they record with exact
// expected lists. A test sets the shared game globals that differ from the SetUp values, runs one
// function and reads the recorder. Calls pile up across runs, so tests that run several cases
// clear them in between. The pause tests schedule their key holds before calling PauseGame,
// because it returns only after a press has come and gone on the recorder's clock.
class Hud : public PlayTest {
protected:
    // The base fixture is set up first, so the values assigned here have the last word.
    void SetUp() override {
        PlayTest::SetUp();
        Score = 0;
        Lives = 3;
        Missle = 3;
        Level = 1;
        ScoreMultiplyer = 1;
        WeaponPower = 1;
        WeaponDelay = 20;
        // From 0 the first PlayHeliSound call starts the sound; the rotor test counts on a start
        // in frame 0.
        HeliChan = 0;
    }
};

// Packs red into the lowest byte, green into the second and blue into the third: Colour(255, 50,
// 50) is 255 + 12800 + 3276800 = 3289855. Nothing is masked, so a caller must bring a component
// above 255 into range first.
int Colour(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

TEST_F(Hud, OneFramesHudInOrder) {
    Score = 1234;
    Lives = 2;
    Missle = 3;
    Level = 4;
    ScoreMultiplyer = RtNumber(1.5);
    WeaponPower = 3;
    DrawHud();
    // Two lives give icons 32 pixels apart, at 0 and 32; three missiles give icons 16 apart, from
    // 112 to 144. The comparison covers the whole list, so an extra call or a changed order fails,
    // and so does a blend mode not put back to 0.
    const std::vector<std::string> expected = {
        "SetBlendMode -0.75",
        "SelectFont 5",
        "PrintText \"000001234\" 0 0",
        "DrawSpriteAt 40 0 20",
        "DrawSpriteAt 40 32 20",
        "DrawSpriteRotated 41 112 30 90",
        "DrawSpriteRotated 41 128 30 90",
        "DrawSpriteRotated 41 144 30 90",
        "SelectFont 7",
        "PrintText \"   Level: 4\" 185 0",
        "SelectFont 8",
        "PrintText \"Multiply: 1.5\" 210 18",
        "PrintText \"  Weapon: 3\" 210 28",
        "SetBlendMode 0",
    };
    EXPECT_EQ(Calls(), expected);
}

// The score's text is padded on the left with zeros, and a minus sign counts as one of the nine
// characters: -5 becomes seven zeros and then "-5". Longer text is not cut.
TEST_F(Hud, ScoreShowsAtLeastNineDigits) {
    const struct {
        RtNumber score;
        std::string shown;
    } cases[] = {
        {0, "000000000"},
        {1234, "000001234"},
        {RtNumber(123456789),
         RtString(RtNumber(123456789)).buf},  // nine digits in double, its float value in float
        {RtNumber(1234567890), RtString(RtNumber(1234567890)).buf},
        {-5, "0000000-5"},
    };
    for (const auto& c : cases) {
        recorder::ClearCalls();
        Score = c.score;
        DrawHud();
        const auto printed = CallsStartingWith("PrintText ");
        ASSERT_FALSE(printed.empty());
        // Only the texts made by RtString may need this padding, since their length depends on the
        // precision of RtNumber; the literals are already nine long.
        std::string shown = c.shown;
        while (shown.size() < 9) shown = "0" + shown;
        EXPECT_EQ(printed.front(), "PrintText \"" + shown + "\" 0 0") << c.score;
    }
}

// Missile icons start at 112 and step by 16, so the fifth is at 112 + 4 * 16 = 176. With no lives,
// not one life icon is drawn.
TEST_F(Hud, IconsPerLifeAndMissile) {
    Lives = 0;
    Missle = 5;
    DrawHud();
    EXPECT_TRUE(CallsStartingWith("DrawSpriteAt 40 ").empty());
    const std::vector<std::string> missiles = {
        "DrawSpriteRotated 41 112 30 90", "DrawSpriteRotated 41 128 30 90", "DrawSpriteRotated 41 144 30 90",
        "DrawSpriteRotated 41 160 30 90", "DrawSpriteRotated 41 176 30 90"};
    EXPECT_EQ(CallsStartingWith("DrawSpriteRotated 41 "), missiles);
}

// The fill is 70 * counter / delay pixels wide: 7 of 10 gives 49 and 3 of 15 gives 14. Its blue is
// 50 + 4 * delay, so a delay of 20 gives 130 and a delay of 10 gives 90.
TEST_F(Hud, RateBarFillsTowardTheNextShot) {
    const struct {
        RtNumber counter, delay;
        int width, blue;
    } cases[] = {{10, 20, 35, 130}, {20, 20, 70, 130}, {0, 20, 0, 130}, {7, 10, 49, 90}, {3, 15, 14, 110}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        recorder::ClearCalls();
        WeaponDelay = c.delay;
        DrawRateBar(c.counter);
        const std::vector<std::string> expected = {
            "SetBlendMode -0.7",
            "FillRectangle 247 50 320 12 " + std::to_string(Colour(255, 50, 50)),
            "FillRectangle 248 51 " + std::to_string(c.width) + " 10 " +
                std::to_string(Colour(255, 50, c.blue)),
            "SetBlendMode 0",
            "SelectFont 9",
            "PrintText \"Rate: " + std::to_string(static_cast<int>(c.delay)) + "\" 253 53",
        };
        EXPECT_EQ(Calls(), expected);
    }
    // Only the low 8 bits of the blue are used.
    recorder::ClearCalls();
    WeaponDelay = 60;
    DrawRateBar(0);
    // A delay of 60 gives 50 + 4 * 60 = 290, which leaves 34. Index 2 is the fill, after the blend
    // mode and the frame rectangle.
    EXPECT_EQ(Calls()[2], "FillRectangle 248 51 0 10 " + std::to_string(Colour(255, 50, 290 - 256)));
}

// Boxes are 13 wide at a pitch of 14, which leaves a gap of one pixel. The inner shade starts at
// 175 and rises by 20 a box, so the fifth reaches 255, the most a colour byte holds.
TEST_F(Hud, PowerBarHasABoxPerWeaponLevel) {
    WeaponPower = 1;
    DrawPowerBar();
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"SetBlendMode -0.7",
                                        "FillRectangle 247 64 13 13 " + std::to_string(Colour(155, 155, 0)),
                                        "FillRectangle 248 65 11 11 " + std::to_string(Colour(175, 175, 0)),
                                        "SetBlendMode 0", "SelectFont 9", "PrintText \"Power 1\" 253 67"}));
    recorder::ClearCalls();
    WeaponPower = 5;
    DrawPowerBar();
    const auto boxes = CallsStartingWith("FillRectangle ");
    ASSERT_EQ(boxes.size(), 10u);
    const int shades[] = {175, 195, 215, 235, 255};
    for (int i = 0; i < 5; ++i) {
        // Rectangles come in pairs, the outer box at 2 * i and its inner one, inset by a pixel, at
        // 2 * i + 1. The inner must come second or it would be covered.
        EXPECT_EQ(boxes[2 * i], "FillRectangle " + std::to_string(247 + 14 * i) + " 64 13 13 " +
                                    std::to_string(Colour(155, 155, 0)));
        EXPECT_EQ(boxes[2 * i + 1], "FillRectangle " + std::to_string(248 + 14 * i) + " 65 11 11 " +
                                        std::to_string(Colour(shades[i], shades[i], 0)));
    }
    EXPECT_EQ(BlendModeLeft(Calls()), "0");
}

TEST_F(Hud, RotorSoundStartsAgainWheneverItHasEnded) {
    // A rotor sound of 100 ticks, over frames of 16 ticks: the first frame
    // starts it, and it is started again in the first frame after its end.
    recorder::SetSoundLength(7, 100);
    Logging = 1;
    std::vector<int> startedAt;
    for (int frame = 0; frame < 30; ++frame) {
        // A start shows only as a new recorded call, so the count is taken before and after
        // PlayHeliSound.
        const size_t before = CallsStartingWith("PlaySoundSlot 7 ").size();
        PlayHeliSound();
        if (CallsStartingWith("PlaySoundSlot 7 ").size() > before) startedAt.push_back(frame);
        PresentFrame();
    }
    // Frame 6 begins at tick 96, while the sound still runs, and frame 7 at tick 112, after its
    // end. Started again at 112, it ends at 212, between frames 13 and 14, so the starts stay
    // seven frames apart.
    EXPECT_EQ(startedAt, (std::vector<int>{0, 7, 14, 21, 28}));
    EXPECT_EQ(HeliChan, 7 * 256);
    const std::string played = CallsStartingWith("PlaySoundSlot 7 ").front();
    EXPECT_EQ(played, "PlaySoundSlot 7 0.7 0.833333");
    // RtString writes the 0.7 so that the expected line follows the precision of RtNumber.
    const std::string logged = "PlaySound Heli - 7, " + std::string(RtString(RtNumber(0.7)).buf) + " 1";
    EXPECT_EQ(LogTexts().front(), logged);
    // One line per start, not one per call: 30 calls log five lines.
    EXPECT_EQ(LogTexts().size(), 5u);
}

TEST_F(Hud, AFailedRotorStartIsTriedAgainAndSoundOffNeverStarts) {
    // A length of -1 makes the start fail. The -1 then left in HeliChan does not count as a
    // running sound, so the second call tries again.
    recorder::SetSoundLength(7, -1);
    PlayHeliSound();
    EXPECT_EQ(HeliChan, -1);
    PlayHeliSound();
    EXPECT_EQ(CallsStartingWith("PlaySoundSlot 7 ").size(), 2u);

    recorder::ClearCalls();
    // HeliChan is back at 0, which would otherwise lead to a start, so the silence comes from
    // sType alone. Nothing is logged either.
    sType = 1;
    HeliChan = 0;
    Logging = 1;
    for (int frame = 0; frame < 5; ++frame) PlayHeliSound();
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(LogTexts().empty());
}

TEST_F(Hud, PauseShowsTheLastFrameUntilAPressIsReleased) {
    // The pause key is still held on entry: it must be released, then a
    // press and its release end the pause.
    HoldKey(15, 0, 40);
    HoldKey(57, 300, 340);
    PauseGame();
    EXPECT_GE(recorder::Now(), 340);
    // Sprite 2 holds the last frame, which the level loop copies from the screen. The pause
    // picture is blended over it, and the single PresentFrame shows that the wait does not redraw
    // the screen.
    const std::vector<std::string> expected = {"DrawSpriteAt 2 0 0", "SetBlendMode -0.7",
                                               "DrawSpriteAt 42 0 0", "SetBlendMode 0", "PresentFrame"};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(Hud, PageUpWhilePausedRaisesTheVolumeAndEndsThePause) {
    Volume = RtNumber(0.5);
    // Key 201 both steps the volume and serves as the press that ends the pause, so no second key
    // is needed. More than one frame is presented here, against exactly one in the plain pause
    // above.
    HoldKey(201, 100, 150);
    PauseGame();
    EXPECT_GT(Volume, 0.5);
    EXPECT_GE(recorder::Now(), 150);
    EXPECT_GT(recorder::PresentedFrames(), 1);
}

}  // namespace
