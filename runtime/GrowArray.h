// GrowArray: the engine's growable array with a per-array growth step and
// first capacity.
//
// The storage always holds `capacity` constructed elements (made with new[]
// and released with delete[]); those from `count` on are not in use. Reserve
// grows it by one rule:
//   capacity > n            nothing happens;
//   firstCapacity >= n      the new capacity is firstCapacity;
//   otherwise               step * (n / step + 1), integer division.
// The elements in use are copy-assigned into the new storage in order, then
// the old elements are destroyed from the last to the first. Storage that
// cannot be obtained is run-time error 7 ("out of memory"), which ends the
// program.
#pragma once

#include <cstdint>
#include <new>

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
        const std::int64_t grown =
            firstCapacity >= n ? std::int64_t{firstCapacity} : std::int64_t{step} * (n / step + 1);
        if (grown > INT32_MAX) FailRuntime(kErrorOutOfMemory);
        T* fresh = new (std::nothrow) T[static_cast<std::size_t>(grown)];
        if (fresh == nullptr) FailRuntime(kErrorOutOfMemory);
        for (std::int32_t i = 0; i < count; ++i) fresh[i] = data[i];
        delete[] data;
        data = fresh;
        capacity = static_cast<std::int32_t>(grown);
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
        for (std::int32_t i = 0; i < source.count; ++i) data[i] = source.data[i];
        count = source.count;
    }

    // Destroys every element and releases the storage; step and first
    // capacity stay.
    void Release() {
        delete[] data;
        data = nullptr;
        count = 0;
        capacity = 0;
    }
};
