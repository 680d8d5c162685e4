// RtString's storage: construction, growth, direct writes, assignment,
// appending and the conversions to numbers.
#include "runtime/RtString.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

// A string literal: read-only memory, so a stray write faults at once.
constinit char* const SharedEmptyText = const_cast<char*>("");

namespace {

// Lengths up to this one have a growth-rule capacity that fits in 32 bits.
constexpr std::uint64_t kMaxLength = std::numeric_limits<std::uint32_t>::max() - 32;

void Release(char* buffer) {
    // The shared empty text was never allocated and must not reach delete[]. Null is accepted
    // because Append passes it when no buffer was replaced.
    if (buffer != SharedEmptyText && buffer != nullptr) {
        delete[] buffer;
    }
}

// A length beyond 32-bit capacities can never be allocated.
std::uint32_t CheckedLength(std::uint64_t n) {
    // The 32 bytes held back keep the rounding in Regrow from wrapping around.
    if (n > kMaxLength) {
        throw std::bad_alloc();
    }
    return static_cast<std::uint32_t>(n);
}

std::uint32_t MeasureLiteral(const char* literal) {
    // A null literal counts as empty text.
    return literal == nullptr ? 0 : CheckedLength(std::strlen(literal));
}

// The finish that every program's number-to-text rule leaves to the
// constructors: ".0" becomes "0", a final "." is cut.
void FinishNumberText(char* text) {
    const std::size_t n = std::strlen(text);
    // "12." becomes "12" by the second branch, and ".0" becomes "0" by the first.
    if (n == 2 && text[0] == '.' && text[1] == '0') {
        std::strcpy(text, "0");
    } else if (n > 0 && text[n - 1] == '.') {
        text[n - 1] = '\0';
    }
}

}  // namespace

RtString::RtString(const RtString& other) {
    if (other.length != 0) {
        Reserve(other.length, false);
        // Copied by length, so a zero byte inside the text does not cut the copy short.
        std::memcpy(buf, other.buf, other.length);
        buf[other.length] = '\0';
        length = other.length;
    }
}

RtString::RtString(const char* literal) {
    const std::uint32_t n = MeasureLiteral(literal);
    if (n != 0) {
        Reserve(n, false);
        std::memcpy(buf, literal, n + 1);
        length = n;
    }
}

RtString::RtString(RtLiteral literal) : RtString(literal.text) {}

RtString::RtString(RtInteger value) {
    // to_chars writes no terminator, so one is stored at the end it returns. Asking for 15 gives a
    // capacity of 32.
    Reserve(15, false);
    *std::to_chars(buf, buf + 15, value).ptr = '\0';
    UpdateLength();
}

RtString::RtString(double value) {
    Reserve(63, false);
    // The digits go straight into the buffer, so the length has to be measured afterwards.
    FinishNumberText(NumberToText(value, 10, buf));
    UpdateLength();
}

RtString::RtString(float value) : RtString(static_cast<double>(value)) {}

RtString::~RtString() {
    Release(buf);
    buf = nullptr;
    capacity = 0;
    length = 0;
}

char* RtString::Regrow(std::uint32_t n, bool keep) {
    // The result is a multiple of 16 with room for n and the terminator: 14 gives 16, 15 gives 32.
    const std::uint32_t newCapacity = ((CheckedLength(n) + 1) & ~std::uint32_t{15}) + 16;
    char* fresh = new char[newCapacity];
    if (keep && length != 0) {
        std::memcpy(fresh, buf, length);
        fresh[length] = '\0';
    } else {
        fresh[0] = '\0';
    }
    // The old buffer is returned, not freed, since Append may still have to read from it; the
    // caller must release it. Without keep, length still holds its old value and the caller must
    // set it.
    char* old = buf;
    buf = fresh;
    capacity = newCapacity;
    return old;
}

void RtString::Reserve(std::uint32_t n, bool keep) {
    // Compared in 64 bits so that n + 1 cannot wrap. A request for 0 allocates nothing and may
    // leave the shared empty text in place.
    if (n != 0 && capacity < std::uint64_t{n} + 1) {
        Release(Regrow(n, keep));
    }
}

char* RtString::GetBuffer(std::uint32_t n) {
    // Gives room for n bytes and a terminator and keeps the present text. After writing into it,
    // call UpdateLength; for n = 0 the pointer may be the read-only empty text.
    Reserve(n, true);
    return buf;
}

void RtString::UpdateLength() {
    // Without a buffer of its own the text is the shared literal, which must not be written.
    if (capacity == 0) {
        length = 0;
        return;
    }
    const void* zero = std::memchr(buf, '\0', capacity);
    if (zero != nullptr) {
        length = static_cast<std::uint32_t>(static_cast<const char*>(zero) - buf);
    } else {
        // With no zero byte in the whole buffer, the last byte is given up for the terminator.
        buf[capacity - 1] = '\0';
        length = capacity - 1;
    }
}

void RtString::Clear() {
    Release(buf);
    buf = SharedEmptyText;
    capacity = 0;
    length = 0;
}

void RtString::Truncate(RtInteger n) {
    // A negative n, or one not below the length, changes nothing; this also keeps the write away
    // from the shared empty text.
    if (n >= 0 && static_cast<std::uint32_t>(n) < length) {
        buf[n] = '\0';
        length = static_cast<std::uint32_t>(n);
    }
}

void RtString::TrimTrailingControls() {
    // Bytes are compared as signed, so 0x80 to 0xFF count as negative and are cut as well: 0xE9 is
    // -23. A space, 32, stops the loop.
    while (length != 0 &&
           static_cast<std::int8_t>(static_cast<unsigned char>(buf[length - 1])) <= 31) {
        buf[--length] = '\0';
    }
}

RtString& RtString::operator=(RtString other) {
    // The parameter is already a copy, so assigning a string to itself works, and the old buffer
    // is freed with the parameter.
    Swap(other);
    return *this;
}

RtString& RtString::operator=(const char* literal) {
    const std::uint32_t n = MeasureLiteral(literal);
    if (n == 0) {
        Clear();
        return *this;
    }
    // The new text is complete before the old buffer goes, so literal may point into this string.
    // The capacity is exact here, so the next append has to grow the buffer.
    char* fresh = new char[n + 1];
    std::memcpy(fresh, literal, n);
    fresh[n] = '\0';
    Release(buf);
    buf = fresh;
    capacity = n + 1;
    length = n;
    return *this;
}

void RtString::Assign(const char* literal) {
    // Unlike operator=, this takes its capacity from Regrow's rounding and so may leave room to
    // append.
    RtString value(literal);
    Swap(value);
}

// The source may lie inside this text: it is read before the old buffer goes.
void RtString::Append(const char* bytes, std::uint32_t n) {
    if (n == 0) {
        return;
    }
    const std::uint32_t total = CheckedLength(std::uint64_t{length} + n);
    // The old buffer must live until the memcpy is done, because bytes may point into it.
    char* old = capacity < std::uint64_t{total} + 1 ? Regrow(total, true) : nullptr;
    std::memcpy(buf + length, bytes, n);
    buf[total] = '\0';
    length = total;
    Release(old);
}

RtString& RtString::operator+=(RtLiteral literal) {
    Append(literal.text, MeasureLiteral(literal.text));
    return *this;
}

RtString& RtString::operator+=(const char* literal) { return *this += RtLiteral(literal); }

RtString& RtString::operator+=(const RtString& text) {
    // Appending a string to itself works: its length is passed by value before Append changes it.
    Append(text.buf, text.length);
    return *this;
}

RtString& RtString::operator+=(RtInteger value) { return *this += RtString(value); }

RtString& RtString::operator+=(float value) { return *this += RtString(value); }

RtString& RtString::operator+=(double value) { return *this += RtString(value); }

// Reading stops at the first character that does not fit: "12abc" gives 12, and text without a
// leading number gives 0.
RtNumber RtString::ToNumber() const { return static_cast<RtNumber>(std::atof(buf)); }

RtInteger RtString::ToInteger() const { return std::atoi(buf); }

void RtString::Swap(RtString& other) noexcept {
    std::swap(buf, other.buf);
    std::swap(capacity, other.capacity);
    std::swap(length, other.length);
}

RtInteger GetTextLength(const RtString& text) {
    // Counts up to the first zero byte, so it can be less than the length field when the text
    // holds one inside.
    return static_cast<RtInteger>(std::strlen(text.buf));
}
