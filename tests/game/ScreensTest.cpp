// The opening pictures' fades, the loading line and centred text, as the
// commands they give.
#include <string>
#include <vector>

#include "game/GameGlobals.h"
#include "game/GameTestSupport.h"
#include "game/Screens.h"
#include "gfx2d/TextCommands.h"
#include "runtime/FilesAndDirectories.h"

namespace {

using gametest::GameTest;
using recorder::Calls;
using recorder::CallsStartingWith;

// Runs the text and full-screen routines against the command recorder and compares the lines they
// leave there. Order matters as much as values, since a test reads the recorded calls by position
// or as a whole list. Cases sharing one test reset the recorder first, because the list otherwise
// keeps growing. The logo test links the asset folders before the call and checks afterwards that
// the working directory is the program's own.
class Screens : public GameTest {};

TEST_F(Screens, PrintStringCentresByTheFontsAdvance) {
    const struct {
        const char* text;
        RtNumber px;
        RtNumber font;
        const char* printed;
    } cases[] = {
        {"Hello", 160, 1, "PrintText \"Hello\" 110 50"},  // 5 x 20 / 2
        {"abc", 160, 5, "PrintText \"abc\" 135 50"},      // 25.5 truncated
        {"abc", 160, 7, "PrintText \"abc\" 160 50"},      // no advance known
        {"abc", 160, 2.9, "PrintText \"abc\" 160 50"},    // 2.9 is not 2
        {"Options", 160, 4, "PrintText \"Options\" 125 50"},
        {"", 160, 2, "PrintText \"\" 160 50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printed);
        recorder::Reset();
        // The text starts at px minus half its width, with the half cut to a whole number: three
        // characters of 17 are 51 wide, half is 25.5, so x is 160 - 25 = 135.
        PrintString(c.text, c.px, 50, c.font);
        ASSERT_EQ(Calls().size(), 2u);
        EXPECT_EQ(Calls()[0], "SelectFont " + std::to_string(static_cast<int>(c.font)));
        EXPECT_EQ(Calls()[1], c.printed);
    }
}

TEST_F(Screens, LogoFadesInAndOutInThirtySevenFrames) {
    LinkAssetFolders();
    ShowLogo("Logo.png");
    // Alphas 0.1 to 0.95 in steps of 0.05 make 18 frames each way; the cleared frame at the end is
    // the 37th.
    EXPECT_EQ(recorder::PresentedFrames(), 37);
    EXPECT_EQ(Calls().front(), "LoadSpriteImage Logo.png 0");
    // Fade-in: additive at 0.1, 0.15, ... 0.95; fade-out: black at the same alphas.
    std::vector<std::string> additive, darkening;
    for (const std::string& call : CallsStartingWith("SetBlendMode ")) {
        const std::string value = call.substr(13);
        if (value == "0") continue;
        (value[0] == '-' ? darkening : additive).push_back(value);
    }
    ASSERT_EQ(additive.size(), 18u);
    ASSERT_EQ(darkening.size(), 18u);
    EXPECT_EQ(additive.front(), "0.1");
    EXPECT_EQ(additive.back(), "0.95");
    EXPECT_EQ(darkening.back(), "-0.95");
    EXPECT_EQ(CallsStartingWith("FillRectangle 0 0 320 240 0").size(), 18u);
    const auto& calls = Calls();
    EXPECT_EQ(calls[calls.size() - 2], "SetClearColour 0");
    EXPECT_EQ(calls.back(), "PresentFrame");
    EXPECT_STREQ(GetWorkingDir().buf, AppDir_Str.buf);
}

TEST_F(Screens, LoadingLineGoesOverTheSavedScreen) {
    ShowLoading("Sprites");
    const std::vector<std::string> expected = {
        "GrabScreenToSprite 2 0 0 320 240", "SetBlendMode -0.5", "FillRectangle 0 223 320 17 3289650",
        "SetBlendMode 0", "SelectFont 2", "PrintText \"Loading: Sprites\" 0 225", "PresentFrame",
        "DrawSpriteAt 2 0 0"};
    // The saved screen is drawn back after the frame is presented, so the next frame starts from a
    // picture without the loading line.
    EXPECT_EQ(Calls(), expected);
    EXPECT_EQ(CurrentFont, 2);
}

}  // namespace
