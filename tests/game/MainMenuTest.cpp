// The main menu driven by scripted presses: the highlight, clicks on its
// entries, the entries it runs, and "Exit" ending the program.
#include "game/MainMenu.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/GameGlobals.h"
#include "game/GameTestSupport.h"
#include "game/ScanCodes.h"

namespace {

using gametest::GameTest;
using recorder::HoldButton;
using recorder::HoldKey;

using namespace gametest::scancodes;

// One scripted press: a key, or a mouse button at a point.
struct Press {
    int key = 0;
    int button = 0;
    int x = 0, y = 0;
};

Press Key(int key) { return {key, 0, 0, 0}; }
Press Click(int button, int x, int y) { return {0, button, x, y}; }

std::string CallsFile() { return (std::filesystem::current_path() / "menu-calls.txt").string(); }

// Runs at the program's end: the calls it made, one per line.
void WriteCallsFile() {
    std::ofstream out(CallsFile());
    for (const std::string& call : recorder::Calls()) out << call << '\n';
}

class MainMenuTest : public GameTest {
protected:
    // The presses in turn, then Down to "Exit" and X; the menu ends the
    // program with status 0. The calls that the run made.
    std::vector<std::string> RunUntilExit(const std::vector<Press>& presses) {
        EXPECT_EXIT(
            {
                long at = 200;
                for (const Press& press : presses) {
                    if (press.key != 0) HoldKey(press.key, at, at + 60);
                    if (press.button != 0) HoldButton(press.button, press.x, press.y, at, at + 60);
                    at += 250;
                }
                for (int i = 0; i < 4; ++i, at += 250) HoldKey(kDown, at, at + 60);
                HoldKey(kX, at, at + 60);
                std::atexit(WriteCallsFile);
                MainMenu();
            },
            ::testing::ExitedWithCode(0), "");
        std::vector<std::string> calls;
        std::ifstream in(CallsFile());
        for (std::string line; std::getline(in, line);) calls.push_back(line);
        return calls;
    }

    // The entry printed in the highlight font in each menu frame.
    static std::vector<std::string> Highlighted(const std::vector<std::string>& calls) {
        std::vector<std::string> entries;
        for (size_t i = 0; i + 1 < calls.size(); ++i) {
            if (calls[i] != "SelectFont 3") continue;
            const std::string& print = calls[i + 1];
            const std::string text = print.substr(11, print.find('"', 11) - 11);
            for (const char* entry : {"New Game", "Highscores", "Options", "Exit"}) {
                if (text == entry) entries.push_back(text);
            }
        }
        return entries;
    }

    static int Count(const std::vector<std::string>& calls, const std::string& prefix) {
        int count = 0;
        for (const std::string& call : calls) count += call.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }
};

TEST_F(MainMenuTest, TheHighlightStopsAtBothEndsAndExitEndsTheProgram) {
    Logging = 1;
    const auto calls = RunUntilExit({Key(kUp), Key(kDown), Key(kDown)});
    const std::vector<std::string> expected = {"New Game", "New Game", "Highscores", "Options",
                                               "Exit",     "Exit",     "Exit",     "Exit"};
    EXPECT_EQ(Highlighted(calls), expected);
    // Every press clicks; the one that runs an entry clicks again, louder.
    EXPECT_EQ(Count(calls, "PlaySoundSlot 1 "), 8);
    EXPECT_EQ(Count(calls, "PlaySoundSlot 2 "), 1);
    const auto log = gametest::LogTexts();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Menu opened");
}

TEST_F(MainMenuTest, TheMenuIsDrawnAsItsLayoutSays) {
    const auto calls = RunUntilExit({});
    const std::vector<std::string> frame(calls.begin(), calls.begin() + 24);
    EXPECT_EQ(frame[0], "LoadSpriteImage MenuCell.png 0");
    EXPECT_EQ(frame[1], "LoadSpriteImage Menu.png 1");
    EXPECT_EQ(frame[2], "DrawSpriteAt 1 0 0");
    const std::vector<std::string> cells = {"SetBlendMode -0.5",    "DrawSpriteAt 0 63 103", "DrawSpriteAt 0 63 123",
                                            "DrawSpriteAt 0 63 143", "DrawSpriteAt 0 63 163", "SetBlendMode 0"};
    EXPECT_NE(std::search(calls.begin(), calls.end(), cells.begin(), cells.end()), calls.end());
    const std::vector<std::string> grab = {"GrabScreenToSprite 2 0 0 320 240", "PresentFrame"};
    EXPECT_NE(std::search(calls.begin(), calls.end(), grab.begin(), grab.end()), calls.end());
}

struct ClickCase {
    const char* name;
    Press press;
    RtNumber enableMouse;
    bool runsOptions;
    int menuClicks;  // sound 1 in the menu, the press to Exit's end included
};

class MainMenuClickTest : public MainMenuTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(MainMenuClickTest, AClickRunsOnlyTheEntryUnderThePointer) {
    const ClickCase& c = GetParam();
    EnableMouse = c.enableMouse;
    std::vector<Press> presses = {c.press};
    // The options menu, when it runs, is left by its last row.
    if (c.runsOptions) {
        for (int i = 0; i < 7; ++i) presses.push_back(Key(kDown));
        presses.push_back(Key(kX));
    }
    const auto calls = RunUntilExit(presses);
    EXPECT_EQ(Count(calls, "PrintText \"Return to Menu\""), c.runsOptions ? 8 : 0);
    EXPECT_EQ(Count(calls, "LoadSpriteImage Menu.png 1"), c.runsOptions ? 2 : 1);
    if (c.runsOptions) {
        // Sound 1 and then sound 2 at once for the click, and the menu is
        // back with "Options" highlighted.
        const auto first = std::find_if(calls.begin(), calls.end(),
                                        [](const std::string& call) { return call.rfind("PlaySoundSlot", 0) == 0; });
        ASSERT_NE(first, calls.end());
        EXPECT_EQ(first->rfind("PlaySoundSlot 1 ", 0), 0u);
        const auto second = std::find_if(first + 1, calls.end(),
                                         [](const std::string& call) { return call.rfind("PlaySoundSlot", 0) == 0; });
        EXPECT_EQ(second->rfind("PlaySoundSlot 2 ", 0), 0u);
        EXPECT_EQ(Highlighted(calls)[1], "Options");
    } else {
        EXPECT_EQ(Count(calls, "PlaySoundSlot 1 "), c.menuClicks);
        EXPECT_EQ(Highlighted(calls)[1], c.menuClicks == 6 ? "New Game" : "Highscores");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, MainMenuClickTest,
    ::testing::Values(ClickCase{"InsideOptions", Click(1, 100, 145), 1, true, 0},
                      ClickCase{"BetweenTwoEntries", Click(1, 100, 118), 1, false, 6},
                      ClickCase{"OnAnEntrysEdge", Click(1, 63, 145), 1, false, 6},
                      ClickCase{"RightButton", Click(2, 100, 145), 1, false, 6},
                      ClickCase{"MouseOff", Click(1, 100, 145), 0, false, 5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
