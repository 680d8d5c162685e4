// Sound effects, the master volume keys and the music of each situation.
#include <string>
#include <vector>

#include "game/GameGlobals.h"
#include "game/GameTestSupport.h"
#include "game/SoundHelpers.h"

namespace {

using gametest::GameTest;
using gametest::LogTexts;
using recorder::CallsStartingWith;
using recorder::HoldKey;

// Drives the sound, volume and music routines through global settings such as Volume, sType and
// mType, then checks the recorded commands and the game's log. Key presses are scripted on the
// recorder's virtual clock, so the volume loops run without real key input. Logging is switched on
// just where log lines are compared, and the music tests need the asset folders linked so that the
// tracks are found.
class SoundHelpers : public GameTest {};

// How many of the 21 bars the last DrawVolumeBars call lit.
int LitBars() {
    // The last 21 fills are the newest set of bars, so earlier redraws in the same recording are
    // not counted. At least one complete set must have been drawn.
    const auto fills = CallsStartingWith("FillRectangle ");
    int lit = 0;
    for (size_t i = fills.size() - 21; i < fills.size(); ++i) {
        if (fills[i].size() > 8 && fills[i].compare(fills[i].size() - 7, 7, "3342130") == 0) ++lit;
    }
    return lit;
}

TEST_F(SoundHelpers, BarsShowTheVolume) {
    const struct {
        RtNumber volume;
        int lit;
    } cases[] = {{1, 21}, {0.5, 11}, {0, 1}, {-1e-16, 0}, {0.49, 10}};
    // A bar is lit when its share of the range, in twentieths from 0 to 20, does not exceed the
    // volume: 0.5 reaches bars 0 to 10, which is 11, while 0.49 stops at 10. Volume 0 still lights
    // the first bar; the slightest negative value lights none.
    for (const auto& c : cases) {
        recorder::Reset();
        Volume = c.volume;
        DrawVolumeBars();
        EXPECT_EQ(LitBars(), c.lit) << c.volume;
        EXPECT_EQ(CallsStartingWith("FillRectangle 303 225 10 10 ").size(), 1u);
        EXPECT_EQ(recorder::Calls().front(), "SetBlendMode 0");
        EXPECT_EQ(recorder::Calls()[recorder::Calls().size() - 2], "SetBlendMode 0");
    }
}

TEST_F(SoundHelpers, HoldingPageDownFromFullTakesTwentyStepsToBelowZero) {
    // Each step reads the key, presents a frame and waits 100 ms: about 26 steps.
    HoldKey(209, 0, 450);
    // One key read costs 1 tick and one frame 16, so a step takes 17 ticks and the hold of 450
    // covers about 26 steps.
    Volume = 1;
    Logging = 1;
    VolumeDown();
    const auto logs = LogTexts();
    // Repeated subtraction leaves a rounding remainder just under zero instead of an exact 0,
    // which is why the last bar goes dark too.
    EXPECT_LT(Volume, 0);
    EXPECT_GT(Volume, -1e-6);
    // Every step after the twentieth is refused but still logs and clicks.
    int steps = 0;
    for (const std::string& text : logs) steps += text.rfind("Volume down: ", 0) == 0;
    EXPECT_GT(steps, 20);
    EXPECT_EQ(LitBars(), 0);
}

TEST_F(SoundHelpers, VolumeKeysWithNothingHeldReturnAtOnce) {
    VolumeUp();
    VolumeDown();
    EXPECT_TRUE(recorder::Calls().empty());
}

TEST_F(SoundHelpers, SoundIsPannedByTheHelicopter) {
    const struct {
        RtNumber x;
        const char* played;
    } cases[] = {{0, "PlaySoundSlot 4 -1 1"}, {160, "PlaySoundSlot 4 0 1"}, {320, "PlaySoundSlot 4 1 1"}};
    for (const auto& c : cases) {
        recorder::Reset();
        CharX = c.x;
        // Pan is the distance from the screen's middle divided by 160: x 0 gives -1, 160 gives 0
        // and 320 gives 1.
        PlaySoundFx(4);
        EXPECT_EQ(recorder::Calls(), std::vector<std::string>{c.played});
    }
    Logging = 1;
    PlaySoundFx(4);
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"PlaySound 4, 1 1", "Play sound 4"}));
}

TEST_F(SoundHelpers, SoundOffPlaysNothingAndLogsOneLine) {
    sType = 1;
    sVolume = RtNumber(0.25);
    Logging = 1;
    PlaySoundFx(2);
    EXPECT_TRUE(recorder::Calls().empty());
    EXPECT_EQ(sVolume, RtNumber(0.25));
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"Play sound 2"});
}

TEST_F(SoundHelpers, MusicOfEachSituationAndType) {
    LinkAssetFolders();
    const struct {
        RtNumber music;
        RtNumber type;
        const char* track;
    } cases[] = {
        {0, 0, "aMusic-Some_Techno.mp3"}, {1, 0, "aMusic-Raven.mp3"}, {2, 0, "aMusic-Gaia.mp3"},
        {3, 0, "aMusic-Some_Techno.mp3"}, {0, 1, "bMusic_Loop1.mp3"}, {1, 1, "bMusic_Loop1.mp3"},
        {2, 1, "bMusic_Boss.mp3"},        {3, 1, "bMusic_Loop2.mp3"}, {0, 2, ""},
        {4, 0, ""},                       {1.5, 0, ""},
    };
    for (const auto& c : cases) {
        recorder::Reset();
        mType = c.type;
        // Situation and type must match exactly: 1.5 is not rounded to a neighbour and starts no
        // track.
        StartMusic(c.music);
        const auto played = CallsStartingWith("PlayMusic ");
        if (c.track[0] == '\0') {
            EXPECT_TRUE(played.empty()) << c.music << " " << c.type;
        } else {
            EXPECT_EQ(played, std::vector<std::string>{std::string("PlayMusic ") + c.track + " 1"});
            EXPECT_EQ(CallsStartingWith("SetMusicVolume ").back(), "SetMusicVolume 0.4");
        }
    }
}

TEST_F(SoundHelpers, NoMusicStopsWhatPlaysAndLogsTheEmptyTrack) {
    LinkAssetFolders();
    StartMusic(0);
    mType = 2;
    Logging = 1;
    // Logging was off for the first start, so the log holds just this one; the two spaces in its
    // line enclose the empty track name.
    StartMusic(1);
    EXPECT_EQ(CallsStartingWith("StopMusicPlayback").size(), 1u);
    EXPECT_EQ(CallsStartingWith("PlayMusic ").size(), 1u);
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"Starting music:  - Mode: 2"});
}

}  // namespace
