// RtString: storage and growth, direct writes, assignment, appending,
// concatenation, comparisons and the conversions to numbers.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <string>
#include <utility>

#include "runtime/RtString.h"

namespace {

// The stored bytes, zero bytes inside included.
std::string Stored(const RtString& text) { return std::string(text.buf, text.length); }

// Compares the pointer and not just the content: an empty text must use the shared buffer and
// report no capacity of its own.
void ExpectEmptyShared(const RtString& text) {
    EXPECT_EQ(text.buf, SharedEmptyText);
    EXPECT_EQ(text.capacity, 0u);
    EXPECT_EQ(text.length, 0u);
}

// A text holding "a", a zero byte and "b" (length 3).
RtString TextWithInnerZero() {
    RtString text;
    // Copies four bytes, the terminator included, into a buffer with room for three and the
    // terminator. The length is set by hand, because UpdateLength would stop at the inner zero and
    // give 1.
    std::memcpy(text.GetBuffer(3), "a\0b", 4);
    text.length = 3;
    return text;
}

TEST(RtStringTest, EveryEmptyTextSharesTheEmptyBuffer) {
    const RtString nonEmpty("abc");
    // Functions instead of finished texts, so each text is built, changed and returned within its
    // own round. Clearing and assigning nothing must lead back to the shared buffer just as
    // constructing does.
    const std::function<RtString()> makers[] = {
        [] { return RtString(); },
        [] { return RtString(""); },
        [] { return RtString(static_cast<const char*>(nullptr)); },
        [] { return RtString(RtLiteral(nullptr)); },
        [] { return RtString(RtString()); },
        [&] { RtString t(nonEmpty); t.Clear(); return t; },
        [&] { RtString t(nonEmpty); t = ""; return t; },
        [&] { RtString t(nonEmpty); t = RtString(); return t; },
        [] { RtString t; t.Assign(""); return t; },
        [] { RtString t; t += ""; t += RtString(); t += static_cast<const char*>(nullptr); return t; },
        [] { RtString t; t.Reserve(0, true); t.UpdateLength(); return t; },
        [] { return RtString() + ""; },
        [] { return RtLiteral("") + RtLiteral(""); },
    };
    for (const auto& make : makers) {
        ExpectEmptyShared(make());
    }
}

TEST(RtStringTest, GetBufferOfNothingOnAnEmptyTextIsTheSharedText) {
    RtString text;
    // Asking for no room must not allocate.
    EXPECT_EQ(text.GetBuffer(0), SharedEmptyText);
    ExpectEmptyShared(text);
}

TEST(RtStringTest, CapacityGrowsToTheNextMultipleOf16AboveTheNeededSize) {
    // A new block gets the next multiple of 16 strictly above n + 1. For 14 that is 16, since 15
    // bytes are needed; for 15 the need is exactly 16 and the block becomes 32.
    const struct {
        std::uint32_t n;
        std::uint32_t capacity;
    } cases[] = {{1, 16}, {14, 16}, {15, 32}, {30, 32}, {31, 48}, {36, 48}, {63, 80}, {1024, 1040}};
    for (const auto& c : cases) {
        RtString text;
        text.Reserve(c.n, false);
        EXPECT_EQ(text.capacity, c.capacity) << "n = " << c.n;
        EXPECT_EQ(text.buf[0], '\0');
        EXPECT_EQ(text.length, 0u);
        const RtString literal(std::string(c.n, 'q').c_str());
        EXPECT_EQ(literal.capacity, c.capacity) << "literal of " << c.n;
    }
}

TEST(RtStringTest, NumberConstructorsReserveFixedCapacities) {
    // The capacity does not depend on the number of digits, so the shortest and the longest values
    // must give the same.
    for (const RtInteger value : {0, 7, INT_MIN}) {
        EXPECT_EQ(RtString(value).capacity, 32u) << value;
    }
    for (const double value : {0.0, 1e-100, -1.7976931348623157e308}) {
        EXPECT_EQ(RtString(value).capacity, 80u) << value;
    }
    EXPECT_EQ(RtString(0.5f).capacity, 80u);
}

TEST(RtStringTest, ReserveKeepsOrDropsTheText) {
    RtString text("hello");
    char* const first = text.buf;
    // Reserve allocates only if the text and its terminator do not fit, so 15 stays within 16
    // bytes here although a new block for 15 would get 32.
    text.Reserve(15, true);  // 16 bytes already hold 15 and the terminator
    EXPECT_EQ(text.buf, first);
    text.Reserve(40, true);
    EXPECT_EQ(text.capacity, 48u);
    EXPECT_STREQ(text.buf, "hello");
    EXPECT_EQ(text.length, 5u);
    text.Reserve(100, false);
    // 100 bytes and the terminator need 101, and the next multiple of 16 is 112.
    EXPECT_EQ(text.capacity, 112u);
    EXPECT_EQ(text.buf[0], '\0');
    EXPECT_EQ(text.length, 5u);  // left for the caller to set
}

TEST(RtStringTest, UpdateLengthStopsAtTheFirstZeroWithinTheCapacity) {
    RtString text;
    char* const buffer = text.GetBuffer(20);
    ASSERT_EQ(text.capacity, 32u);
    // Copies the terminator as well. The text after the inner zero stays in the buffer but does
    // not count towards the length.
    std::memcpy(buffer, "abc\0def", 8);
    text.UpdateLength();
    EXPECT_EQ(text.length, 3u);

    // No zero is left in the whole block, so the scan has to stop at the capacity. The last of the
    // 32 bytes is given up for the terminator, which leaves 31.
    std::memset(buffer, 'x', text.capacity);
    text.UpdateLength();
    EXPECT_EQ(text.length, 31u);
    EXPECT_EQ(text.buf[31], '\0');
    EXPECT_EQ(Stored(text), std::string(31, 'x'));
}

TEST(RtStringTest, GetBufferKeepsTheText) {
    RtString text("abc");
    char* const buffer = text.GetBuffer(40);
    EXPECT_STREQ(buffer, "abc");
    // Writing through the pointer does not change the stored length, which stays 3 until
    // UpdateLength counts again.
    std::strcat(buffer, "def");
    text.UpdateLength();
    EXPECT_EQ(Stored(text), "abcdef");
}

TEST(RtStringTest, IntegerConstructorWritesPlainDecimals) {
    const struct {
        RtInteger value;
        const char* text;
    } cases[] = {{0, "0"}, {-5, "-5"}, {2147483647, "2147483647"}, {INT_MIN, "-2147483648"}};
    for (const auto& c : cases) {
        const RtString text(c.value);
        EXPECT_EQ(Stored(text), c.text);
    }
}

TEST(RtStringTest, CopiesAreDeepAndKeepInnerZeroBytes) {
    const RtString source = TextWithInnerZero();
    RtString copy(source);
    EXPECT_NE(copy.buf, source.buf);
    EXPECT_EQ(Stored(copy), Stored(source));
    // A change in the copy must not show in the source, which proves that they do not share a
    // buffer.
    copy.buf[0] = 'z';
    EXPECT_EQ(source.buf[0], 'a');

    RtString assigned("old text");
    assigned = source;
    EXPECT_EQ(Stored(assigned), std::string("a\0b", 3));
}

TEST(RtStringTest, LiteralAssignmentAllocatesExactlyAndMayReadItsOwnText) {
    RtString text("hello world");
    // The source lies inside the buffer that is being replaced, so its bytes must be copied before
    // the old block is released.
    text = text.buf + 6;
    EXPECT_EQ(Stored(text), "world");
    // Five characters and the terminator, without the rounding to 16 that applies elsewhere.
    EXPECT_EQ(text.capacity, 6u);

    text.Assign("abc");
    EXPECT_EQ(Stored(text), "abc");
    // Assign follows the rounding rule: the capacity becomes 16, although "abc" would fit into the
    // 6 bytes from before.
    EXPECT_EQ(text.capacity, 16u);

    text = text;
    EXPECT_EQ(Stored(text), "abc");
}

TEST(RtStringTest, AppendingGrowsAndMayReadItsOwnText) {
    RtString text("ab");
    text += text;
    EXPECT_EQ(Stored(text), "abab");

    RtString longer("0123456789");
    longer += longer;  // crosses the 16-byte capacity
    EXPECT_EQ(Stored(longer), "01234567890123456789");
    // The literal starts at byte 5 of 20, so 15 bytes are added and 35 result; 36 with the
    // terminator round up to 48. The old block must stay readable until they are copied.
    longer += longer.buf + 5;  // a literal inside the buffer that moves
    EXPECT_EQ(longer.capacity, 48u);
    EXPECT_EQ(Stored(longer), "01234567890123456789567890123456789");

    RtString zeros("x");
    zeros += TextWithInnerZero();
    EXPECT_EQ(Stored(zeros), std::string("xa\0b", 4));

    RtString numbers("n=");
    numbers += 5;
    numbers += 0.5;
    numbers += 0.25f;
    numbers += RtLiteral("!");
    // The numbers join without separators: "5", "0.5" and "0.25" follow each other directly.
    EXPECT_EQ(Stored(numbers), "n=50.50.25!");
}

TEST(RtStringTest, AppendingOneByteAtATimeReallocatesEvery16Bytes) {
    RtString text;
    int growths = 0;
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t before = text.capacity;
        text += "x";
        // Counts the changes of capacity. They come at lengths 1, 16, 32, 48 and 64, when the text
        // and its terminator no longer fit.
        growths += text.capacity != before;
    }
    EXPECT_EQ(growths, 5);  // capacities 16, 32, 48, 64, 80
    EXPECT_EQ(text.length, 64u);
}

TEST(RtStringTest, ConcatenationPutsTheLeftOperandFirst) {
    const RtString a("A");
    const RtString b("B");
    const RtLiteral la("A");
    const RtLiteral lb("B");
    // Covers the operand types on either side. The expected texts also fix the number format: 1e10
    // keeps its point and gets a three-digit exponent, and 0.1f shows the digits of the float's
    // exact value.
    const struct {
        RtString result;
        const char* text;
    } cases[] = {
        {a + b, "AB"},
        {a + lb, "AB"},
        {a + "B", "AB"},
        {la + b, "AB"},
        {"A" + b, "AB"},
        {la + lb, "AB"},
        {RtLiteral("x") + 5, "x5"},
        {5 + RtLiteral("x"), "5x"},
        {RtLiteral("v=") + 0.5, "v=0.5"},
        {RtLiteral("e=") + 1e10, "e=1.e+010"},
        {RtLiteral("f=") + 0.5f, "f=0.5"},
        {0.25 + RtLiteral("x"), "0.25x"},
        {0.25f + RtLiteral("x"), "0.25x"},
        {a + -7, "A-7"},
        {a + 0.1f, "A0.1000000015"},
        {a + 2.5, "A2.5"},
        {-7 + b, "-7B"},
        {0.1f + b, "0.1000000015B"},
        {2.5 + b, "2.5B"},
        {a + static_cast<RtNumber>(0.5), "A0.5"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.result.buf, c.text);
    }
    // Compares the stored bytes, because a C string comparison would stop at the inner zero and
    // miss the appended "c".
    EXPECT_EQ(Stored(TextWithInnerZero() + "c"), std::string("a\0bc", 4));
    EXPECT_EQ(Stored(RtString() + RtString()), "");
}

// The six comparisons of a and b: ==, !=, <, <=, >, >=.
template <class A, class B>
std::array<RtInteger, 6> Relations(const A& a, const B& b) {
    return {a == b, a != b, a < b, a <= b, a > b, a >= b};
}

// Expected patterns in the order of Relations. Comparing all six at once shows whether the
// operators agree with each other.
constexpr std::array<RtInteger, 6> kEqual = {1, 0, 0, 1, 0, 1};
constexpr std::array<RtInteger, 6> kLess = {0, 1, 1, 1, 0, 0};
constexpr std::array<RtInteger, 6> kGreater = {0, 1, 0, 0, 1, 1};
// Only != holds, as for NaN.
constexpr std::array<RtInteger, 6> kUnordered = {0, 1, 0, 0, 0, 0};

TEST(RtStringTest, TextsCompareAsUnsignedBytes) {
    const RtString abc("abc");
    const RtString abd("abd");
    // This byte is negative where char is signed. It must still rank above 'z', which is 0x7A.
    const RtString high("\xE4");
    EXPECT_EQ(Relations(abc, abd), kLess);
    EXPECT_EQ(Relations(abc, "abd"), kLess);
    EXPECT_EQ(Relations("abd", abc), kGreater);
    EXPECT_EQ(Relations(abc, RtLiteral("abd")), kLess);
    EXPECT_EQ(Relations(RtLiteral("abc"), abc), kEqual);
    EXPECT_EQ(Relations(RtLiteral("b"), RtLiteral("a")), kGreater);
    EXPECT_EQ(Relations(high, "z"), kGreater);
    EXPECT_EQ(Relations(abc, RtString(abc)), kEqual);
    EXPECT_EQ(Relations(RtString(), ""), kEqual);
    // A null literal counts as an empty text, and any other text is greater.
    EXPECT_EQ(Relations(abc, RtLiteral(nullptr)), kGreater);
}

TEST(RtStringTest, EqualityOfTwoTextsComparesTheStoredLengthsFirst) {
    const RtString shorter("a");
    const RtString longer = TextWithInnerZero();
    // The stored lengths are 1 and 3, so == gives 0 at once. The != of two texts stops at the
    // first zero byte, finds "a" on both sides and gives 0 as well, so here the two operators are
    // not opposites.
    EXPECT_EQ(shorter == longer, 0);
    EXPECT_EQ(shorter != longer, 0);
    // A literal has no stored length, so the comparison ends at the first zero byte and the two
    // are equal.
    EXPECT_EQ(longer == "a", 1);
    EXPECT_EQ(longer != RtLiteral("a"), 0);
}

TEST(RtStringTest, TextsCompareWithNumbersThroughAtofAndAtoi) {
    const RtString ten("10");
    const RtString letters("abc");
    const RtString spaced(" 42");
    EXPECT_EQ(Relations(ten, 9.5), kGreater);
    EXPECT_EQ(Relations(9.5, ten), kLess);
    EXPECT_EQ(Relations(ten, 10.0f), kEqual);
    EXPECT_EQ(Relations(10.5f, ten), kGreater);
    // A text without leading digits reads as 0 and therefore equals it.
    EXPECT_EQ(Relations(letters, 0), kEqual);
    EXPECT_EQ(Relations(letters, 0.0), kEqual);
    EXPECT_EQ(Relations(spaced, 42), kEqual);
    EXPECT_EQ(Relations(43, spaced), kGreater);
    // Against an integer the text is read as an integer too, so the fraction is dropped before
    // comparing.
    EXPECT_EQ(Relations(RtString("3.9"), 3), kEqual);
    EXPECT_EQ(Relations(RtLiteral("3"), 4), kLess);
    EXPECT_EQ(Relations(4.5, RtLiteral("3")), kGreater);
    EXPECT_EQ(Relations(RtLiteral("0.5"), 0.5f), kEqual);
    EXPECT_EQ(Relations(0.5f, RtLiteral("0.5")), kEqual);
    EXPECT_EQ(Relations(RtLiteral("-1"), -2), kGreater);
    // The float keeps its exact value: 0.1f is not the double nearest 0.1.
    EXPECT_EQ(Relations(RtString("0.1"), 0.1f), kLess);
    // RtNumber may be float or double. As a float, 0.1 is slightly larger than the double read
    // from the text, so the text is less; as a double both are the same.
    EXPECT_EQ(Relations(RtString("0.1"), static_cast<RtNumber>(0.1)),
              sizeof(RtNumber) == sizeof(float) ? kLess : kEqual);
}

TEST(RtStringTest, AnyComparisonWithNaNHoldsOnlyForNotEqual) {
    const double doubleNan = std::numeric_limits<double>::quiet_NaN();
    const float floatNan = std::numeric_limits<float>::quiet_NaN();
    const RtString text("1");
    EXPECT_EQ(Relations(text, doubleNan), kUnordered);
    EXPECT_EQ(Relations(doubleNan, text), kUnordered);
    EXPECT_EQ(Relations(text, floatNan), kUnordered);
    EXPECT_EQ(Relations(floatNan, RtLiteral("1")), kUnordered);
    // The function also returns 0 for equal values, so a 0 alone does not prove equality when the
    // number may be NaN.
    EXPECT_EQ(CompareTextNumber(text, std::numeric_limits<RtNumber>::quiet_NaN()), 0);
}

TEST(RtStringTest, CompareFunctionsGiveTheSignOfTheComparison) {
    const RtString two("2");
    // The text "2" is compared with 3, 2 and 1, which gives -1, 0 and 1.
    for (const auto& [number, result] : {std::pair<RtNumber, RtInteger>{3, -1}, {2, 0}, {1, 1}}) {
        EXPECT_EQ(CompareTextNumber(two, number), result) << number;
        const RtInteger integer = static_cast<RtInteger>(number);
        EXPECT_EQ(CompareTextInteger(two, integer), result) << integer;
    }
    // Reading stops at the first character that is not part of the number.
    EXPECT_EQ(CompareTextInteger(RtString("-7x"), -7), 0);
    // Only the sign of CompareText is checked, not its size.
    EXPECT_LT(CompareText(RtString("abc"), "abd"), 0);
    EXPECT_EQ(CompareText(RtString("abc"), "abc"), 0);
    EXPECT_GT(CompareText(RtString("\x80"), "\x7f"), 0);
}

TEST(RtStringTest, TruncateCutsOnlyInsideTheText) {
    RtString text("hello");
    text.Truncate(2);
    EXPECT_EQ(Stored(text), "he");
    EXPECT_STREQ(text.buf, "he");
    // 15 lies inside the capacity but beyond the text: nothing is exposed.
    for (const RtInteger n : {-1, 5, 15, 16, INT_MAX, INT_MIN}) {
        RtString unchanged("hello");
        unchanged.Truncate(n);
        EXPECT_EQ(Stored(unchanged), "hello") << n;
    }
    RtString empty;
    // The shared empty buffer must stay in use and unchanged.
    empty.Truncate(0);
    ExpectEmptyShared(empty);
}

TEST(RtStringTest, TrimTrailingControlsRemovesBytesReadingAtMost31) {
    const struct {
        const char* text;
        const char* trimmed;
    } cases[] = {
        {"line\r\n", "line"},
        {"\x01\x1f\t", ""},
        {"ab\x80\xff", "ab"},
        {"a\nb ", "a\nb "},
        {"\x7f\x1f", "\x7f"},
    };
    for (const auto& c : cases) {
        RtString text(c.text);
        const std::uint32_t capacity = text.capacity;
        text.TrimTrailingControls();
        EXPECT_EQ(Stored(text), c.trimmed) << c.text;
        // Trimming only moves the end of the text and keeps the block.
        EXPECT_EQ(text.capacity, capacity);
        EXPECT_EQ(text.buf[text.length], '\0');
    }
    RtString empty;
    empty.TrimTrailingControls();
    ExpectEmptyShared(empty);
}

TEST(RtStringTest, TextsConvertToNumbersAsAtofAndAtoiRead) {
    EXPECT_EQ(RtString("  -1.5e2xyz").ToNumber(), RtNumber(-150));
    EXPECT_EQ(RtString("abc").ToNumber(), RtNumber(0));
    EXPECT_EQ(RtString(".5").ToNumber(), RtNumber(0.5));
    // Reading is decimal and ends at the first foreign character, so "0x10" gives 0 and "3.9"
    // gives 3. Leading spaces and a sign are accepted.
    const struct {
        const char* text;
        RtInteger value;
    } integers[] = {{"0x10", 0}, {"3.9", 3}, {"12abc", 12}, {"abc", 0}, {" -42", -42}, {"+7", 7}};
    for (const auto& c : integers) {
        EXPECT_EQ(RtString(c.text).ToInteger(), c.value) << c.text;
    }
}

TEST(RtStringTest, GetTextLengthStopsAtTheFirstZeroByte) {
    // The stored length is 3, but the function counts as a C string would.
    EXPECT_EQ(GetTextLength(TextWithInnerZero()), 1);
    EXPECT_EQ(GetTextLength(RtString("hello")), 5);
    EXPECT_EQ(GetTextLength(RtString()), 0);
}

TEST(RtStringTest, SwapExchangesTheFields) {
    RtString a("first");
    RtString b;
    char* const buffer = a.buf;
    a.Swap(b);
    ExpectEmptyShared(a);
    // The block itself changes hands, so pointers into it stay valid and now belong to the other
    // text.
    EXPECT_EQ(b.buf, buffer);
    EXPECT_EQ(Stored(b), "first");
}

TEST(RtStringTest, AFailedGrowthLeavesTheTextAsItWas) {
    RtString text("keep");
    char* const buffer = text.buf;
    // Adding the terminator to the largest 32-bit value would wrap to 0, and the next call wraps
    // when its size is rounded up. Both must be refused instead of giving a tiny block.
    EXPECT_THROW(text.Reserve(std::numeric_limits<std::uint32_t>::max(), true), std::bad_alloc);
    EXPECT_THROW(text.GetBuffer(std::numeric_limits<std::uint32_t>::max() - 1), std::bad_alloc);
    // The old block may be given up only once a new one exists, so after the exception the
    // pointer, capacity and text are the same.
    EXPECT_EQ(text.buf, buffer);
    EXPECT_EQ(text.capacity, 16u);
    EXPECT_EQ(Stored(text), "keep");
}

}  // namespace
