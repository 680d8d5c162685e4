// DATA blocks: RESTORE, the three kinds of READ and running out of data.
#include "runtime/DataBlocks.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>

#include "support/EndReport.h"

namespace {

// Checks the DATA block reader by filling small tables and reading them back as text, number and
// integer. RestoreData makes a block current and rewinds it; a read then takes the item at the
// block's position, converts it and moves the position on by one. The three kinds of read share
// that one position, so their order matters. An item with a null text is a number, and any other
// item is read from its text. Reading with nothing left, or with no current block, ends the
// program with error 20.
const RtDataItem kMixed[] = {
    {0.5, nullptr},
    {0, "3.7"},
    {0, "no number"},
    {-2.25, nullptr},
    {0, " -2.9e0tail"},
    {-2.9, nullptr},
    {1e20, nullptr},
    {-1e20, nullptr},
};

TEST(DataBlocksTest, ReadsEachItemAsTextNumberOrInteger) {
    struct Case {
        const char* text;  // the item read as text
        RtNumber number;   // read as a number
        // Integers are cut toward zero, so 3.7 gives 3 and -2.9 gives -2. Numbers out of range
        // stop at the limits: 1e20 gives the largest RtInteger.
        RtInteger integer; // read as an integer
    };
    const Case cases[] = {
        {"0.5", 0.5, 0},
        {"3.7", static_cast<RtNumber>(3.7), 3},
        {"no number", 0, 0},
        {"-2.25", -2.25, -2},
        {" -2.9e0tail", static_cast<RtNumber>(-2.9), -2},
        {nullptr, static_cast<RtNumber>(-2.9), -2},
        {nullptr, static_cast<RtNumber>(1e20), std::numeric_limits<RtInteger>::max()},
        {nullptr, static_cast<RtNumber>(-1e20), std::numeric_limits<RtInteger>::min()},
    };
    RtDataBlock block = {kMixed, 8, 0};
    const int count = static_cast<int>(std::size(cases));
    for (int k = 0; k < count; ++k) {
        SCOPED_TRACE(k);
        const RtNumber value = kMixed[k].value;
        // A null text in the table means that the expected text is whatever RtString makes of the
        // number.
        const RtString expectedText = cases[k].text != nullptr ? RtString(cases[k].text) : RtString(value);

        RestoreData(block);
        // Setting the position by hand picks item k. Every read moves it on, so it is set again
        // before the next kind of read.
        block.position = k;
        RtString text("old contents");
        ReadDataText(text);
        EXPECT_STREQ(text.buf, expectedText.buf);
        EXPECT_EQ(text.length, expectedText.length);
        EXPECT_EQ(block.position, k + 1);

        block.position = k;
        // 99 is no expected result, so the 0 for "no number" must have been written by the read.
        RtNumber number = 99;
        ReadDataNumber(number);
        EXPECT_EQ(number, cases[k].number);

        block.position = k;
        RtInteger integer = 99;
        ReadDataInteger(integer);
        EXPECT_EQ(integer, cases[k].integer);
    }
}

TEST(DataBlocksTest, NumberItemReadAsTextMatchesEveryOtherNumberText) {
    const RtDataItem items[] = {{0.5, nullptr}, {static_cast<RtNumber>(0.1), nullptr}, {1e10, nullptr}};
    RtDataBlock block = {items, 3, 0};
    RestoreData(block);
    for (const RtDataItem& item : items) {
        RtString text;
        ReadDataText(text);
        EXPECT_STREQ(text.buf, RtString(item.value).buf);
    }
}

TEST(DataBlocksTest, RestoreStartsAgainAndSwitchesBlocks) {
    const RtDataItem first[] = {{1, nullptr}, {2, nullptr}, {3, nullptr}};
    const RtDataItem second[] = {{10, nullptr}};
    RtDataBlock a = {first, 3, 0};
    RtDataBlock b = {second, 1, 0};
    EXPECT_EQ(&RestoreData(a), &a);
    EXPECT_EQ(CurrentDataBlock, &a);

    RtInteger value = 0;
    ReadDataInteger(value);
    ReadDataInteger(value);
    EXPECT_EQ(value, 2);
    RestoreData(a);
    ReadDataInteger(value);
    EXPECT_EQ(value, 1);

    RestoreData(b);
    // Switching to b leaves a's position alone: one item was read since its last restore.
    EXPECT_EQ(a.position, 1);
    ReadDataInteger(value);
    EXPECT_EQ(value, 10);
    // This rewinds a from 1 to 0; without the rewind the next read would give 2.
    RestoreData(a);
    ReadDataInteger(value);
    EXPECT_EQ(value, 1);
}

TEST(DataBlocksDeathTest, ReadingPastTheDataEndsWithError20) {
    const RtDataItem items[] = {{1, nullptr}, {0, "two"}, {3, nullptr}};
    RtDataBlock block = {items, 3, 0};
    RtNumber number = 0;
    RtString text;
    RtInteger integer = 0;

    RestoreData(block);
    ReadDataNumber(number);
    ReadDataText(text);
    ReadDataInteger(integer);
    EXPECT_EQ(integer, 3);
    EXPECT_ENDS_WITH_ERROR(ReadDataNumber(number), 20);
    EXPECT_ENDS_WITH_ERROR(ReadDataText(text), 20);
    EXPECT_ENDS_WITH_ERROR(ReadDataInteger(integer), 20);

    // A block without items can be restored; only the read from it fails.
    RtDataBlock empty = {nullptr, 0, 0};
    RestoreData(empty);
    EXPECT_ENDS_WITH_ERROR(ReadDataNumber(number), 20);

    EXPECT_ENDS_WITH_ERROR(
        {
            CurrentDataBlock = nullptr;
            ReadDataText(text);
        },
        20);
}

}  // namespace
