// The name entry driven by scripted presses: the characters offered, confirm,
// back, and what each frame shows.
#include "game/NameEntry.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/GameGlobals.h"
#include "game/GameTestSupport.h"
#include "game/ScanCodes.h"

namespace {

using gametest::GameTest;
using recorder::HoldButton;
using recorder::HoldKey;

// Scan codes: Up and Down step the character, X and Space confirm, Z steps back.
using namespace gametest::scancodes;
constexpr int kBack = kZ;
constexpr int kMouse = -1;

class NameEntryTest : public GameTest {
protected:
    // Each press made and released in turn; kMouse is a left click.
    static void Run(const std::vector<int>& keys) {
        long at = 200;
        for (int key : keys) {
            if (key == kMouse) {
                HoldButton(1, 160, 140, at, at + 60);
            } else {
                HoldKey(key, at, at + 60);
            }
            at += 250;
        }
        EnterName();
    }

    // The three positions as each frame showed them, e.g. "A_ _" with the
    // position in the highlight font marked by the '_' after it.
    static std::vector<std::string> Frames() {
        std::vector<std::string> frames;
        std::string frame, font;
        for (const std::string& call : recorder::Calls()) {
            if (call.rfind("SelectFont ", 0) == 0) font = call.substr(11);
            if (call.rfind("PrintText ", 0) == 0 && call.size() > 4 &&
                call.compare(call.size() - 4, 4, " 140") == 0) {
                frame += call.substr(11, call.find('"', 11) - 11) + (font == "3" ? "_" : "");
            }
            if (call == "PresentFrame") {
                frames.push_back(frame);
                frame.clear();
            }
        }
        return frames;
    }
};

TEST_F(NameEntryTest, PressesChooseTheName) {
    const struct {
        const char* what;
        std::vector<int> keys;
        const char* name;
    } cases[] = {
        {"three confirms", {kX, kX, kX}, "AAA"},
        {"Space confirms too", {kSpace, kX, kSpace}, "AAA"},
        {"up steps on", {kUp, kUp, kX, kUp, kX, kX}, "CBA"},
        {"down from A is the blank", {kDown, kX, kX, kDown, kX}, " A "},
        {"down twice is Z", {kDown, kDown, kX, kX, kX}, "ZAA"},
        {"up from Z is the blank, then A", {kDown, kDown, kUp, kX, kDown, kDown, kUp, kUp, kX, kX}, " AA"},
        {"three blanks", {kDown, kX, kDown, kX, kDown, kX}, "   "},
        {"back at the first position stays there", {kBack, kUp, kX, kX, kX}, "BAA"},
        {"back takes the letter chosen", {kX, kUp, kUp, kBack, kX, kX, kX}, "CAA"},
        {"the mouse buttons do nothing", {kMouse, kX, kMouse, kX, kX}, "AAA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        recorder::Reset();
        Run(c.keys);
        EXPECT_STREQ(UserName_Str.buf, c.name);
        EXPECT_EQ(recorder::PresentedFrames(), static_cast<int>(c.keys.size()));
    }
}

TEST_F(NameEntryTest, EachFrameShowsTheChoiceOverTheLastScreen) {
    Logging = 1;
    Run({kX, kUp, kUp, kBack, kX, kX, kX});
    EXPECT_EQ(Frames(), (std::vector<std::string>{"A_  ", "AA_ ", "AB_ ", "AC_ ", "C_  ", "CA_ ", "CAA_"}));
    const auto& calls = recorder::Calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "DrawSpriteAt 2 0 0");
    EXPECT_EQ(calls[1], "FillRectangle 100 100 120 80 0");
    EXPECT_EQ(recorder::CallsStartingWith("PrintText \"Enter Name\" 100 100").size(), 7u);
    EXPECT_EQ(recorder::CallsStartingWith("GrabScreenToSprite 2 0 0 320 240").size(), 7u);
    // Up and Down click, confirm and back (also at position 1) click loudly,
    // and the finished name once more.
    std::vector<std::string> sounds;
    for (const std::string& call : recorder::CallsStartingWith("PlaySoundSlot "))
        sounds.push_back(call.substr(14, 1));
    EXPECT_EQ(sounds, (std::vector<std::string>{"2", "1", "1", "2", "2", "2", "2", "2"}));
    const auto log = gametest::LogTexts();
    EXPECT_EQ(log.front(), "Prompting for Name");
    EXPECT_EQ(std::count(log.begin(), log.end(), "Name: CAA"), 1);
    EXPECT_EQ(log.back(), "Play sound 2");
}

}  // namespace
