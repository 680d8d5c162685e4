// FixedDeque: a double-ended ring of fixed capacity.
//
// Element i counted from the head lies in slot head + i (less the capacity
// where that passes the last slot). Head equal to tail means empty when the
// empty flag is set and full otherwise. An insertion or erasure in the middle
// rebuilds the elements in order into the second ring and exchanges the two,
// which leaves the deque linear (head 0). A deque of capacity 0 has no rings
// and refuses every push and insertion.
#pragma once

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

template <typename T>
class FixedDeque {
public:
    // A negative capacity counts as 0. Rings that cannot be allocated leave a
    // deque of capacity 0.
    explicit FixedDeque(std::int32_t capacity) {
        Allocate(capacity > 0 ? static_cast<std::uint32_t>(capacity) : 0);
    }
    FixedDeque(const FixedDeque&) = delete;
    FixedDeque& operator=(const FixedDeque&) = delete;
    virtual ~FixedDeque() { Release(); }

    // Discards the contents and takes new rings of the capacity; false, with
    // capacity 0, when they cannot be allocated.
    bool Reset(std::uint32_t capacity) {
        Release();
        return Allocate(capacity);
    }

    void Clear() {
        head_ = tail_ = 0;
        empty_ = true;
    }

    std::uint32_t Size() const {
        if (empty_) return 0;
        return head_ < tail_ ? tail_ - head_ : capacity_ - head_ + tail_;
    }
    bool Empty() const { return empty_; }
    bool Full() const { return Size() == capacity_; }
    std::uint32_t Capacity() const { return capacity_; }
    std::uint32_t Head() const { return head_; }

    // No bounds or emptiness test.
    T& At(std::uint32_t i) { return items_[Slot(i)]; }
    T& Back() { return items_[(tail_ == 0 ? capacity_ : tail_) - 1]; }

    bool PushBack(const T& value) {
        if (Full()) return false;
        items_[tail_] = value;
        tail_ = tail_ + 1 == capacity_ ? 0 : tail_ + 1;
        empty_ = false;
        return true;
    }

    bool PushFront(const T& value) {
        if (Full()) return false;
        head_ = (head_ == 0 ? capacity_ : head_) - 1;
        items_[head_] = value;
        empty_ = false;
        return true;
    }

    // The element is not returned: read it with Back first.
    bool PopBack() {
        if (empty_) return false;
        tail_ = (tail_ == 0 ? capacity_ : tail_) - 1;
        empty_ = tail_ == head_;
        return true;
    }

    bool PopFront() {
        if (empty_) return false;
        head_ = head_ + 1 == capacity_ ? 0 : head_ + 1;
        empty_ = head_ == tail_;
        return true;
    }

    // Makes value element i; false when i > Size() or the deque is full.
    bool Insert(std::uint32_t i, const T& value) {
        const std::uint32_t size = Size();
        if (i > size) return false;
        if (i == size) return PushBack(value);
        if (i == 0) return PushFront(value);
        if (Full()) return false;
        CopyOut(0, i, scratch_);
        scratch_[i] = value;
        CopyOut(i, size - i, scratch_ + i + 1);
        Relinearise(size + 1);
        return true;
    }

    // Removes element i; false when i >= Size().
    bool Erase(std::uint32_t i) {
        const std::uint32_t size = Size();
        if (i >= size) return false;
        if (i == size - 1) return PopBack();
        if (i == 0) return PopFront();
        CopyOut(0, i, scratch_);
        CopyOut(i + 1, size - i - 1, scratch_ + i);
        Relinearise(size - 1);
        return true;
    }

private:
    std::uint32_t Slot(std::uint32_t i) const {
        const std::uint32_t toEnd = capacity_ - head_;
        return i < toEnd ? head_ + i : i - toEnd;
    }

    bool Allocate(std::uint32_t capacity) {
        head_ = tail_ = 0;
        empty_ = true;
        if (capacity == 0) return true;
        items_ = new (std::nothrow) T[capacity];
        scratch_ = new (std::nothrow) T[capacity];
        if (items_ == nullptr || scratch_ == nullptr) {
            Release();
            return false;
        }
        capacity_ = capacity;
        return true;
    }

    void Release() {
        delete[] items_;
        delete[] scratch_;
        items_ = scratch_ = nullptr;
        capacity_ = head_ = tail_ = 0;
        empty_ = true;
    }

    // Elements first to first + count - 1 into to, in at most two block copies.
    void CopyOut(std::uint32_t first, std::uint32_t count, T* to) const {
        if (count == 0) return;
        const std::uint32_t start = Slot(first);
        const std::uint32_t before = std::min(count, capacity_ - start);
        std::copy_n(items_ + start, before, to);
        std::copy_n(items_, count - before, to + before);
    }

    // The scratch ring, holding size elements from slot 0, becomes the items.
    void Relinearise(std::uint32_t size) {
        std::swap(items_, scratch_);
        head_ = 0;
        tail_ = size == capacity_ ? 0 : size;
        empty_ = false;
    }

    T* items_ = nullptr;
    T* scratch_ = nullptr;
    std::uint32_t capacity_ = 0;
    std::uint32_t head_ = 0;
    std::uint32_t tail_ = 0;
    bool empty_ = true;
};
