// The text commands: substrings, search, replace, case, split, character codes,
// hexadecimal text and the sort of a range of texts.
#include "runtime/StringCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// The extreme values check that start and count are never added in a way that overflows.
constexpr RtInteger kMax = std::numeric_limits<RtInteger>::max();
constexpr RtInteger kMin = std::numeric_limits<RtInteger>::min();

// The stored bytes of a text, zero bytes included.
std::string Bytes(const RtString& text) { return std::string(text.buf, text.length); }

// A text holding exactly these bytes, zero bytes included.
RtString TextOf(const std::string& bytes) {
    RtString text;
    // An empty text stays as default-constructed, without storage of its own.
    if (bytes.empty()) return text;
    text.Reserve(static_cast<std::uint32_t>(bytes.size()), false);
    std::memcpy(text.buf, bytes.data(), bytes.size());
    // The terminator lies one past the bytes asked for, so this relies on Reserve leaving room for
    // it. The length is set by hand because the bytes were copied past the class.
    text.buf[bytes.size()] = 0;
    text.length = static_cast<std::uint32_t>(bytes.size());
    return text;
}

TEST(GetSubstringTest, ClipsToTheText) {
    struct Case {
        RtInteger start, count;
        const char* expected;
    };
    // Starts count from 0. A negative start gives an empty text and is not moved to 0, even where
    // the range would reach into the text, as with -2 and 4. A negative count means up to the end.
    // For start 2 and count kMax - 1 the sum would be kMax + 1, one too many for the type, yet the
    // result is simply "llo".
    const Case cases[] = {
        {1, 3, "ell"},       {3, -1, "lo"},         {3, 10, "lo"},   {5, 1, ""},
        {-1, 3, ""},         {0, 0, ""},            {0, -5, "hello"}, {0, 5, "hello"},
        {4, 1, "o"},         {1, kMax, "ello"},     {4, kMax, "o"},   {2, kMax - 1, "llo"},
        {kMax, kMax, ""},    {kMax, 1, ""},         {kMin, 5, ""},    {kMin, kMax, ""},
        {-2, 4, ""},         {kMax - 1, kMin, ""},
    };
    const RtString hello("hello");
    for (const Case& c : cases) {
        const RtString part = GetSubstring(hello, c.start, c.count);
        EXPECT_EQ(Bytes(part), c.expected) << c.start << ", " << c.count;
        // An empty result points at the shared empty text instead of at a buffer of its own.
        if (part.length == 0) {
            EXPECT_EQ(part.buf, SharedEmptyText) << c.start << ", " << c.count;
        }
    }
}

// The stored length decides where the text ends, not the first zero byte: from 1, three bytes are
// "b", zero and "c".
TEST(GetSubstringTest, KeepsZeroBytes) {
    const RtString text = TextOf(std::string("ab\0cd", 5));
    EXPECT_EQ(Bytes(GetSubstring(text, 0, 5)), std::string("ab\0cd", 5));
    EXPECT_EQ(Bytes(GetSubstring(text, 1, 3)), std::string("b\0c", 3));
    EXPECT_EQ(Bytes(GetSubstring(text, 3, -1)), "cd");
}

TEST(FindTextTest, EveryOperandCombinationAgrees) {
    struct Case {
        const char* text;
        const char* find;
        RtInteger start;
        RtInteger expected;
    };
    // An empty find is found at the start itself as long as that is not past the end: in "hello" 5
    // gives 5 and 6 gives -1. A negative start finds nothing and is not treated as 0. Positions
    // count from the beginning of the text, not from the start: "abc" in "abcabc" from 1 is at 3.
    const Case cases[] = {
        {"hello", "l", 0, 2},       {"hello", "l", 3, 3},     {"hello", "l", 4, -1},  {"hello", "", 2, 2},
        {"hello", "", 5, 5},        {"hello", "", 6, -1},     {"hello", "l", -1, -1}, {"hello", "", -1, -1},
        {"hello", "lo", 0, 3},      {"hello", "hello!", 0, -1}, {"", "", 0, 0},       {"", "a", 0, -1},
        {"hello", "h", kMax, -1},   {"hello", "h", kMin, -1}, {"aaa", "aa", 1, 1},    {"abcabc", "abc", 1, 3},
        {"hello", "hello", 0, 0},   {"x\xC8y", "\xC8", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" \"" << c.find << "\" from " << c.start);
        const RtString text(c.text);
        const RtString find(c.find);
        // The five calls cover texts, plain character pointers, both mixtures and literals, which
        // must not differ in their answers.
        EXPECT_EQ(FindText(text, find, c.start), c.expected);
        EXPECT_EQ(FindText(text, c.find, c.start), c.expected);
        EXPECT_EQ(FindText(c.text, find, c.start), c.expected);
        EXPECT_EQ(FindText(c.text, c.find, c.start), c.expected);
        EXPECT_EQ(FindText(RtLiteral(c.text), RtLiteral(c.find), c.start), c.expected);
    }
}

TEST(FindTextTest, StopsAtTheFirstZeroByte) {
    // Stored length 5, but for the search the text ends after "ab". An empty find is therefore
    // still found at 2, its end, and no longer at 3.
    const RtString text = TextOf(std::string("ab\0cd", 5));
    EXPECT_EQ(FindText(text, "cd", 0), -1);
    EXPECT_EQ(FindText(text, "b", 0), 1);
    EXPECT_EQ(FindText(text, "", 3), -1);
    EXPECT_EQ(FindText(text, "", 2), 2);
}

TEST(ReplaceTextTest, ReplacesEveryOccurrenceLeftToRight) {
    // Expected results are those of Python's str.replace.
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        const char* expected;
    };
    // The search goes on behind the replacement and never looks into it: "abb" with "ab" to "a"
    // gives "ab", which is not replaced again, and "a" to "aa" comes to an end. Occurrences do not
    // overlap: in "banana" the "ana" at 1 is taken, the search resumes at 4 and "na" is left,
    // giving "bAna". An empty find leaves the text as it is.
    const Case cases[] = {
        {"a.b.c", ".", "--", "a--b--c"},
        {"aaa", "a", "b", "bbb"},
        {"abb", "ab", "a", "ab"},
        {"xyz", "q", "r", "xyz"},
        {"xyz", "", "r", "xyz"},
        {"aaaa", "aa", "b", "bb"},
        {"a", "a", "aa", "aa"},
        {"aa", "a", "aa", "aaaa"},
        {"xax", "x", "", "a"},
        {"abcabc", "abc", "xyz", "xyzxyz"},
        {"banana", "ana", "A", "bAna"},
        {"hello world", "o", "0", "hell0 w0rld"},
        {"aXbXc", "X", "XX", "aXXbXXc"},
        {"", "a", "b", ""},
    };
    for (const Case& c : cases) {
        const RtString text(c.text);
        const RtString result = ReplaceText(text, RtString(c.find), RtString(c.replacement));
        EXPECT_EQ(Bytes(result), c.expected) << c.text << " / " << c.find << " / " << c.replacement;
        // The source text must be unchanged, whether the replacement is shorter, as long or longer
        // than the find.
        EXPECT_STREQ(text.buf, c.text);
    }
}

TEST(ReplaceTextTest, FindTextsWithZeroBytesStayInsideTheText) {
    // A find that is empty up to its zero byte finds nothing to replace.
    EXPECT_EQ(Bytes(ReplaceText(RtString("abc"), CharToString(0), RtString(""))), "abc");
    EXPECT_EQ(Bytes(ReplaceText(RtString("abc"), CharToString(0), RtString("x"))), "abc");
    // Stored length 3, matched as "a" at the last byte: the three bytes cannot
    // be overwritten in place, the rest after the occurrence is empty.
    EXPECT_EQ(Bytes(ReplaceText(RtString("ba"), TextOf(std::string("a\0x", 3)), RtString("xyz"))), "bxyz");
}

TEST(CaseTest, OnlyAsciiLettersChange) {
    struct Case {
        std::string text, upper, lower;
    };
    // The characters @ [ ` { are the direct neighbours of A-Z and a-z, so a range check that is
    // off by one shows up here. Bytes above 127 stay as they are, and letters behind a zero byte
    // are still converted.
    const Case cases[] = {
        {"Abc-z\xE4", "ABC-Z\xE4", "abc-z\xE4"},
        {"@[`{", "@[`{", "@[`{"},
        {"", "", ""},
        {std::string("a\0B", 3), std::string("A\0B", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        const RtString text = TextOf(c.text);
        EXPECT_EQ(Bytes(ToUpperCase(text)), c.upper);
        EXPECT_EQ(Bytes(ToLowerCase(text)), c.lower);
        // The functions return a new text and leave their argument alone, unlike MakeUpper and
        // MakeLower, which work in place.
        EXPECT_EQ(Bytes(text), c.text);
    }
    EXPECT_EQ(ToUpperCase(RtString()).buf, SharedEmptyText);
}

TEST(CaseTest, EveryByteAgreesWithTheCLocale) {
    std::string all;
    // Byte b ends up at index b - 1, because zero is left out.
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    RtString upper = TextOf(all);
    RtString lower = TextOf(all);
    upper.MakeUpper();
    lower.MakeLower();
    for (int b = 1; b < 256; ++b) {
        // Where char is signed, bytes from 128 up would read as negative numbers and never equal
        // the result of toupper, hence the cast.
        EXPECT_EQ(static_cast<unsigned char>(upper.buf[b - 1]), std::toupper(b)) << b;
        EXPECT_EQ(static_cast<unsigned char>(lower.buf[b - 1]), std::tolower(b)) << b;
    }
}

TEST(FindFirstTest, AgreesWithTheStandardString) {
    struct Case {
        const char* text;
        const char* set;
    };
    // With an empty set no character is in it: FindFirstOf gives null, and FindFirstNotOf gives
    // the start of a text that is not empty. The bytes 0x80 and 0xFF are negative as signed char,
    // which would matter to a lookup indexed by character.
    const Case cases[] = {{"hello", "lo"}, {"hello", "xyz"}, {"hello", ""},  {"", "a"},     {"", ""},
                          {"hello", "h"},  {"hello", "he"},  {"aaa", "a"},   {"  x", " "},  {"a\xFF\x80", "\x80\xFF"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" in \"" << c.set << '"');
        const std::string text(c.text);
        const std::size_t of = text.find_first_of(c.set);
        const std::size_t notOf = text.find_first_not_of(c.set);
        // The functions return a pointer into the text, or null, where std::string returns an
        // index or npos; the index is turned into such a pointer for the comparison.
        EXPECT_EQ(FindFirstOf(c.text, c.set), of == std::string::npos ? nullptr : c.text + of);
        EXPECT_EQ(FindFirstNotOf(c.text, c.set), notOf == std::string::npos ? nullptr : c.text + notOf);
    }
}

TEST(SplitTextTest, RunsBetweenDelimitersBecomeItems) {
    struct Case {
        std::string text;
        const char* delimiters;
        std::vector<std::string> items;
    };
    // A run of delimiters counts as one, and those at either end add no empty item: "a,,b," gives
    // "a" and "b". Without delimiters the whole text is one item, while an empty text gives none.
    // "\xFF" is kept apart from "b" because a hexadecimal escape takes every hexadecimal digit
    // that follows it.
    const Case cases[] = {
        {"a,,b,", ",", {"a", "b"}},
        {",,,", ",", {}},
        {"one two", " ,", {"one", "two"}},
        {"", ",", {}},
        {"abc", "", {"abc"}},
        {"", "", {}},
        {" lead and trail ", " ", {"lead", "and", "trail"}},
        {"x", ",", {"x"}},
        {"a;b,c d", ";, ", {"a", "b", "c", "d"}},
        {"a\xFF" "b", "\xFF", {"a", "b"}},
        // Zero bytes: kept inside an item, the last item ends at its first one.
        {std::string("ab\0c,d\0e", 8), ",", {std::string("ab\0c", 4), "d"}},
        {std::string("a,\0", 3), ",", {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" by \"" << c.delimiters << '"');
        RtArray<RtString> items;
        const RtInteger count = SplitText(TextOf(c.text), items, RtString(c.delimiters));
        // Ends the case on a wrong count, so that the loop below does not index past either list.
        ASSERT_EQ(count, static_cast<RtInteger>(c.items.size()));
        EXPECT_EQ(items.DimensionSize(0), count);
        for (RtInteger k = 0; k < count; ++k) EXPECT_EQ(Bytes(items.At(k)), c.items[k]) << k;
    }
}

TEST(SplitTextTest, EmptiesTheArrayFirst) {
    RtArray<RtString> items;
    // Starts with two dimensions and an old value, to show that neither the shape nor the contents
    // outlive the split.
    items.Dim(3, 2, 0, 0);
    items.data[0] = RtString("old");
    EXPECT_EQ(SplitText(RtString("p q"), items, RtString(" ")), 2);
    EXPECT_EQ(items.dimensionCount, 1);
    EXPECT_EQ(items.DimensionSize(1), 0);
    EXPECT_STREQ(items.At(0).buf, "p");
    EXPECT_STREQ(items.At(1).buf, "q");

    EXPECT_EQ(SplitText(RtString(""), items, RtString(" ")), 0);
    // A split without items leaves an array with no dimension at all, not one dimension of size 0.
    EXPECT_EQ(items.dimensionCount, 0);
}

// The text and the delimiters may be elements of the array being filled,
// whose storage is replaced as it grows past its first block.
TEST(SplitTextTest, TextAndDelimitersMayBeElementsOfTheArray) {
    std::string text;
    std::vector<std::string> expected;
    for (int k = 0; k < 100; ++k) {
        expected.push_back("w" + std::to_string(k));
        text += expected.back() + ",";
    }
    RtArray<RtString> items;
    // The text to split lands at index 1 and the delimiter at index 2, where the items "w1" and
    // "w2" will be stored.
    for (const std::string& element : {std::string("first"), text, std::string(",")}) {
        items.Append(RtString(element.c_str()));
    }
    // Emptying or filling the array destroys both arguments while they are in use, unless the
    // function has secured them first.
    ASSERT_EQ(SplitText(items.At(1), items, items.At(2)), 100);
    for (RtInteger k = 0; k < 100; ++k) EXPECT_EQ(Bytes(items.At(k)), expected[k]) << k;
}

TEST(CharacterCodeTest, GetCharCode) {
    // The code is that of the first byte, read as unsigned: 0xC8 gives 200, not -56. An empty text
    // gives 0.
    const std::pair<std::string, RtInteger> cases[] = {{"A", 65}, {"", 0}, {"\xC8", 200}, {"\xFF" "a", 255}, {"\x01", 1}};
    for (const auto& [text, code] : cases) EXPECT_EQ(GetCharCode(TextOf(text)), code) << text;
}

TEST(CharacterCodeTest, CharToStringTakesTheLowByte) {
    // Only the low eight bits count: 321 is 256 + 65 and gives 65, -1 gives 255, and kMin, whose
    // low bits are zero, gives 0.
    const std::pair<RtInteger, int> cases[] = {{65, 65}, {0, 0}, {321, 65}, {-1, 255}, {256, 0}, {200, 200}, {kMin, 0}};
    for (const auto& [code, byte] : cases) {
        const RtString text = CharToString(code);
        // Code 0 too gives a text of length 1 that holds a zero byte, not an empty text.
        EXPECT_EQ(text.length, 1u) << code;
        EXPECT_EQ(static_cast<unsigned char>(text.buf[0]), byte) << code;
        EXPECT_EQ(text.buf[1], 0) << code;
    }
    // Both results are alive at the same time, so a buffer shared between calls would show "B" in
    // the first.
    const RtString a = CharToString(65);
    const RtString b = CharToString(66);
    EXPECT_STREQ(a.buf, "A");
    EXPECT_STREQ(b.buf, "B");
}

TEST(BytesToHexTest, TwoUpperCaseDigitsPerByte) {
    const unsigned char pair[] = {0x1F, 0xA0};
    EXPECT_EQ(Bytes(BytesToHex(pair, 2)), "1FA0");
    // A count of zero or below reads no byte and gives the shared empty text.
    EXPECT_EQ(BytesToHex(pair, 0).buf, SharedEmptyText);
    EXPECT_EQ(BytesToHex(pair, -1).buf, SharedEmptyText);

    unsigned char all[256];
    std::string expected;
    for (int b = 0; b < 256; ++b) {
        all[b] = static_cast<unsigned char>(b);
        // Two digits and the terminator that snprintf adds.
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", b);
        expected += digits;
    }
    EXPECT_EQ(Bytes(BytesToHex(all, 256)), expected);
}

// ---------------------------------------------------------------------------
// SortStrings

std::vector<RtString> TextsOf(const std::vector<std::string>& values) {
    std::vector<RtString> texts;
    texts.reserve(values.size());
    for (const std::string& v : values) texts.push_back(TextOf(v));
    return texts;
}

std::vector<std::string> ValuesOf(const std::vector<RtString>& texts) {
    std::vector<std::string> values;
    for (const RtString& t : texts) values.push_back(Bytes(t));
    return values;
}

void Sort(std::vector<RtString>& texts, RtStringCompare compare) {
    // SortStrings takes pointers to the first and the last element, both included. An empty vector
    // has neither, so it must not get that far.
    if (!texts.empty()) SortStrings(&texts.front(), &texts.back(), compare);
}

// strcmp's order: unsigned bytes.
bool ByteOrder(const std::string& a, const std::string& b) { return std::strcmp(a.c_str(), b.c_str()) < 0; }

std::vector<std::string> RandomTexts(std::mt19937& random, int count) {
    std::uniform_int_distribution<int> length(0, 6);
    std::uniform_int_distribution<int> byte(1, 255);
    std::vector<std::string> values;
    for (int k = 0; k < count; ++k) {
        std::string v;
        // Every third text is made of "a", "b" and "c" only, which yields equal texts and shared
        // beginnings; the others use the bytes 1 to 255. Zero is left out because the comparisons
        // stop at it.
        for (int n = length(random); n > 0; --n) v.push_back(static_cast<char>(k % 3 == 0 ? 'a' + byte(random) % 3 : byte(random)));
        values.push_back(v);
    }
    return values;
}

RtNumber FoldedCompare(const RtString& a, const RtString& b) {
    for (std::size_t k = 0;; ++k) {
        const int x = std::tolower(static_cast<unsigned char>(a.buf[k]));
        const int y = std::tolower(static_cast<unsigned char>(b.buf[k]));
        // The loop ends at the first difference or where both texts end together. The terminator
        // makes a shorter text smaller than a longer one it begins, and keeps the loop inside both
        // buffers.
        if (x != y || x == 0) return static_cast<RtNumber>(x - y);
    }
}

RtNumber ScaledByteCompare(const RtString& a, const RtString& b) {
    const int order = std::strcmp(a.buf, b.buf);
    // strcmp promises only a sign, so the result is first reduced to -1, 0 or 1 and then scaled.
    // The answers are exactly -1.5, 0 and 1.5, which truncate to -1, 0 and 1.
    return static_cast<RtNumber>((order > 0) - (order < 0)) * static_cast<RtNumber>(1.5);
}
RtNumber AlwaysZero(const RtString&, const RtString&) { return 0; }
RtNumber AlwaysMinusHalf(const RtString&, const RtString&) { return static_cast<RtNumber>(-0.5); }
// Gives a consistent order, but cut toward zero both answers become 0, so the sort must not see
// it.
RtNumber AlmostOne(const RtString& a, const RtString& b) {
    return std::strcmp(a.buf, b.buf) < 0 ? static_cast<RtNumber>(-0.99) : static_cast<RtNumber>(0.99);
}

TEST(SortStringsTest, DefaultOrderIsByteOrder) {
    std::vector<RtString> small = TextsOf({"b", "a", "C"});
    Sort(small, nullptr);
    EXPECT_EQ(ValuesOf(small), (std::vector<std::string>{"C", "a", "b"}));

    std::vector<RtString> bytes = TextsOf({"\xC8", "ab", "", "Z", "a", "\x01", "\xC8"});
    Sort(bytes, nullptr);
    // Bytes compare as unsigned, so "\xC8" comes last; as signed characters it would come before
    // the empty text's neighbours. A text that begins another one goes first, as "a" before "ab".
    EXPECT_EQ(ValuesOf(bytes), (std::vector<std::string>{"", "\x01", "Z", "a", "ab", "\xC8", "\xC8"}));
}

TEST(SortStringsTest, AgreesWithStdSort) {
    // A fixed seed gives the same texts on each run with the same library, so a failure can be
    // repeated.
    std::mt19937 random(20240517);
    for (const int count : {1, 2, 3, 5, 16, 17, 100, 1000}) {
        for (int round = 0; round < 5; ++round) {
            std::vector<std::string> values = RandomTexts(random, count);
            // Rounds 0 to 2 are in random order, round 3 is already sorted and round 4, sorted
            // through reverse iterators, runs from largest to smallest.
            if (round == 3) std::sort(values.begin(), values.end(), ByteOrder);
            if (round == 4) std::sort(values.rbegin(), values.rend(), ByteOrder);
            std::vector<RtString> texts = TextsOf(values);
            Sort(texts, nullptr);
            std::sort(values.begin(), values.end(), ByteOrder);
            ASSERT_EQ(ValuesOf(texts), values) << count << " texts, round " << round;
        }
    }
}

TEST(SortStringsTest, CompareFunctionAnswersAreTruncated) {
    std::mt19937 random(7);
    std::vector<std::string> values = RandomTexts(random, 300);

    // A compare function of its own orders by its answers.
    std::vector<RtString> folded = TextsOf(values);
    Sort(folded, FoldedCompare);
    // Texts that differ only in case compare as equal and may stand in either order, so neighbours
    // are checked instead of comparing with one expected list.
    for (std::size_t k = 1; k < folded.size(); ++k) ASSERT_LE(FoldedCompare(folded[k - 1], folded[k]), 0) << k;

    // 1.5 counts as 1: the same order as the default.
    std::vector<RtString> scaled = TextsOf(values);
    Sort(scaled, ScaledByteCompare);
    std::vector<RtString> plain = TextsOf(values);
    Sort(plain, nullptr);
    EXPECT_EQ(ValuesOf(scaled), ValuesOf(plain));

    // Answers between -1 and 1 count as equal: the same moves as answering 0.
    std::vector<RtString> zero = TextsOf(values);
    // With each pair equal the result is not sorted, but the moves depend only on the answers. The
    // arrangement reached here is therefore the reference for functions whose answers truncate to
    // 0.
    Sort(zero, AlwaysZero);
    for (const RtStringCompare equal : {AlwaysMinusHalf, AlmostOne}) {
        std::vector<RtString> texts = TextsOf(values);
        Sort(texts, equal);
        EXPECT_EQ(ValuesOf(texts), ValuesOf(zero));
    }
}

TEST(SortStringsTest, ExchangesElementsWithoutCopyingBytes) {
    std::mt19937 random(11);
    std::vector<RtString> texts = TextsOf(RandomTexts(random, 200));
    // Holds buffer addresses, not contents. A multiset is needed because empty texts share one
    // address, which can then occur several times.
    std::multiset<const char*> before;
    for (const RtString& t : texts) before.insert(t.buf);
    Sort(texts, nullptr);
    std::multiset<const char*> after;
    for (const RtString& t : texts) after.insert(t.buf);
    // Equal sets mean that each buffer is still in use after the sort, only by another element
    // perhaps. Copied bytes would have brought new addresses.
    EXPECT_EQ(before, after);
}

// Adversarial compare functions: each argument must lie inside the range.
const RtString* g_first = nullptr;
// Points at the last element itself, not behind it.
const RtString* g_last = nullptr;
// Counted here and checked after the sort, so that one run reports how often it went outside.
int g_outside = 0;
// Drives the answers that change from call to call; set to 0 before each sort so that a run does
// not depend on the one before.
std::uint32_t g_state = 0;

RtNumber Checked(const RtString& a, const RtString& b, RtNumber answer) {
    // The addresses are compared, not the texts, so a pivot held in a copy outside the range would
    // count as outside as well.
    if (&a < g_first || &a > g_last || &b < g_first || &b > g_last) ++g_outside;
    return answer;
}
RtNumber AlwaysBelow(const RtString& a, const RtString& b) { return Checked(a, b, -1); }
RtNumber AlwaysAbove(const RtString& a, const RtString& b) { return Checked(a, b, 1); }
// Answers -1 first and then 1 in turn, whatever the texts are.
RtNumber Alternating(const RtString& a, const RtString& b) { return Checked(a, b, (g_state++ & 1) ? 1 : -1); }
RtNumber Erratic(const RtString& a, const RtString& b) {
    g_state = g_state * 1664525u + 1013904223u;
    // The two highest bits give 0 to 3, so the answers are -1, 0, 1 and 2. From state 0 the first
    // step gives 1013904223, which is below 2 to the 30th, so the first answer is -1.
    return Checked(a, b, static_cast<RtNumber>(static_cast<int>(g_state >> 30) - 1));
}
// A NaN has no integer value, and converting it directly is undefined in C++; the sort still has
// to end and stay in range.
RtNumber NotANumber(const RtString& a, const RtString& b) { return Checked(a, b, std::nan("")); }
RtNumber Enormous(const RtString& a, const RtString& b) {
    // Far outside the integer range, so truncation alone cannot represent it. One answer in three
    // is positive, starting with the first.
    return Checked(a, b, (g_state++ % 3 == 0) ? static_cast<RtNumber>(1e30) : static_cast<RtNumber>(-1e30));
}
RtNumber Infinite(const RtString& a, const RtString& b) {
    // The second lowest bit changes every two calls: two answers of minus infinity, then two of
    // plus infinity.
    return Checked(a, b, (g_state++ & 2) ? std::numeric_limits<RtNumber>::infinity() : -std::numeric_limits<RtNumber>::infinity());
}

TEST(SortStringsTest, InconsistentCompareFunctionsStayInsideTheRange) {
    // None of these describes a usable order. A scan that relies on the compare function to stop
    // it at the pivot would run past the ends, most easily with the constant answers.
    const RtStringCompare adversaries[] = {AlwaysBelow, AlwaysAbove, Alternating, Erratic, NotANumber, Enormous, Infinite};
    std::mt19937 random(3);
    for (const RtStringCompare compare : adversaries) {
        for (const int count : {1, 2, 3, 4, 10, 257}) {
            SCOPED_TRACE(::testing::Message() << count << " texts");
            // The range lies between two guards that must not be touched.
            std::vector<std::string> values = RandomTexts(random, count);
            std::vector<std::string> framed = values;
            framed.insert(framed.begin(), "guard before");
            framed.push_back("guard after");
            std::vector<RtString> texts = TextsOf(framed);
            g_first = &texts[1];
            // With the guard at index 0, the texts occupy 1 to count and the second guard sits at
            // count + 1. For 3 texts that is a vector of 5 with the range 1 to 3.
            g_last = &texts[count];
            g_outside = 0;
            g_state = 0;
            SortStrings(&texts[1], &texts[count], compare);
            EXPECT_EQ(g_outside, 0);
            EXPECT_STREQ(texts.front().buf, "guard before");
            EXPECT_STREQ(texts.back().buf, "guard after");
            std::vector<std::string> sorted = ValuesOf(texts);
            // No order can be expected from such answers, but the range must still hold the same
            // texts, with none lost or doubled.
            std::multiset<std::string> got(sorted.begin() + 1, sorted.end() - 1);
            EXPECT_EQ(got, std::multiset<std::string>(values.begin(), values.end()));
        }
    }
}

}  // namespace
