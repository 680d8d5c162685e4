// Concatenation and comparison of texts with texts, literals and numbers.
#include <cstdlib>
#include <cstring>

#include "runtime/RtString.h"

namespace {

const char* Bytes(const RtString& text) { return text.buf; }
// strcmp and atof need a valid pointer, so a null literal is read as "".
const char* Bytes(RtLiteral literal) { return literal.text != nullptr ? literal.text : ""; }
// Without this overload a const char* argument would be ambiguous, as it converts equally well to
// RtString and RtLiteral.
const char* Bytes(const char* literal) { return Bytes(RtLiteral(literal)); }

// The value a side takes in a comparison with a float or a double.
double AsNumber(const RtString& text) { return std::atof(text.buf); }
// atof gives 0 when no number starts the text, so the literal "abc" compares equal to 0.0.
double AsNumber(RtLiteral literal) { return std::atof(Bytes(literal)); }
double AsNumber(double value) { return value; }
// Widening keeps the float's own rounding: 0.1f becomes about 0.10000000149, so the text "0.1"
// compares as less than it.
double AsNumber(float value) { return value; }

// The value a side takes in a comparison with an RtInteger.
RtInteger AsInteger(const RtString& text) { return std::atoi(text.buf); }
// atoi stops at the decimal point: "12.9" equals the integer 12 but is greater than the double
// 12.0.
RtInteger AsInteger(RtLiteral literal) { return std::atoi(Bytes(literal)); }
RtInteger AsInteger(RtInteger value) { return value; }

template <class Left, class Right>
RtString Concatenate(const Left& left, const Right& right) {
    // Direct initialisation is needed because the constructors from numbers are explicit. The sum
    // grows in a new text, so neither operand changes and both may be the same object.
    RtString result(left);
    result += right;
    return result;
}

}  // namespace

int CompareText(const RtString& text, RtLiteral literal) {
    return std::strcmp(text.buf, Bytes(literal));
}

RtInteger CompareTextNumber(const RtString& text, const RtNumber& number) {
    const double value = AsNumber(text);
    return value > number ? 1 : value < number ? -1 : 0;
}

RtInteger CompareTextInteger(const RtString& text, const RtInteger& number) {
    const RtInteger value = AsInteger(text);
    // Two comparisons instead of a subtraction, which would overflow for values such as 2147483647
    // and -1.
    return value > number ? 1 : value < number ? -1 : 0;
}

RtString operator+(const RtString& l, const RtString& r) { return Concatenate(l, r); }
RtString operator+(const RtString& l, RtLiteral r) { return Concatenate(l, r); }
RtString operator+(const RtString& l, const char* r) { return Concatenate(l, r); }
RtString operator+(RtLiteral l, const RtString& r) { return Concatenate(l, r); }
RtString operator+(const char* l, const RtString& r) { return Concatenate(l, r); }
RtString operator+(RtLiteral l, RtLiteral r) { return Concatenate(l, r); }
RtString operator+(const RtString& l, RtInteger r) { return Concatenate(l, r); }
RtString operator+(const RtString& l, float r) { return Concatenate(l, r); }
RtString operator+(const RtString& l, double r) { return Concatenate(l, r); }
RtString operator+(RtLiteral l, RtInteger r) { return Concatenate(l, r); }
RtString operator+(RtLiteral l, float r) { return Concatenate(l, r); }
RtString operator+(RtLiteral l, double r) { return Concatenate(l, r); }
// C++ groups + from the left, so 1 + 2 + text adds the integers first and puts "3" before the
// text.
RtString operator+(RtInteger l, const RtString& r) { return Concatenate(l, r); }
RtString operator+(float l, const RtString& r) { return Concatenate(l, r); }
RtString operator+(double l, const RtString& r) { return Concatenate(l, r); }
RtString operator+(RtInteger l, RtLiteral r) { return Concatenate(l, r); }
RtString operator+(float l, RtLiteral r) { return Concatenate(l, r); }
RtString operator+(double l, RtLiteral r) { return Concatenate(l, r); }

// One comparison operator OP over the operand types L and R: LHS OP RHS.
#define QVX_COMPARISON(OP, L, R, LHS, RHS) \
    RtInteger operator OP(L l, R r) { return (LHS) OP(RHS) ? 1 : 0; }

// Kept apart from == because the pair of two RtStrings defines its own. LHS and RHS are
// expressions over the parameters l and r.
#define QVX_ORDERINGS(L, R, LHS, RHS)     \
    QVX_COMPARISON(!=, L, R, LHS, RHS)    \
    QVX_COMPARISON(<, L, R, LHS, RHS)     \
    QVX_COMPARISON(<=, L, R, LHS, RHS)    \
    QVX_COMPARISON(>, L, R, LHS, RHS)     \
    QVX_COMPARISON(>=, L, R, LHS, RHS)

#define QVX_COMPARISONS(L, R, LHS, RHS) \
    QVX_COMPARISON(==, L, R, LHS, RHS)  \
    QVX_ORDERINGS(L, R, LHS, RHS)

#define QVX_TEXT_COMPARISONS(L, R) QVX_COMPARISONS(L, R, std::strcmp(Bytes(l), Bytes(r)), 0)

// AS picks its overload by operand type, so one pattern serves all four pairings. The text "10" is
// greater than the integer 9, though as texts "10" sorts before "9".
#define QVX_NUMBER_COMPARISONS(N, AS)                       \
    QVX_COMPARISONS(const RtString&, N, AS(l), AS(r))       \
    QVX_COMPARISONS(N, const RtString&, AS(l), AS(r))       \
    QVX_COMPARISONS(RtLiteral, N, AS(l), AS(r))             \
    QVX_COMPARISONS(N, RtLiteral, AS(l), AS(r))

// Texts of different stored lengths are unequal without their bytes being read.
RtInteger operator==(const RtString& l, const RtString& r) {
    // With equal lengths strcmp still stops at the first zero byte, so bytes stored after it do
    // not count.
    return l.length == r.length && std::strcmp(l.buf, r.buf) == 0 ? 1 : 0;
}
// Only the orderings: the full set would define == a second time.
QVX_ORDERINGS(const RtString&, const RtString&, std::strcmp(Bytes(l), Bytes(r)), 0)
QVX_TEXT_COMPARISONS(const RtString&, RtLiteral)
QVX_TEXT_COMPARISONS(const RtString&, const char*)
QVX_TEXT_COMPARISONS(RtLiteral, const RtString&)
QVX_TEXT_COMPARISONS(const char*, const RtString&)
QVX_TEXT_COMPARISONS(RtLiteral, RtLiteral)
QVX_NUMBER_COMPARISONS(RtInteger, AsInteger)
QVX_NUMBER_COMPARISONS(float, AsNumber)
QVX_NUMBER_COMPARISONS(double, AsNumber)
