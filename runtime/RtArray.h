// RtArray: the BASIC dynamic array of up to four dimensions.
//
// Two layouts share one set of shape rules (element count, strides, dimension
// count, bounds check, kept elements of a Redim): number and integer arrays keep
// 16 elements inside the object (RtInlineArray) and take heap storage only above
// that; every other element type lives in heap storage of constructed elements
// whose capacity grows in blocks (RtArrayBlock). The fields are public and in a
// fixed order: the debugger reads them and the compiled game code inlines
// element access with the checks of At.
//
// Element (i, j, k, l) is storage element i + j x stride1 + k x stride2 +
// l x stride3: the first index runs fastest. Counts and capacities are checked
// in 64 bits; one that does not fit in an int32, or storage that cannot be
// allocated, is error 7 and ends the program.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

#include "runtime/RtString.h"
#include "runtime/RtTypes.h"
#include "runtime/RuntimeError.h"

// Elements per allocation block of a general array. The game specialises it for
// a record type whose table grows in other steps.
template <typename T>
struct RtArrayBlock {
    static constexpr std::int32_t value = 64;
};

// The shape rules shared by both layouts. A works on any array type with the
// public fields data, stride1..3, sizes, dimensionCount and capacity.
namespace rtarray {

constexpr std::int32_t kInlineElements = 16;
constexpr std::int32_t kInlineStep = 8;
constexpr std::int64_t kMaxCapacity = std::numeric_limits<std::int32_t>::max();

// max(a, 0) x max(1, b) x max(1, c) x max(1, d); a count above kMaxCapacity is
// returned as kMaxCapacity + 1, so that no product can wrap.
inline std::int64_t ElementCount(RtInteger a, RtInteger b, RtInteger c, RtInteger d) {
    std::int64_t n = a > 0 ? a : 0;
    for (const RtInteger size : {b, c, d}) {
        if (size > 1) n = std::min(n * size, kMaxCapacity + 1);
    }
    return n;
}

// A capacity that must fit the int32 field: error 7 when it does not.
inline std::int32_t FittingCapacity(std::int64_t count) {
    if (count > kMaxCapacity) FailRuntime(kErrorOutOfMemory);
    return static_cast<std::int32_t>(count);
}

// count rounded down to a multiple of step, plus step: always more than count.
inline std::int32_t RoundedCapacity(std::int64_t count, std::int32_t step) {
    return FittingCapacity(count / step * step + step);
}

// Stores the sizes as given (size 0 clamped to at least 0), the strides from the
// stored sizes and the dimension count. Strides of a shape with a negative size
// wrap; no access that passes the bounds check ever uses them.
template <typename A>
void StoreShape(A& array, RtInteger a, RtInteger b, RtInteger c, RtInteger d) {
    const RtInteger size0 = a > 0 ? a : 0;
    const std::uint32_t stride2 = static_cast<std::uint32_t>(size0) * static_cast<std::uint32_t>(b);
    array.sizes[0] = size0;
    array.sizes[1] = b;
    array.sizes[2] = c;
    array.sizes[3] = d;
    array.stride1 = size0;
    array.stride2 = static_cast<std::int32_t>(stride2);
    array.stride3 = static_cast<std::int32_t>(stride2 * static_cast<std::uint32_t>(c));
    array.dimensionCount = d != 0 ? 4 : c != 0 ? 3 : b != 0 ? 2 : a > 0 ? 1 : 0;
}

// No sizes, strides or dimensions; the storage stays.
template <typename A>
void ClearShape(A& array) {
    StoreShape(array, 0, 0, 0, 0);
}

template <typename A>
RtInteger DimensionSize(const A& array, RtInteger dimension) {
    return dimension >= 0 && dimension < 4 ? array.sizes[dimension] : 0;
}

template <typename A>
RtInteger StoragePosition(const A& array, RtInteger i, RtInteger j, RtInteger k, RtInteger l) {
    return i + j * array.stride1 + k * array.stride2 + l * array.stride3;
}

// The first index, a negative one counted from the end once; error 9 when it
// lies outside dimension 0 or the array has no storage.
template <typename A>
RtInteger FirstIndex(const A& array, RtInteger i) {
    if (i < 0) i += array.sizes[0];
    if (i < 0 || array.data == nullptr || i >= array.sizes[0]) FailRuntime(kErrorOutOfBounds);
    return i;
}

// An index of dimension 1 to 3: below a size that is not 0, or 0 for size 0.
inline bool IndexFits(RtInteger size, RtInteger index) {
    return size != 0 ? index >= 0 && index < size : index == 0;
}

// The storage position of (i, j, k, l); error 9 when any index is outside.
template <typename A>
RtInteger ElementPosition(const A& array, RtInteger i, RtInteger j, RtInteger k, RtInteger l) {
    i = FirstIndex(array, i);
    if (!IndexFits(array.sizes[1], j) || !IndexFits(array.sizes[2], k) || !IndexFits(array.sizes[3], l)) {
        FailRuntime(kErrorOutOfBounds);
    }
    return StoragePosition(array, i, j, k, l);
}

// Hands every element that old and fresh share in their first `kept` dimensions
// (index 0 in the others) to keep(freshElement, oldElement). Per dimension from
// 1 on, the indices below m = min(old size, fresh size) are shared; once m is 0,
// only index 0 in that dimension and every later one. A negative size in a kept
// dimension leaves no element reachable, so nothing is shared.
template <typename A, typename Keep>
void KeepCommonElements(A& old, A& fresh, int kept, Keep keep) {
    RtInteger limit[4] = {std::min(old.sizes[0], fresh.sizes[0]), 1, 1, 1};
    bool onlyFirst = false;
    for (int dim = 1; dim < kept; ++dim) {
        if (old.sizes[dim] < 0 || fresh.sizes[dim] < 0) return;
        const RtInteger m = std::min(old.sizes[dim], fresh.sizes[dim]);
        if (m == 0) onlyFirst = true;
        limit[dim] = onlyFirst ? 1 : m;
    }
    for (RtInteger l = 0; l < limit[3]; ++l) {
        for (RtInteger k = 0; k < limit[2]; ++k) {
            for (RtInteger j = 0; j < limit[1]; ++j) {
                for (RtInteger i = 0; i < limit[0]; ++i) {
                    keep(fresh.data[StoragePosition(fresh, i, j, k, l)], old.data[StoragePosition(old, i, j, k, l)]);
                }
            }
        }
    }
}

// Exchanges storage and shape of two arrays of the same layout.
template <typename A>
void ExchangeStorage(A& a, A& b) noexcept {
    std::swap(a.data, b.data);
    std::swap(a.stride1, b.stride1);
    std::swap(a.stride2, b.stride2);
    std::swap(a.stride3, b.stride3);
    std::swap(a.sizes, b.sizes);
    std::swap(a.dimensionCount, b.dimensionCount);
    std::swap(a.capacity, b.capacity);
}

}  // namespace rtarray

// The general layout: heap storage of `capacity` constructed elements, released
// element by element, so texts and records holding texts are handled correctly.
template <typename T>
class RtArray {
public:
    T* data = nullptr;
    std::int32_t stride1 = 0;
    std::int32_t stride2 = 0;
    std::int32_t stride3 = 0;
    std::int32_t sizes[4] = {};
    std::int32_t dimensionCount = 0;
    std::int32_t capacity = 0;

    constexpr RtArray() = default;
    RtArray(const RtArray&) = delete;
    RtArray& operator=(const RtArray&) = delete;
    ~RtArray() { delete[] data; }

    // Sizes the array; every element up to the rounded count becomes its
    // default. Storage that is large enough is kept, except for a first size of
    // 0 or less, which always takes one fresh block.
    void Dim(RtInteger a, RtInteger b, RtInteger c, RtInteger d) {
        const std::int32_t wanted = rtarray::RoundedCapacity(rtarray::ElementCount(a, b, c, d), RtArrayBlock<T>::value);
        if (capacity < wanted || a <= 0) {
            delete[] data;
            data = nullptr;
            capacity = 0;
            data = new (std::nothrow) T[wanted]();
            if (data == nullptr) FailRuntime(kErrorOutOfMemory);
            capacity = wanted;
        } else {
            std::fill_n(data, wanted, T());
        }
        rtarray::StoreShape(*this, a, b, c, d);
    }

    // Resizes keeping the common elements: texts over their first two
    // dimensions, every other type the first rows in storage order. A first
    // size of 0 or less only clears the shape; storage and contents stay.
    void Redim(RtInteger a, RtInteger b, RtInteger c, RtInteger d) {
        if (a <= 0) {
            rtarray::ClearShape(*this);
            return;
        }
        RtArray fresh;
        fresh.Dim(a, b, c, d);
        if (dimensionCount > 0) {
            rtarray::KeepCommonElements(*this, fresh, kKeptDimensions, [](T& to, T& from) {
                if constexpr (std::is_same_v<T, RtString>) {
                    to.Swap(from);
                } else {
                    to = from;
                }
            });
        }
        rtarray::ExchangeStorage(*this, fresh);
    }

    RtInteger DimensionSize(RtInteger dimension) const { return rtarray::DimensionSize(*this, dimension); }

    T& At(RtInteger i) { return data[rtarray::FirstIndex(*this, i)]; }
    const T& At(RtInteger i) const { return data[rtarray::FirstIndex(*this, i)]; }

    // A new last element holding a copy of text; error 8 for an array with a
    // second dimension. text may be an element of this array.
    void Append(const RtString& text)
        requires std::is_same_v<T, RtString>
    {
        if (sizes[1] != 0) FailRuntime(kErrorTextArrayAppend);
        RtString item(text);
        Redim(sizes[0] + 1, 0, 0, 0);
        data[sizes[0] - 1].Swap(item);
    }

private:
    static constexpr int kKeptDimensions = std::is_same_v<T, RtString> ? 2 : 1;
};

// The number and integer layout: up to 16 elements live in inlineArea, larger
// storage on the heap. RtArray<RtNumber> and RtArray<RtInteger> are this layout.
template <typename T>
class RtInlineArray {
public:
    T* data = nullptr;
    T inlineArea[rtarray::kInlineElements] = {};
    std::int32_t stride1 = 0;
    std::int32_t stride2 = 0;
    std::int32_t stride3 = 0;
    std::int32_t sizes[4] = {};
    std::int32_t dimensionCount = 0;
    std::int32_t capacity = 0;

    constexpr RtInlineArray() = default;
    RtInlineArray(const RtInlineArray&) = delete;
    RtInlineArray& operator=(const RtInlineArray&) = delete;
    ~RtInlineArray() { ReleaseHeapStorage(); }

    // Sizes the array with capacity rounded past the next multiple of 8 and sets
    // every element of the storage to 0.
    void Dim(RtInteger a, RtInteger b, RtInteger c, RtInteger d) {
        DimTo(a, b, c, d, rtarray::RoundedCapacity(rtarray::ElementCount(a, b, c, d), rtarray::kInlineStep));
    }

    // As Dim, with a capacity of exactly the element count.
    void DimExact(RtInteger a, RtInteger b, RtInteger c, RtInteger d) {
        DimTo(a, b, c, d, rtarray::FittingCapacity(rtarray::ElementCount(a, b, c, d)));
    }

    // Resizes keeping the common box of all four dimensions; everything else is
    // 0. A first size of 0 or less only clears the shape.
    void Redim(RtInteger a, RtInteger b, RtInteger c, RtInteger d) {
        if (a <= 0) {
            rtarray::ClearShape(*this);
            return;
        }
        RtInlineArray fresh;
        fresh.Dim(a, b, c, d);
        if (dimensionCount > 0) {
            rtarray::KeepCommonElements(*this, fresh, 4, [](T& to, const T& from) { to = from; });
        }
        if (UsesInlineArea() || fresh.UsesInlineArea()) {
            // An inline area cannot change owners: copy into this array instead.
            Dim(a, b, c, d);
            std::copy_n(fresh.data, fresh.capacity, data);
        } else {
            rtarray::ExchangeStorage(*this, fresh);
        }
    }

    RtInteger DimensionSize(RtInteger dimension) const { return rtarray::DimensionSize(*this, dimension); }

    T& At(RtInteger i, RtInteger j, RtInteger k, RtInteger l) {
        return data[rtarray::ElementPosition(*this, i, j, k, l)];
    }
    const T& At(RtInteger i, RtInteger j, RtInteger k, RtInteger l) const {
        return data[rtarray::ElementPosition(*this, i, j, k, l)];
    }

    // Takes the source's sizes and elements. Assigning an array to itself
    // leaves it unchanged.
    RtArray<T>& Assign(const RtArray<T>& source) {
        RtArray<T>& self = static_cast<RtArray<T>&>(*this);
        if (&source == &self) return self;
        Dim(source.sizes[0], source.sizes[1], source.sizes[2], source.sizes[3]);
        const std::int64_t count =
            rtarray::ElementCount(source.sizes[0], source.sizes[1], source.sizes[2], source.sizes[3]);
        std::copy_n(source.data, count, data);
        return self;
    }

    // One dimension of count elements holding values[0] to values[count - 1].
    void FillFromList(RtInteger count, const T* values) {
        Dim(count, 0, 0, 0);
        if (count > 0) std::copy_n(values, count, data);
    }

private:
    bool UsesInlineArea() const { return data == inlineArea; }

    void ReleaseHeapStorage() {
        if (!UsesInlineArea()) delete[] data;
        data = nullptr;
        capacity = 0;
    }

    void DimTo(RtInteger a, RtInteger b, RtInteger c, RtInteger d, std::int32_t wanted) {
        if (capacity < wanted || a <= 0) {
            ReleaseHeapStorage();
            if (wanted <= rtarray::kInlineElements) {
                data = inlineArea;
            } else {
                data = new (std::nothrow) T[wanted];
                if (data == nullptr) FailRuntime(kErrorOutOfMemory);
            }
            capacity = wanted;
        }
        std::fill_n(data, capacity, T(0));
        rtarray::StoreShape(*this, a, b, c, d);
    }
};

template <>
class RtArray<RtNumber> : public RtInlineArray<RtNumber> {};

template <>
class RtArray<RtInteger> : public RtInlineArray<RtInteger> {};

static_assert(std::is_standard_layout_v<RtArray<RtNumber>> && std::is_standard_layout_v<RtArray<RtInteger>>,
              "the debugger and the game code read the array fields directly");
