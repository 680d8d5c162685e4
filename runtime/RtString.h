// RtString: the text type of the BASIC dialect and of the whole engine.
//
// A text is a byte string with a terminating zero byte. Every empty text shares
// the read-only SharedEmptyText (capacity 0); a non-empty text owns one heap
// buffer whose capacity grows in 16-byte steps and never shrinks.
//
// A failed allocation raises std::bad_alloc and leaves the object as it was.
#pragma once

#include <cstdint>

#include "runtime/RtTypes.h"

// The one read-only empty text that every empty RtString points to.
extern char* const SharedEmptyText;

// A literal operand: a pointer to zero-terminated bytes, passed by value.
// It lets the operators take two literals, or a literal and a number, where
// neither operand is an RtString. A null pointer counts as the empty text.
struct RtLiteral {
    const char* text;
    RtLiteral(const char* t) : text(t) {}  // NOLINT: implicit by design
};

class RtString {
public:
    char* buf = SharedEmptyText;
    std::uint32_t capacity = 0;
    std::uint32_t length = 0;

    RtString() = default;
    RtString(const RtString& other);
    // Copies the bytes up to the first zero byte; null gives the empty text.
    RtString(const char* literal);  // NOLINT: implicit by design
    RtString(RtLiteral literal);    // NOLINT: implicit by design
    // Decimal digits; capacity 32.
    explicit RtString(RtInteger value);
    // The program's number-to-text rule with 10 digits; capacity 80.
    explicit RtString(double value);
    // As the double constructor, on the value widened exactly.
    explicit RtString(float value);
    ~RtString();

    // Makes room for n bytes and the terminator; keeps the text when keep is set.
    // With keep clear the buffer starts with a zero byte and length is left
    // for the caller to set.
    void Reserve(std::uint32_t n, bool keep);
    // Reserve(n, keep set), then buf for writing at most n bytes and a
    // terminator; call UpdateLength after. With n = 0 on an empty text the
    // result is SharedEmptyText, which must not be written.
    char* GetBuffer(std::uint32_t n);
    // Recomputes length after a direct write into buf: the bytes before the
    // first zero within the capacity; without one the last byte becomes zero.
    void UpdateLength();
    void Clear();
    // Cuts the text at n when 0 <= n < length; any other n changes nothing.
    void Truncate(RtInteger n);
    // Removes trailing bytes that read as a signed byte at most 31.
    void TrimTrailingControls();
    void MakeUpper();
    void MakeLower();

    // Copy and exchange: the old value is destroyed with the parameter.
    RtString& operator=(RtString other);
    // Capacity becomes exactly the literal's length + 1; the literal may lie
    // inside this text.
    RtString& operator=(const char* literal);
    // Through the literal constructor and an exchange (growth-rule capacity).
    void Assign(const char* literal);

    RtString& operator+=(RtLiteral literal);
    RtString& operator+=(const char* literal);
    // The stored length bytes, zero bytes included; may be this text itself.
    RtString& operator+=(const RtString& text);
    RtString& operator+=(RtInteger value);
    RtString& operator+=(float value);
    RtString& operator+=(double value);

    // atof of buf.
    RtNumber ToNumber() const;
    // atoi of buf.
    RtInteger ToInteger() const;

    // Exchanges the three fields with other; nothing is copied.
    void Swap(RtString& other) noexcept;

private:
    // Moves the text to a new buffer sized by the growth rule for n and
    // returns the old buffer, which the caller releases.
    char* Regrow(std::uint32_t n, bool keep);
    void Append(const char* bytes, std::uint32_t n);
};

// The number-to-text rule of the program: writes value with the given number
// of significant digits into buffer (at least 64 bytes) and returns buffer.
// Each program links one implementation; the RtString constructors finish the
// text (".0" becomes "0", a final "." is cut).
char* NumberToText(double value, int digits, char* buffer);

// Bytes before the first zero byte (not the stored length).
RtInteger GetTextLength(const RtString& text);
// strcmp of the two byte strings.
int CompareText(const RtString& text, RtLiteral literal);
// 1 when atof of the text is greater, -1 when less, 0 otherwise (NaN included).
RtInteger CompareTextNumber(const RtString& text, const RtNumber& number);
// 1 when atoi of the text is greater, -1 when less, 0 when equal.
RtInteger CompareTextInteger(const RtString& text, const RtInteger& number);

// Concatenation: the left operand's text, then the right operand appended.
// The const char* forms exist because a string literal converts to both
// RtString and RtLiteral; a literal with a number or two literals need
// RtLiteral("...") on the literal side.
RtString operator+(const RtString& left, const RtString& right);
RtString operator+(const RtString& left, RtLiteral right);
RtString operator+(const RtString& left, const char* right);
RtString operator+(RtLiteral left, const RtString& right);
RtString operator+(const char* left, const RtString& right);
RtString operator+(RtLiteral left, RtLiteral right);
RtString operator+(const RtString& left, RtInteger right);
RtString operator+(const RtString& left, float right);
RtString operator+(const RtString& left, double right);
RtString operator+(RtLiteral left, RtInteger right);
RtString operator+(RtLiteral left, float right);
RtString operator+(RtLiteral left, double right);
RtString operator+(RtInteger left, const RtString& right);
RtString operator+(float left, const RtString& right);
RtString operator+(double left, const RtString& right);
RtString operator+(RtInteger left, RtLiteral right);
RtString operator+(float left, RtLiteral right);
RtString operator+(double left, RtLiteral right);

// Comparisons give 1 or 0. Text with text: strcmp, except that == between two
// RtStrings first compares the stored lengths. Text with a float or double:
// atof of the text against the number as doubles (NaN: only != holds). Text
// with an RtInteger: atoi of the text against the integer.
#define QVX_DECLARE_COMPARISONS(L, R)      \
    RtInteger operator==(L left, R right); \
    RtInteger operator!=(L left, R right); \
    RtInteger operator<(L left, R right);  \
    RtInteger operator<=(L left, R right); \
    RtInteger operator>(L left, R right);  \
    RtInteger operator>=(L left, R right);

#define QVX_DECLARE_NUMBER_COMPARISONS(N)         \
    QVX_DECLARE_COMPARISONS(const RtString&, N)   \
    QVX_DECLARE_COMPARISONS(N, const RtString&)   \
    QVX_DECLARE_COMPARISONS(RtLiteral, N)         \
    QVX_DECLARE_COMPARISONS(N, RtLiteral)

QVX_DECLARE_COMPARISONS(const RtString&, const RtString&)
QVX_DECLARE_COMPARISONS(const RtString&, RtLiteral)
QVX_DECLARE_COMPARISONS(const RtString&, const char*)
QVX_DECLARE_COMPARISONS(RtLiteral, const RtString&)
QVX_DECLARE_COMPARISONS(const char*, const RtString&)
QVX_DECLARE_COMPARISONS(RtLiteral, RtLiteral)
QVX_DECLARE_NUMBER_COMPARISONS(RtInteger)
QVX_DECLARE_NUMBER_COMPARISONS(float)
QVX_DECLARE_NUMBER_COMPARISONS(double)

#undef QVX_DECLARE_NUMBER_COMPARISONS
#undef QVX_DECLARE_COMPARISONS
