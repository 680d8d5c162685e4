// The options menu driven by scripted presses: the highlight, the volume
// rows, clicks and the switches.
#include <filesystem>
#include <string>
#include <vector>

#include "game/GameGlobals.h"
#include "game/GameTestSupport.h"
#include "game/ScanCodes.h"
#include "game/OptionsMenu.h"

namespace {

using gametest::GameTest;
using recorder::Calls;
using recorder::HoldButton;
using recorder::HoldKey;

using namespace gametest::scancodes;

// The script is queued in full before OptionsMenu() is called, and the closing X on the last row
// is what makes the menu return. The recorded calls are then read back as one highlighted row per
// frame.
class OptionsMenuTest : public GameTest {
protected:
    // Each key pressed and released in turn, then Down to the last row and X
    // to leave.
    void Run(const std::vector<int>& keys, long at = 200) {
        // Each press lasts 60 and the next starts 250 after the one before it began, so no two
        // presses overlap and each is seen as its own.
        for (int key : keys) {
            HoldKey(key, at, at + 60);
            at += 250;
        }
        // Six Downs already lead from row 1 to row 7. The seventh is spare, so from the first row
        // the script always presses Down once on the last row as well.
        for (int i = 0; i < 7; ++i, at += 250) HoldKey(kDown, at, at + 60);
        HoldKey(kX, at, at + 60);
        OptionsMenu();
    }

    // The text printed in the highlight font, frame by frame.
    static std::vector<std::string> Highlighted() {
        std::vector<std::string> rows;
        const auto& calls = Calls();
        // The row's text stands in the call after the font change, so the loop ends one short of
        // the last call.
        for (size_t i = 0; i + 1 < calls.size(); ++i) {
            // The text begins at 11, after PrintText, a space and the opening quote, and runs to
            // the closing quote.
            if (calls[i] == "SelectFont 3") rows.push_back(calls[i + 1].substr(11, calls[i + 1].find('"', 11) - 11));
        }
        return rows;
    }

    // The rows' texts as the frames showed them, for the row that starts with prefix.
    static std::vector<std::string> Shown(const std::string& suffix) {
        std::vector<std::string> shown;
        // Only texts that open with a bracket are taken, which covers the switches and the volume
        // rows but leaves out Save and Return to Menu.
        for (const std::string& call : recorder::CallsStartingWith("PrintText \"[")) {
            const std::string text = call.substr(11, call.find('"', 11) - 11);
            // The end of the text is compared, since the value in the brackets changes: "] Music
            // Vol" finds both "[40] Music Vol" and "[0] Music Vol". The size check comes first
            // because the unsigned subtraction would wrap for a text shorter than the suffix.
            if (text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0) {
                shown.push_back(text);
            }
        }
        return shown;
    }
};

TEST_F(OptionsMenuTest, TheHighlightStopsAtTheFirstAndLastRows) {
    // Entry 0 is the frame before any press and entry n the frame after press n, so rows[1]
    // answers the Up and rows[2] the first Down.
    Run({kUp, kDown, kDown});
    const auto rows = Highlighted();
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[0], "[+] Mouse On");
    EXPECT_EQ(rows[1], "[+] Mouse On");  // Up on row 1
    EXPECT_EQ(rows[2], "[+] Music...");
    EXPECT_EQ(rows[3], "[+] SFX.....");
    EXPECT_EQ(rows.back(), "Return to Menu");
    EXPECT_EQ(rows[rows.size() - 2], "Return to Menu");  // Down on row 7
}

TEST_F(OptionsMenuTest, RowsOfSwitchedOffSoundAreSkippedAndTranslucent) {
    mType = 2;
    sType = 1;
    // Two Downs reach row 3, the third passes rows 4 and 5 and lands on Save, and the Up comes
    // back over both.
    Run({kDown, kDown, kDown, kUp});
    const auto rows = Highlighted();
    EXPECT_EQ(rows[2], "[-] SFX.....");
    EXPECT_EQ(rows[3], "Save");          // Down from row 3
    EXPECT_EQ(rows[4], "[-] SFX.....");  // Up from row 6
    // Row 4 and 5 are drawn at alpha 0.3 and still show their values.
    const auto& calls = Calls();
    bool translucentMusicRow = false;
    for (size_t i = 0; i + 2 < calls.size(); ++i) {
        // The text is looked for two calls after the blend mode, which leaves room for one call
        // between them.
        if (calls[i] == "SetBlendMode -0.3" && calls[i + 2].find("] Music Vol") != std::string::npos) {
            translucentMusicRow = true;
        }
    }
    EXPECT_TRUE(translucentMusicRow);
    EXPECT_EQ(Shown("] Music Vol").front(), "[40] Music Vol");
}

TEST_F(OptionsMenuTest, LeftOnTheMusicVolumeStepsDownToExactlyZero) {
    // Three Downs reach the music volume, so frames 0 to 3 still show the starting value and
    // frames 4 to 8 follow the five Lefts. From 40 the fourth Left arrives at 0 and the fifth has
    // to stay there.
    Run({kDown, kDown, kDown, kLeft, kLeft, kLeft, kLeft, kLeft});
    const auto shown = Shown("] Music Vol");
    const std::vector<std::string> steps(shown.begin() + 4, shown.begin() + 9);
    EXPECT_EQ(steps, (std::vector<std::string>{"[30] Music Vol", "[20] Music Vol", "[10] Music Vol", "[0] Music Vol",
                                                "[0] Music Vol"}));
    // Steps of a tenth are not exact in binary, so a plain run of subtractions can end a hair away
    // from 0. The comparison is exact to rule that out, and the current volume has to follow its
    // maximum.
    EXPECT_EQ(mMaxVolume, 0);
    EXPECT_EQ(mVolume, 0);
}

TEST_F(OptionsMenuTest, RightOnTheSoundVolumeStopsAtExactlyOne) {
    // From 0.95 a full step of a tenth, as on the music row, would pass 1. The value has to end at
    // exactly 1, also after the second Right.
    sMaxVolume = RtNumber(0.95);
    Run({kDown, kDown, kDown, kDown, kRight, kRight});
    EXPECT_EQ(sMaxVolume, 1);
    EXPECT_EQ(Shown("] SFX Vol").back(), "[100] SFX Vol");
}

TEST_F(OptionsMenuTest, AClickOnSaveSelectsAndSavesAtOnce) {
    // The click is over at 260 and Run starts its own presses at 500, so frame 1 shows the click
    // alone.
    HoldButton(1, 160, 190, 200, 260);
    Run({}, 500);
    EXPECT_TRUE(std::filesystem::exists("Settings.ini"));
    EXPECT_EQ(Highlighted()[1], "Save");
}

TEST_F(OptionsMenuTest, AClickOutsideTheRowsOnlyClicks) {
    // This point lies on no row, so the highlight stays on the first row and no settings file
    // appears.
    HoldButton(1, 10, 10, 200, 260);
    Run({}, 500);
    EXPECT_FALSE(std::filesystem::exists("Settings.ini"));
    EXPECT_EQ(Highlighted()[1], "[+] Mouse On");
}

TEST_F(OptionsMenuTest, SwitchingSoundOffStopsEverySoundAndSilencesTheMenu) {
    Run({kDown, kDown, kX});
    EXPECT_EQ(sType, 1);
    const auto& calls = Calls();
    // Finds the first StopAllSounds; the assertion after it fails if there was none.
    size_t stopped = 0;
    while (stopped < calls.size() && calls[stopped] != "StopAllSounds") ++stopped;
    ASSERT_LT(stopped, calls.size());
    // The rest of the recording still holds the seven Downs and the final X, none of which may
    // play a sound. Searching backwards from position 0 matches only at the start of the call.
    for (size_t i = stopped; i < calls.size(); ++i) EXPECT_NE(calls[i].rfind("PlaySoundSlot", 0), 0u) << calls[i];
}

TEST_F(OptionsMenuTest, MusicSwitchFromBasicGoesToAdvancedAndStartsTheMenuTrack) {
    LinkAssetFolders();
    mType = 1;
    Run({kDown, kX});
    EXPECT_EQ(mType, 0);
    // Exactly one call is expected, so starting the track again on a later frame would fail.
    EXPECT_EQ(recorder::CallsStartingWith("PlayMusic aMusic-Some_Techno.mp3 1").size(), 1u);
}

TEST_F(OptionsMenuTest, UnknownSettingValuesShowAnEmptySign) {
    // 5 stands for neither state of the switch, so the brackets stay empty in the first frame. One
    // X then brings the setting back to 1.
    EnableMouse = 5;
    Run({kX});
    EXPECT_EQ(Highlighted()[0], "[] Mouse On");
    EXPECT_EQ(EnableMouse, 1);
}

}  // namespace
