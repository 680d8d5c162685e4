// The game's globals after the set-up that runs before the entry point.
#include <gtest/gtest.h>

#include <string>

#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "runtime/DebuggerInterface.h"

namespace {

// The values come from set-up that has run before main, so the test calls nothing first.
TEST(GameGlobals, ComputedVolumesAndTexts) {
    EXPECT_EQ(sVolume, 1);
    EXPECT_EQ(mVolume, RtNumber(0.4));
    EXPECT_STREQ(Version_Str.buf, "1.0.17 Beta");
    EXPECT_STREQ(LogFile_Str.buf, "Debug.log");
    EXPECT_STREQ(UserName_Str.buf, "");
    EXPECT_EQ(HighScores.sizes[0], 0);
    EXPECT_EQ(Items.data, nullptr);
    // The working directory with '/' separators and a '/' at the end.
    ASSERT_GT(AppDir_Str.length, 0u);
    // The last character sits at length - 1, so an empty text would be read before its buffer; the
    // ASSERT above ends the test first.
    EXPECT_EQ(AppDir_Str.buf[AppDir_Str.length - 1], '/');
}

#if defined(_WIN32)
TEST(GameGlobals, DebuggerTableListsEveryGlobalInOrder) {
    // An ASSERT, because the checks below index entries up to 80, the last of 81.
    ASSERT_EQ(GlobalVariableTable.count, 81);
    const RtDebugVariable* entries = GlobalVariableTable.entries;
    EXPECT_STREQ(entries[0].name, "Version_Str");
    EXPECT_EQ(entries[0].kind, kDebugText);
    EXPECT_EQ(entries[0].address, &Version_Str);
    EXPECT_STREQ(entries[8].name, "FontsDir_Str");
    EXPECT_STREQ(entries[9].name, "Null");
    EXPECT_EQ(entries[9].kind, kDebugNumber);
    EXPECT_STREQ(entries[58].name, "HighScores");
    EXPECT_EQ(entries[58].kind, kDebugArray);
    EXPECT_STREQ(entries[80].name, "Items");
    EXPECT_EQ(entries[80].address, &Items);
    EXPECT_EQ(RtDebugBlock.breakRequest, 1000);
    EXPECT_GE(CallDepth, 1);
}
#endif

TEST(GameGlobals, RemovingAnEntryMovesTheLastIntoItsPlace) {
    static RtDebugVariableTable table;
    // The table is static and keeps its entries when the test is repeated in one process, so the
    // count starts again from 0.
    table.count = 0;
    // Entries are removed by address, so the equal values do not matter; d is not added.
    const int a = 0, b = 0, c = 0, d = 0;
    AddDebugVariable(table, "a", kDebugNumber, &a);
    AddDebugVariable(table, "b", kDebugNumber, &b);
    AddDebugVariable(table, "c", kDebugNumber, &c);
    // Slot 0 is freed, c fills it and b stays in slot 1, so removal does not keep the entries'
    // order.
    RemoveDebugVariable(table, &a);
    ASSERT_EQ(table.count, 2);
    EXPECT_STREQ(table.entries[0].name, "c");
    EXPECT_STREQ(table.entries[1].name, "b");
    RemoveDebugVariable(table, &d);
    EXPECT_EQ(table.count, 2);
}

}  // namespace
