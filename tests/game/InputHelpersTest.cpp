// Press codes from held keys and buttons, whole presses, and click areas.
#include <string>
#include <vector>

#include "game/GameGlobals.h"
#include "game/GameTestSupport.h"
#include "game/ScanCodes.h"
#include "game/InputHelpers.h"

namespace {

using gametest::GameTest;
using recorder::HoldButton;
using recorder::HoldKey;

// Checks how held keys, mouse buttons and the pointer become press codes and click results. Holds
// are placed on the recorder's clock first; GetButtonPress then samples them once, while
// WaitForPress polls until a whole press has passed. Holds outlast a call, so a test that runs
// several cases resets the recorder between them.
class InputHelpers : public GameTest {};

using namespace gametest::scancodes;
// Used in the table below as a key that must give code 0, like no key at all.
constexpr int kEscapeFree = 0;

// Where several inputs are held, one code wins: Z beats the left button (44), the right button
// beats the left (2), and X beats Up (45). With EnableMouse at 0 a held button gives 0.
TEST_F(InputHelpers, ButtonPressCodes) {
    const struct {
        std::vector<int> keys;
        int mouseButtons;  // bit 0 left, bit 1 right
        RtNumber enableMouse;
        RtNumber code;
    } cases[] = {
        {{kLeftCtrl}, 0, 1, 15},  {{kA}, 0, 1, 29},       {{kSpace}, 0, 1, 27},   {{kS}, 0, 1, 58},
        {{kZ}, 1, 1, 44},         {{}, 3, 1, 2},          {{}, 1, 1, 1},          {{}, 1, 0, 0},
        {{kUp, kX}, 0, 1, 45},    {{kEquals}, 0, 1, 201}, {{kMinus}, 0, 1, 209},  {{}, 0, 1, 0},
        {{16}, 0, 1, 42},         {{17}, 0, 1, 54},       {{27}, 0, 1, 27},       {{kEscapeFree}, 0, 1, 0},
    };
    for (const auto& c : cases) {
        // Holds last until tick 1000, so without the reset one case's keys would still be down in
        // the next.
        recorder::Reset();
        EnableMouse = c.enableMouse;
        for (int key : c.keys) HoldKey(key, 0, 1000);
        if (c.mouseButtons & 1) HoldButton(1, 5, 5, 0, 1000);
        if (c.mouseButtons & 2) HoldButton(2, 5, 5, 0, 1000);
        EXPECT_EQ(GetButtonPress(), c.code) << "keys " << c.keys.size() << " buttons " << c.mouseButtons;
    }
}

TEST_F(InputHelpers, APressHeldOnEntryCountsOnlyAfterItsRelease) {
    HoldKey(kUp, 0, 300);
    HoldKey(kX, 600, 900);
    EXPECT_EQ(WaitForPress(), 45);
    // The wait ends at the first poll that finds nothing held after the press.
    EXPECT_GE(recorder::Now(), 900);
    // The margin of 48 ticks allows two passes over the 24 keys, at one tick a read, to notice the
    // release.
    EXPECT_LT(recorder::Now(), 900 + 2 * 24);
}

TEST_F(InputHelpers, TheWaitPausesAfterEveryPollButTheLast) {
    HoldKey(kX, 1000, 1300);
    EXPECT_EQ(WaitForPress(), 45);
    // A poll reads the pointer and the 24 keys of the table: 25 reads.
    const long polls = recorder::Now() / 25;
    // The division takes a read as one tick and a pause as none. It rounds down, hence a range
    // instead of an exact count.
    EXPECT_GE(recorder::Idles(), polls - 1);
    EXPECT_LE(recorder::Idles(), polls);
}

TEST_F(InputHelpers, PageUpStepsTheVolumeWhileHeldAndIsThePress) {
    Volume = RtNumber(0.5);
    HoldKey(kPageUp, 100, 130);
    EXPECT_EQ(WaitForPress(), 201);
    EXPECT_GT(Volume, RtNumber(0.5));
}

// Equals and Minus return the same codes as the paging keys, 201 and 209, but leave Volume alone.
// Volume is not set again after the reset, so the last check needs it still at 0.5.
TEST_F(InputHelpers, EqualsGivesTheVolumeCodeWithoutAStep) {
    Volume = RtNumber(0.5);
    HoldKey(kEquals, 100, 300);
    EXPECT_EQ(WaitForPress(), 201);
    EXPECT_EQ(Volume, RtNumber(0.5));
    recorder::Reset();
    HoldKey(kMinus, 100, 300);
    EXPECT_EQ(WaitForPress(), 209);
    EXPECT_EQ(Volume, RtNumber(0.5));
}

// Page Down acts during the wait for the keys held on entry to be released, so the volume drops
// although the press returned is the later Z.
TEST_F(InputHelpers, AVolumeKeyHeldOnEntryStepsButIsNotThePress) {
    Volume = RtNumber(0.5);
    HoldKey(kPageDown, 0, 40);
    HoldKey(kZ, 400, 500);
    EXPECT_EQ(WaitForPress(), 44);
    EXPECT_LT(Volume, RtNumber(0.5));
}

// A point on an edge is outside: x = 10 and x = 20 fail, while (11, 19) passes. The cases leave
// EnableMouse as the fixture set it, and they need it on.
TEST_F(InputHelpers, ClickBoundsAreStrict) {
    const struct {
        int x, y;
        RtNumber inside;
    } cases[] = {{10, 15, 0}, {20, 15, 0}, {15, 15, 1}, {15, 10, 0}, {15, 20, 0}, {11, 19, 1}};
    for (const auto& c : cases) {
        recorder::SetPointer(c.x, c.y);
        EXPECT_EQ(CheckClickBounds(10, 10, 20, 20), c.inside) << c.x << "," << c.y;
    }
    // The same point (15, 15) hit above, so the 0 comes from EnableMouse alone.
    EnableMouse = 0;
    recorder::SetPointer(15, 15);
    EXPECT_EQ(CheckClickBounds(10, 10, 20, 20), 0);
}

TEST_F(InputHelpers, ShownBoundariesPresentAYellowRectangleEveryCall) {
    ShowBoundaries = 1;
    EnableMouse = 0;
    // The width is 257 - 63 = 194; the height 13.5 and the top 183.5 lose their fractions. The
    // outline is drawn even with the mouse off.
    CheckClickBounds(63, 183.5, 257, 197);
    CheckClickBounds(63, 183.5, 257, 197);
    EXPECT_EQ(recorder::CallsStartingWith("FillRectangle 63 183 194 13 65535").size(), 2u);
    EXPECT_EQ(recorder::PresentedFrames(), 2);
}

}  // namespace
