// GrowArray: the engine's growable array with a per-array growth step and
// first capacity.
//
// The storage always holds `capacity` constructed elements (made with new[]
// and released with delete[]); those from `count` on are not in use. Reserve
// grows it by one rule:
//   capacity > n            nothing happens;
//   firstCapacity >= n      the new capacity is firstCapacity;
//   otherwise               step * (n / step + 1), integer division.
// The elements in use are moved into the new storage in order (exchanged by
// the type's Swap where it has one, else copied), then the old elements are
// destroyed from the last to the first. Storage that cannot be obtained is
// run-time error 7 ("out of memory"), which ends the program.
//
// The rule grows by a fixed step, so a long run of appends through Reserve
// takes quadratic time; ReserveAhead gives such runs (a file being parsed)
// geometric growth by the same rule, and ReserveExactly and CopyExactlyFrom
// size an array whose count is known to that count alone.
#pragma once

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#include "runtime/RuntimeError.h"

template <typename T>
class GrowArray {
public:
    T* data = nullptr;
    std::int32_t count = 0;
    std::int32_t capacity = 0;
    std::int32_t step;
    std::int32_t firstCapacity;

    // growthStep must be above 0.
    explicit GrowArray(std::int32_t growthStep = 128, std::int32_t firstGrowth = 512)
        : step(growthStep), firstCapacity(firstGrowth) {}
    GrowArray(const GrowArray&) = delete;
    GrowArray& operator=(const GrowArray&) = delete;
    ~GrowArray() { delete[] data; }

    T& operator[](std::int32_t i) { return data[i]; }
    const T& operator[](std::int32_t i) const { return data[i]; }

    void Reserve(std::int32_t n) {
        if (capacity > n) return;
        Reallocate(firstCapacity >= n ? std::int64_t{firstCapacity} : std::int64_t{step} * (n / step + 1));
    }

    // Room for exactly n elements when fewer fit, outside the growth rule:
    // for an array whose final count is known before it is filled.
    void ReserveExactly(std::int32_t n) {
        if (capacity < n) Reallocate(n);
    }

    // Reserve for at least twice the capacity when n does not fit, so that n
    // appends through it reallocate only about log2(n) times.
    void ReserveAhead(std::int32_t n) {
        if (capacity > n) return;
        const std::int64_t doubled = std::max<std::int64_t>(2 * std::int64_t{capacity}, n);
        Reserve(static_cast<std::int32_t>(std::min<std::int64_t>(doubled, INT32_MAX)));
    }

    // element must not be one of this array's own: growing would free it.
    void Append(const T& element) {
        Reserve(count + 1);
        data[count] = element;
        ++count;
    }

    // The last element is copied into position i, and count falls by 1.
    void RemoveAt(std::int32_t i) {
        if (i != count - 1) data[i] = data[count - 1];
        --count;
    }

    // Empties this array, makes it hold at least source's count by the growth
    // rule (this array's own step and first capacity), then copies source's
    // elements in order.
    void CopyFrom(const GrowArray& source) {
        if (&source == this) return;
        count = 0;
        Reserve(source.count);
        CopyElements(source);
    }

    // The same with room for exactly source's count when fewer fit.
    void CopyExactlyFrom(const GrowArray& source) {
        if (&source == this) return;
        count = 0;
        ReserveExactly(source.count);
        CopyElements(source);
    }

    // Destroys this array's elements and takes source's into storage of
    // exactly their count; source is left with no storage.
    void TakeExactly(GrowArray& source) {
        if (&source == this) return;
        Release();
        Swap(source);
        Reallocate(count);
    }

    // Exchanges the storage, count and capacity with other; each array keeps
    // its own step and first capacity.
    void Swap(GrowArray& other) noexcept {
        std::swap(data, other.data);
        std::swap(count, other.count);
        std::swap(capacity, other.capacity);
    }

    // Destroys every element and releases the storage; step and first
    // capacity stay.
    void Release() {
        delete[] data;
        data = nullptr;
        count = 0;
        capacity = 0;
    }

private:
    void CopyElements(const GrowArray& source) {
        for (std::int32_t i = 0; i < source.count; ++i) data[i] = source.data[i];
        count = source.count;
    }

    // New storage of exactly n elements (n >= count) holding the elements in use.
    void Reallocate(std::int64_t n) {
        if (n > INT32_MAX) FailRuntime(kErrorOutOfMemory);
        T* fresh = nullptr;
        if (n > 0) {
            fresh = new (std::nothrow) T[static_cast<std::size_t>(n)];
            if (fresh == nullptr) FailRuntime(kErrorOutOfMemory);
        }
        for (std::int32_t i = 0; i < count; ++i) MoveElement(fresh[i], data[i]);
        delete[] data;
        data = fresh;
        capacity = static_cast<std::int32_t>(n);
    }

    static void MoveElement(T& to, T& from) {
        if constexpr (requires { to.Swap(from); }) {
            to.Swap(from);
        } else {
            to = std::move(from);
        }
    }
};
