// Dynamic arrays: shapes, capacities, element positions, bounds, Redim and Append.
#include "runtime/RtArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "support/EndReport.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang announces the sanitizer through __has_feature and GCC through __SANITIZE_ADDRESS__. The
// tests are nested because a preprocessor without __has_feature could not parse its call in a
// shared condition.
#define QVX_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(QVX_ADDRESS_SANITIZER)
// Storage that cannot be had must come back from nothrow new as null, as it
// does without the sanitizer, so that the out-of-memory path can run.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif

namespace {

constexpr RtInteger kMaxInteger = std::numeric_limits<RtInteger>::max();

// A record of plain numbers, which takes the general array layout and whose fields must read 0
// after a reset.
struct ScriptRow {
    RtNumber kind;
    RtNumber time;
    RtNumber x;
};

// Has a text beside the number, so moving, resetting and dropping elements must go through
// RtString and cannot be a mere copying of bytes.
struct NamedRow {
    RtString name;
    RtNumber score;
};

// Stands for an element type with its own capacity block, set by the specialization of
// RtArrayBlock below.
struct SmallBlockRow {
    RtNumber value;
};

// Large enough that no address space holds a billion of them.
struct HugeRow {
    unsigned char bytes[1 << 20];
};

}  // namespace

// A specialization has to stand in the namespace of its template, which is why the unnamed
// namespace is closed around it. It must also come before RtArray<SmallBlockRow> is first used, or
// the general block size would be taken.
template <>
struct RtArrayBlock<SmallBlockRow> {
    static constexpr std::int32_t value = 8;
};

namespace {

// Sizes of the four dimensions, first dimension first, with 0 for one that is not used.
struct Shape {
    RtInteger sizes[4];
};

// ---------------------------------------------------------------------------
// Number and integer layout (both instances, both number widths).

template <typename A>
class InlineArrayTest : public ::testing::Test {
protected:
    using Element = std::remove_extent_t<decltype(A::inlineArea)>;

    // Every storage element holds its own position plus 1.
    static void FillWithPositions(A& array) {
        // Adding 1 keeps the element at position 0 apart from a reset element. The loop runs to
        // the capacity, so the spare elements behind the used ones are marked too and a reset that
        // skips them is noticed.
        for (std::int32_t k = 0; k < array.capacity; ++k) array.data[k] = static_cast<Element>(k + 1);
    }
};

using InlineArrayTypes = ::testing::Types<RtArray<RtNumber>, RtArray<RtInteger>>;
// Runs the suite once for numbers and once for integers, which have to behave alike.
TYPED_TEST_SUITE(InlineArrayTest, InlineArrayTypes);

TYPED_TEST(InlineArrayTest, NewArrayIsAllZero) {
    TypeParam array;
    EXPECT_EQ(array.data, nullptr);
    EXPECT_EQ(array.dimensionCount, 0);
    EXPECT_EQ(array.capacity, 0);
    // The combined value is 0 only if the three strides are all 0.
    EXPECT_EQ(array.stride1 | array.stride2 | array.stride3, 0);
    EXPECT_EQ(array.sizes[0] | array.sizes[1] | array.sizes[2] | array.sizes[3], 0);
}

// The capacity is the next multiple of 8 above the element count, even when the count is a
// multiple already: 7 gives 8, 8 gives 16 and 2 * 3 * 4 * 5 = 120 gives 128. Up to 16 elements
// stay in the inline area, so a size of 15 is inline and 16, with a capacity of 24, is not.
TYPED_TEST(InlineArrayTest, DimGivesShapeAndRoundedCapacity) {
    struct Case {
        Shape dim;
        Shape stored;
        std::int32_t dimensionCount, stride1, stride2, stride3, capacity;
        bool inlineStorage;
    };
    // The dimension count is the position of the last size that is not 0, so 4, 0, 0, -1 has four.
    // The strides are running products of the sizes: 2, 3, 4, 5 gives 2, 6 and 24. A negative
    // first size is stored as 0.
    const Case cases[] = {
        {{0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, 0, 0, 8, true},
        {{-3, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, 0, 0, 8, true},
        {{7, 0, 0, 0}, {7, 0, 0, 0}, 1, 7, 0, 0, 8, true},
        {{8, 0, 0, 0}, {8, 0, 0, 0}, 1, 8, 0, 0, 16, true},
        {{15, 0, 0, 0}, {15, 0, 0, 0}, 1, 15, 0, 0, 16, true},
        {{16, 0, 0, 0}, {16, 0, 0, 0}, 1, 16, 0, 0, 24, false},
        {{10, 3, 0, 0}, {10, 3, 0, 0}, 2, 10, 30, 0, 32, false},
        {{2, 3, 4, 5}, {2, 3, 4, 5}, 4, 2, 6, 24, 128, false},
        // A zero size counts as 1 element but gives zero strides after it.
        {{3, 0, 2, 0}, {3, 0, 2, 0}, 3, 3, 0, 0, 8, true},
        // Later sizes are stored unchanged and count as non-zero dimensions.
        {{5, -2, 0, 0}, {5, -2, 0, 0}, 2, 5, -10, 0, 8, true},
        {{0, 4, 0, 0}, {0, 4, 0, 0}, 2, 0, 0, 0, 8, true},
        {{4, 0, 0, -1}, {4, 0, 0, -1}, 4, 4, 0, 0, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Dim " << c.dim.sizes[0] << ", " << c.dim.sizes[1] << ", "
                                          << c.dim.sizes[2] << ", " << c.dim.sizes[3]);
        TypeParam array;
        array.Dim(c.dim.sizes[0], c.dim.sizes[1], c.dim.sizes[2], c.dim.sizes[3]);
        for (int d = 0; d < 4; ++d) EXPECT_EQ(array.sizes[d], c.stored.sizes[d]) << "dimension " << d;
        EXPECT_EQ(array.dimensionCount, c.dimensionCount);
        EXPECT_EQ(array.stride1, c.stride1);
        EXPECT_EQ(array.stride2, c.stride2);
        EXPECT_EQ(array.stride3, c.stride3);
        EXPECT_EQ(array.capacity, c.capacity);
        EXPECT_EQ(array.data == array.inlineArea, c.inlineStorage);
        // The whole capacity is checked, because a later Redim may bring spare elements into use.
        for (std::int32_t k = 0; k < array.capacity; ++k) EXPECT_EQ(array.data[k], 0) << "element " << k;
    }
}

// The position is i + j * stride1 + k * stride2 + l * stride3, so 4, 2 in a 10 by 3 array is 4 + 2
// * 10 = 24. A negative first index counts from the end of its dimension: -1 becomes 9, and with j
// = 2 the position is 29.
TYPED_TEST(InlineArrayTest, ElementPositionsRunFirstIndexFastest) {
    TypeParam flat;
    flat.Dim(10, 3, 0, 0);
    EXPECT_EQ(&flat.At(4, 2, 0, 0), &flat.data[24]);
    EXPECT_EQ(&flat.At(-1, 0, 0, 0), &flat.data[9]);
    EXPECT_EQ(&flat.At(-10, 0, 0, 0), &flat.data[0]);
    EXPECT_EQ(&flat.At(-1, 2, 0, 0), &flat.data[29]);

    TypeParam deep;
    deep.Dim(2, 3, 4, 5);
    EXPECT_EQ(&deep.At(1, 2, 3, 4), &deep.data[1 + 2 * 2 + 3 * 6 + 4 * 24]);
    EXPECT_EQ(&deep.At(0, 1, 0, 0), &deep.data[2]);
    EXPECT_EQ(&deep.At(0, 0, 1, 0), &deep.data[6]);
    EXPECT_EQ(&deep.At(0, 0, 0, 1), &deep.data[24]);

    // Index 0 of a dimension of size 0 is the only one it has.
    TypeParam gap;
    gap.Dim(3, 0, 2, 0);
    // The zero size makes stride2 0, so the third index adds nothing and the position stays 2.
    // Here different third indices name the same element.
    EXPECT_EQ(&gap.At(2, 0, 1, 0), &gap.data[2]);
}

// Ten elements would fit the inline area, but an array that has heap storage keeps it for a
// smaller size. Keeping the pointer and the capacity must not keep the values: the 14 elements
// beyond the new size are cleared as well.
TYPED_TEST(InlineArrayTest, DimResetsEveryElementAndKeepsLargeStorage) {
    TypeParam array;
    array.Dim(20, 0, 0, 0);
    ASSERT_NE(array.data, array.inlineArea);
    ASSERT_EQ(array.capacity, 24);
    this->FillWithPositions(array);
    typename TestFixture::Element* heap = array.data;

    array.Dim(10, 0, 0, 0);
    EXPECT_EQ(array.data, heap);
    EXPECT_EQ(array.capacity, 24);
    for (std::int32_t k = 0; k < 24; ++k) EXPECT_EQ(array.data[k], 0) << "element " << k;

    // Repeats the call with the same sizes, since a shortcut for an unchanged shape would leave
    // the old values standing.
    this->FillWithPositions(array);
    array.Dim(10, 0, 0, 0);
    for (std::int32_t k = 0; k < 24; ++k) EXPECT_EQ(array.data[k], 0) << "unchanged sizes, element " << k;

    // A first size of 0 or less always returns to the inline area.
    array.Dim(0, 0, 0, 0);
    EXPECT_EQ(array.data, array.inlineArea);
    EXPECT_EQ(array.capacity, 8);
}

// No rounding takes place: 20 elements give a capacity of 20 where Dim gives 24. A later request
// for 6 * 2 = 12 fits into it, so the capacity stays while the strides change.
TYPED_TEST(InlineArrayTest, DimExactTakesTheCountAsCapacity) {
    TypeParam array;
    array.DimExact(20, 0, 0, 0);
    EXPECT_EQ(array.capacity, 20);
    EXPECT_NE(array.data, array.inlineArea);
    array.DimExact(6, 2, 0, 0);
    EXPECT_EQ(array.capacity, 20);
    EXPECT_EQ(array.stride1, 6);

    TypeParam small;
    small.DimExact(10, 0, 0, 0);
    EXPECT_EQ(small.capacity, 10);
    // The inline area holds more than the ten elements asked for, but the capacity still reports
    // the exact count.
    EXPECT_EQ(small.data, small.inlineArea);
}

// A dimension number outside 0 to 3 gives 0 and does not end the program, unlike an element index
// outside the array.
TYPED_TEST(InlineArrayTest, DimensionSize) {
    TypeParam array;
    array.Dim(4, 3, 2, 1);
    const std::pair<RtInteger, RtInteger> cases[] = {{-1, 0}, {0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 0}, {kMaxInteger, 0}};
    for (const auto& [dimension, size] : cases) EXPECT_EQ(array.DimensionSize(dimension), size) << dimension;
}

TYPED_TEST(InlineArrayTest, RedimKeepsTheCommonBox) {
    // One element to look at after Redim: its index in the new shape and the position it had in
    // the old storage.
    struct Probe {
        RtInteger i, j, k, l;
        int oldPosition;  // -1: the element is 0 after Redim
    };
    struct Case {
        Shape before, after;
        std::vector<Probe> probes;
    };
    // Kept elements have to move, because the strides change. From 3 by 2 to 4 by 3, the element
    // 2, 1 was at 2 + 1 * 3 = 5 and goes to 2 + 1 * 4 = 6. Elements outside the shape they came
    // from must read 0, even where an old value lay at their new position.
    const Case cases[] = {
        {{3, 2, 0, 0}, {4, 3, 0, 0}, {{2, 1, 0, 0, 5}, {0, 0, 0, 0, 0}, {3, 2, 0, 0, -1}, {0, 2, 0, 0, -1}, {3, 0, 0, 0, -1}}},
        {{5, 4, 0, 0}, {2, 2, 0, 0}, {{1, 1, 0, 0, 6}, {0, 1, 0, 0, 5}, {1, 0, 0, 0, 1}}},
        {{4, 0, 0, 0}, {4, 3, 0, 0}, {{3, 0, 0, 0, 3}, {3, 1, 0, 0, -1}}},
        // Once a dimension has no common index, only index 0 of it and of every
        // later dimension is kept.
        {{2, 0, 4, 0}, {2, 3, 4, 0}, {{1, 0, 0, 0, 1}, {1, 0, 2, 0, -1}, {1, 1, 0, 0, -1}}},
        // A negative size leaves nothing reachable to keep; the program goes on.
        {{2, 0, -1, 0}, {2, 3, 4, 0}, {{0, 0, 0, 0, -1}, {1, 0, 0, 0, -1}}},
        {{3, -1, 0, 0}, {3, 2, 0, 0}, {{0, 0, 0, 0, -1}, {2, 1, 0, 0, -1}}},
        // Heap to inline, inline to heap and heap to heap.
        {{20, 0, 0, 0}, {5, 0, 0, 0}, {{4, 0, 0, 0, 4}, {0, 0, 0, 0, 0}}},
        {{5, 0, 0, 0}, {20, 0, 0, 0}, {{4, 0, 0, 0, 4}, {5, 0, 0, 0, -1}, {19, 0, 0, 0, -1}}},
        {{20, 0, 0, 0}, {40, 0, 0, 0}, {{19, 0, 0, 0, 19}, {20, 0, 0, 0, -1}, {39, 0, 0, 0, -1}}},
    };
    using Element = typename TestFixture::Element;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Redim " << c.before.sizes[0] << ", " << c.before.sizes[1] << ", "
                                          << c.before.sizes[2] << " to " << c.after.sizes[0] << ", "
                                          << c.after.sizes[1] << ", " << c.after.sizes[2]);
        TypeParam array;
        array.Dim(c.before.sizes[0], c.before.sizes[1], c.before.sizes[2], c.before.sizes[3]);
        this->FillWithPositions(array);
        array.Redim(c.after.sizes[0], c.after.sizes[1], c.after.sizes[2], c.after.sizes[3]);
        for (int d = 0; d < 4; ++d) EXPECT_EQ(array.sizes[d], c.after.sizes[d]);
        for (const Probe& p : c.probes) {
            // FillWithPositions stored position + 1, so an old position of 5 is expected as the
            // value 6.
            const Element expected = p.oldPosition < 0 ? Element(0) : static_cast<Element>(p.oldPosition + 1);
            EXPECT_EQ(array.At(p.i, p.j, p.k, p.l), expected) << p.i << ", " << p.j << ", " << p.k << ", " << p.l;
        }
    }
}

// Two dimensions grow and two shrink, with 120 elements before and after, so the rounded capacity
// is the same and gives no sign that the elements must move. The strides go from 2, 6, 24 to 3, 6,
// 30: the element 1, 1, 1, 1 moves from position 33 to 40.
TYPED_TEST(InlineArrayTest, RedimOfFourDimensionsKeepsEveryCommonElement) {
    using Element = typename TestFixture::Element;
    TypeParam array;
    array.Dim(2, 3, 4, 5);
    this->FillWithPositions(array);
    array.Redim(3, 2, 5, 4);
    EXPECT_EQ(array.capacity, 128);
    for (RtInteger l = 0; l < 4; ++l) {
        for (RtInteger k = 0; k < 5; ++k) {
            for (RtInteger j = 0; j < 2; ++j) {
                for (RtInteger i = 0; i < 3; ++i) {
                    const bool kept = i < 2 && j < 2 && k < 4 && l < 4;
                    // Uses the strides of the old shape, since the value tells where the element
                    // came from. An index counts as kept when it is below the smaller of the two
                    // sizes in all four dimensions.
                    const Element expected = kept ? static_cast<Element>(1 + i + j * 2 + k * 6 + l * 24) : Element(0);
                    ASSERT_EQ(array.At(i, j, k, l), expected) << i << ", " << j << ", " << k << ", " << l;
                }
            }
        }
    }
}

// After Redim to 0 the storage may still hold the old values, but the array has no elements. The
// next Redim therefore has nothing in common with it and must give zeros, not the numbers from
// before.
TYPED_TEST(InlineArrayTest, RedimToNothingAndBackLeavesZeros) {
    TypeParam array;
    array.Dim(5, 0, 0, 0);
    this->FillWithPositions(array);
    array.Redim(0, 0, 0, 0);
    EXPECT_EQ(array.dimensionCount, 0);
    EXPECT_EQ(array.DimensionSize(0), 0);
    EXPECT_EQ(array.capacity, 8);
    array.Redim(5, 0, 0, 0);
    for (RtInteger i = 0; i < 5; ++i) EXPECT_EQ(array.At(i, 0, 0, 0), 0) << i;

    // Redim on an array that was never dimensioned acts as a first Dim.
    TypeParam never;
    never.Redim(3, 2, 0, 0);
    EXPECT_EQ(never.dimensionCount, 2);
    EXPECT_EQ(never.At(2, 1, 0, 0), 0);
}

// The target has a smaller shape and different strides at the start; both must be replaced before
// the elements are copied. Assign returns the target itself, as an assignment does.
TYPED_TEST(InlineArrayTest, AssignCopiesSizesAndElements) {
    using Element = typename TestFixture::Element;
    TypeParam source;
    source.Dim(6, 4, 0, 0);
    this->FillWithPositions(source);
    TypeParam target;
    target.Dim(3, 0, 0, 0);
    EXPECT_EQ(&target.Assign(source), &target);
    EXPECT_EQ(target.dimensionCount, 2);
    EXPECT_EQ(target.stride1, 6);
    for (RtInteger j = 0; j < 4; ++j) {
        for (RtInteger i = 0; i < 6; ++i) EXPECT_EQ(target.At(i, j, 0, 0), static_cast<Element>(1 + i + 6 * j));
    }

    // Assigning an array to itself must not clear it before reading. The last element is 1 + 5 + 6
    // * 3 = 24.
    source.Assign(source);
    EXPECT_EQ(source.At(5, 3, 0, 0), static_cast<Element>(24));
}

TYPED_TEST(InlineArrayTest, FillFromList) {
    using Element = typename TestFixture::Element;
    // Nineteen values are more than the inline area holds, so the list is copied into heap
    // storage.
    const Element values[] = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3, 2, 3, 8};
    TypeParam array;
    array.FillFromList(19, values);
    EXPECT_EQ(array.DimensionSize(0), 19);
    for (RtInteger i = 0; i < 19; ++i) EXPECT_EQ(array.At(i, 0, 0, 0), values[i]) << i;

    // With a count of 0 the list may be null, and the earlier elements are no longer part of the
    // array.
    array.FillFromList(0, nullptr);
    EXPECT_EQ(array.dimensionCount, 0);
}

template <typename A>
class InlineArrayDeathTest : public InlineArrayTest<A> {};
// GoogleTest runs suites whose names end in DeathTest before the others, which is why these tests
// have a suite of their own.
TYPED_TEST_SUITE(InlineArrayDeathTest, InlineArrayTypes);

// With sizes 4 and 3 the first index may run from -4 to 3. Counting from the end applies to the
// first dimension alone, so -1 is refused for the second. A dimension of size 0 accepts index 0
// and nothing else. The extreme integers check that adding the size or multiplying by a stride
// does not bring a bad index back into range.
TYPED_TEST(InlineArrayDeathTest, AccessOutsideEndsWithError9) {
    struct Index {
        RtInteger i, j, k, l;
    };
    const Index outside[] = {{4, 0, 0, 0},  {-5, 0, 0, 0}, {0, 3, 0, 0}, {0, -1, 0, 0},
                             {0, 0, 1, 0},  {0, 0, 0, 1},  {0, 0, -1, 0}, {kMaxInteger, 0, 0, 0},
                             {std::numeric_limits<RtInteger>::min(), 0, 0, 0}};
    TypeParam array;
    array.Dim(4, 3, 0, 0);
    for (const Index& x : outside) {
        SCOPED_TRACE(::testing::Message() << x.i << ", " << x.j << ", " << x.k << ", " << x.l);
        EXPECT_ENDS_WITH_ERROR(array.At(x.i, x.j, x.k, x.l), 9);
    }
}

// Dim with 0 still provides storage for 8 elements, so the bounds must follow the sizes and not
// the capacity. A first size of 0 allows no index at all, whereas a later size of 0 allows index
// 0. A negative later size refuses even that.
TYPED_TEST(InlineArrayDeathTest, ArraysWithoutElementsEndWithError9) {
    TypeParam never;
    EXPECT_ENDS_WITH_ERROR(never.At(0, 0, 0, 0), 9);
    TypeParam empty;
    empty.Dim(0, 0, 0, 0);
    EXPECT_ENDS_WITH_ERROR(empty.At(0, 0, 0, 0), 9);
    EXPECT_ENDS_WITH_ERROR(empty.At(-1, 0, 0, 0), 9);
    TypeParam exact;
    exact.DimExact(0, 0, 0, 0);
    EXPECT_ENDS_WITH_ERROR(exact.At(0, 0, 0, 0), 9);
    TypeParam oneDimension;
    oneDimension.Dim(5, 0, 0, 0);
    EXPECT_ENDS_WITH_ERROR(oneDimension.At(0, 1, 0, 0), 9);
    TypeParam negativeSize;
    negativeSize.Dim(5, -2, 0, 0);
    EXPECT_ENDS_WITH_ERROR(negativeSize.At(0, 0, 0, 0), 9);
    TypeParam cleared;
    cleared.Dim(5, 0, 0, 0);
    cleared.Redim(0, 0, 0, 0);
    EXPECT_ENDS_WITH_ERROR(cleared.At(0, 0, 0, 0), 9);
}

// 65536 * 65536 is 2^32 and four such factors make 2^64. 46341 * 46341 = 2147488281 is just above
// the largest integer, 2147483647. That integer as a single size fits by itself, but rounding it
// up to a multiple of 8 does not.
TYPED_TEST(InlineArrayDeathTest, CountsThatDoNotFitEndWithError7) {
    // Products that wrap to 0 in 32 or 64 bits must not give a short array.
    const Shape shapes[] = {{65536, 65536, 0, 0}, {65536, 65536, 65536, 65536}, {kMaxInteger, kMaxInteger, kMaxInteger, kMaxInteger},
                            {kMaxInteger, 0, 0, 0}, {46341, 46341, 0, 0}};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(::testing::Message() << s.sizes[0] << ", " << s.sizes[1] << ", " << s.sizes[2] << ", " << s.sizes[3]);
        TypeParam array;
        EXPECT_ENDS_WITH_ERROR(array.Dim(s.sizes[0], s.sizes[1], s.sizes[2], s.sizes[3]), 7);
        EXPECT_ENDS_WITH_ERROR(array.Redim(s.sizes[0], s.sizes[1], s.sizes[2], s.sizes[3]), 7);
    }
    TypeParam exact;
    // The product is 2^31, one more than the largest integer, so it fails without any rounding.
    EXPECT_ENDS_WITH_ERROR(exact.DimExact(65536, 32768, 0, 0), 7);
}

// ---------------------------------------------------------------------------
// General layout.

TEST(GeneralArrayTest, CapacityGrowsInBlocks) {
    struct Case {
        Shape dim;
        std::int32_t capacity;
    };
    // Texts use blocks of 64 with the same rule as the inline layout: 63 gives 64, while 64 and 10
    // * 7 = 70 give 128.
    const Case textCases[] = {{{0, 0, 0, 0}, 64}, {{-1, 0, 0, 0}, 64}, {{63, 0, 0, 0}, 64}, {{64, 0, 0, 0}, 128}, {{10, 3, 0, 0}, 64}, {{10, 7, 0, 0}, 128}};
    for (const Case& c : textCases) {
        RtArray<RtString> texts;
        texts.Dim(c.dim.sizes[0], c.dim.sizes[1], c.dim.sizes[2], c.dim.sizes[3]);
        EXPECT_EQ(texts.capacity, c.capacity) << c.dim.sizes[0] << ", " << c.dim.sizes[1];
        for (std::int32_t k = 0; k < texts.capacity; ++k) {
            // An address comparison: empty elements share one buffer, in the spare part of the
            // storage too.
            ASSERT_EQ(texts.data[k].buf, SharedEmptyText) << k;
            ASSERT_EQ(texts.data[k].length, 0u);
        }
    }
    // The same rounding with the block of 8 from the specialization: 8 gives 16 and 30 gives 32.
    const Case smallBlockCases[] = {{{0, 0, 0, 0}, 8}, {{7, 0, 0, 0}, 8}, {{8, 0, 0, 0}, 16}, {{30, 0, 0, 0}, 32}};
    for (const Case& c : smallBlockCases) {
        RtArray<SmallBlockRow> rows;
        rows.Dim(c.dim.sizes[0], 0, 0, 0);
        EXPECT_EQ(rows.capacity, c.capacity) << c.dim.sizes[0];
    }
    RtArray<unsigned char> bytes;
    bytes.Dim(100, 0, 0, 0);
    EXPECT_EQ(bytes.capacity, 128);
    EXPECT_EQ(bytes.At(99), 0);
}

TEST(GeneralArrayTest, ShapeFollowsTheSharedRules) {
    RtArray<RtString> texts;
    texts.Dim(10, 3, 0, 0);
    EXPECT_EQ(texts.dimensionCount, 2);
    EXPECT_EQ(texts.stride1, 10);
    EXPECT_EQ(texts.stride2, 30);
    EXPECT_EQ(texts.DimensionSize(1), 3);
    EXPECT_EQ(texts.DimensionSize(4), 0);
    EXPECT_EQ(texts.DimensionSize(-1), 0);
}

// The second Dim has the same size, so nothing about the shape shows that work is needed; the old
// texts must still be let go and replaced by the shared empty one.
TEST(GeneralArrayTest, DimResetsRecordsAndReleasesTexts) {
    RtArray<NamedRow> rows;
    rows.Dim(21, 0, 0, 0);
    for (RtInteger i = 0; i < 21; ++i) {
        rows.At(i).name = RtString("a name longer than sixteen bytes");
        rows.At(i).score = static_cast<RtNumber>(i + 1);
    }
    rows.Dim(21, 0, 0, 0);
    for (RtInteger i = 0; i < 21; ++i) {
        EXPECT_EQ(rows.At(i).name.buf, SharedEmptyText) << i;
        EXPECT_EQ(rows.At(i).score, 0) << i;
    }
}

// The one-index access follows the same rule for negative indices: -1 is 30 - 1 = 29 and -30 is
// the first element.
TEST(GeneralArrayTest, OneIndexAccess) {
    RtArray<ScriptRow> rows;
    rows.Dim(30, 0, 0, 0);
    EXPECT_EQ(&rows.At(-1), &rows.data[29]);
    EXPECT_EQ(&rows.At(-30), &rows.data[0]);
    EXPECT_EQ(&rows.At(7), &rows.data[7]);
}

// With one dimension the kept rows stay at their positions. Growing must give zeros in rows 25 to
// 39, and shrinking to 7 must leave the first seven rows untouched.
TEST(GeneralArrayTest, RecordRedimKeepsTheFirstRows) {
    RtArray<ScriptRow> script;
    script.Dim(25, 0, 0, 0);
    for (RtInteger i = 0; i < 25; ++i) script.At(i) = {static_cast<RtNumber>(i + 1), 2, 3};

    script.Redim(40, 0, 0, 0);
    EXPECT_EQ(script.DimensionSize(0), 40);
    for (RtInteger i = 0; i < 25; ++i) EXPECT_EQ(script.At(i).kind, i + 1) << i;
    for (RtInteger i = 25; i < 40; ++i) {
        EXPECT_EQ(script.At(i).kind, 0) << i;
        EXPECT_EQ(script.At(i).x, 0) << i;
    }

    script.Redim(7, 0, 0, 0);
    EXPECT_EQ(script.DimensionSize(0), 7);
    for (RtInteger i = 0; i < 7; ++i) EXPECT_EQ(script.At(i).kind, i + 1) << i;

    // Repeats the growth with a record that holds a text, which must survive the change and be
    // empty in the added rows.
    RtArray<NamedRow> named;
    named.Dim(3, 0, 0, 0);
    named.At(2).name = RtString("third");
    named.Redim(5, 0, 0, 0);
    EXPECT_STREQ(named.At(2).name.buf, "third");
    EXPECT_EQ(named.At(4).name.buf, SharedEmptyText);
}

TEST(GeneralArrayTest, TextRedimKeepsTheBoxOfTwoDimensions) {
    RtArray<RtString> texts;
    texts.Dim(3, 2, 0, 0);
    for (RtInteger j = 0; j < 2; ++j) {
        // The name gives row and column, and the position is row + 3 * column, so a misplaced
        // element can be recognized from its text.
        for (RtInteger i = 0; i < 3; ++i) texts.data[i + 3 * j] = RtString(("r" + std::to_string(i) + "c" + std::to_string(j)).c_str());
    }
    // The stride drops from 3 to 2: r0c1 moves from position 3 to 2 and r1c1 from 4 to 3. The
    // texts of row 2 are lost, and the new third column at positions 4 and 5 must be empty,
    // although r1c1 used to be at 4.
    texts.Redim(2, 3, 0, 0);
    EXPECT_STREQ(texts.data[0].buf, "r0c0");
    EXPECT_STREQ(texts.data[1].buf, "r1c0");
    EXPECT_STREQ(texts.data[2].buf, "r0c1");
    EXPECT_STREQ(texts.data[3].buf, "r1c1");
    EXPECT_EQ(texts.data[4].buf, SharedEmptyText);
    EXPECT_EQ(texts.data[5].buf, SharedEmptyText);
}

TEST(GeneralArrayTest, RedimToNothingKeepsStorageButNoAccess) {
    RtArray<RtString> texts;
    texts.Dim(4, 0, 0, 0);
    texts.At(0) = RtString("kept");
    texts.Redim(0, 0, 0, 0);
    EXPECT_EQ(texts.dimensionCount, 0);
    EXPECT_EQ(texts.capacity, 64);
    // Looks into data directly, because At would refuse the index now that there are no
    // dimensions.
    EXPECT_STREQ(texts.data[0].buf, "kept");
    // The text still stored at position 0 must not come back: the empty shape shares no index with
    // the new one.
    texts.Redim(2, 0, 0, 0);
    EXPECT_EQ(texts.At(0).buf, SharedEmptyText);
}

// Append works on an array that was never dimensioned and makes it one-dimensional with size 1.
TEST(GeneralArrayTest, AppendAddsOneElementKeepingTheOthers) {
    RtArray<RtString> texts;
    texts.Append(RtString("first"));
    EXPECT_EQ(texts.DimensionSize(0), 1);
    EXPECT_EQ(texts.dimensionCount, 1);
    texts.Append(RtString("second"));
    texts.Append(RtString("third"));
    // The argument refers to the array's own storage. Append must keep its value through the
    // growth, or it would read an element that was already moved or released.
    texts.Append(texts.At(0));  // an element of the array itself
    ASSERT_EQ(texts.DimensionSize(0), 4);
    const char* expected[] = {"first", "second", "third", "first"};
    for (RtInteger i = 0; i < 4; ++i) EXPECT_STREQ(texts.At(i).buf, expected[i]) << i;

    // Adds the numbers 4 to 199, one at a time, which makes 200 elements. On the way the capacity
    // grows in blocks of 64 up to 256, so the early texts must survive several changes of storage.
    for (int n = 4; n < 200; ++n) texts.Append(RtString(static_cast<RtInteger>(n)));
    ASSERT_EQ(texts.DimensionSize(0), 200);
    EXPECT_EQ(texts.capacity, 256);
    EXPECT_STREQ(texts.At(2).buf, "third");
    EXPECT_STREQ(texts.At(199).buf, "199");
}

// For a size of 5 the valid indices run from -5 to 4; 5 and -6 are the nearest ones outside.
TEST(GeneralArrayDeathTest, AccessOutsideEndsWithError9) {
    RtArray<ScriptRow> never;
    EXPECT_ENDS_WITH_ERROR(never.At(0), 9);
    RtArray<RtString> empty;
    empty.Dim(0, 0, 0, 0);
    EXPECT_ENDS_WITH_ERROR(empty.At(0), 9);
    RtArray<ScriptRow> rows;
    rows.Dim(5, 0, 0, 0);
    const RtInteger outside[] = {5, -6, kMaxInteger, std::numeric_limits<RtInteger>::min()};
    for (const RtInteger i : outside) EXPECT_ENDS_WITH_ERROR(rows.At(i), 9) << i;
}

// One more element has no defined place in a shape of two dimensions, so Append ends the program
// with an error of its own, not with the bounds error.
TEST(GeneralArrayDeathTest, AppendToTwoDimensionsEndsWithError8) {
    RtArray<RtString> texts;
    texts.Dim(3, 2, 0, 0);
    EXPECT_ENDS_WITH_ERROR(texts.Append(RtString("x")), 8);
}

// The first two requests fail because the element count does not fit, one after rounding and the
// other as a product of 2^64.
TEST(GeneralArrayDeathTest, StorageThatCannotBeHadEndsWithError7) {
    RtArray<ScriptRow> rows;
    EXPECT_ENDS_WITH_ERROR(rows.Dim(kMaxInteger, 0, 0, 0), 7);
    EXPECT_ENDS_WITH_ERROR(rows.Dim(65536, 65536, 65536, 65536), 7);
    RtArray<HugeRow> huge;
    // This count does fit an integer, so the failure has to come from the allocation itself: 2^30
    // elements of 2^20 bytes are 2^50 bytes.
    EXPECT_ENDS_WITH_ERROR(huge.Dim(1 << 30, 0, 0, 0), 7);
}

}  // namespace
