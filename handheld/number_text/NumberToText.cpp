// The handheld programs' number-to-text rule: the C library's "%-#.*g", the
// leading zero of a fraction dropped, trailing zeros trimmed in fixed
// notation (the exponent form keeps them) and a point before the end or the
// exponent removed. Any zero reads "0".
#include <cmath>
#include <cstdio>
#include <cstring>

#include "runtime/RtString.h"

namespace {

// The rule's text of a whole number of 1 up to `digits` digits: its digits
// alone (the "%g" form with the point and its zeros trimmed away).
bool WholeNumberText(double value, int digits, char* buffer) {
    const double magnitude = std::fabs(value);
    if (digits < 1 || magnitude < 1 || magnitude >= 1e15 || magnitude >= std::pow(10.0, digits)) return false;
    if (magnitude != std::floor(magnitude)) return false;
    char reversed[16];
    int n = 0;
    for (auto whole = static_cast<long long>(magnitude); whole != 0; whole /= 10) reversed[n++] = '0' + whole % 10;
    char* out = buffer;
    if (value < 0) *out++ = '-';
    while (n > 0) *out++ = reversed[--n];
    *out = '\0';
    return true;
}

}  // namespace

char* NumberToText(double value, int digits, char* buffer) {
    // The HUD turns whole numbers into text many times a frame: they skip
    // the C library's formatting.
    if (WholeNumberText(value, digits, buffer)) return buffer;
    // Negative zero would be trimmed down to a lone "-".
    if (value == 0) value = 0;
    // The callers' buffers hold 63 characters: %g with ten digits needs at most 17.
    std::snprintf(buffer, 64, "%-#.*g", digits, value);
    char* t = buffer[0] == '-' ? buffer + 1 : buffer;
    if (t[0] == '0' && t[1] == '.') std::memmove(t, t + 1, std::strlen(t));
    char* e = std::strchr(buffer, 'e');
    if (e == nullptr) {
        std::size_t length = std::strlen(buffer);
        while (length > 2 && buffer[length - 1] == '0') buffer[--length] = '\0';
        e = buffer + length;
    }
    if (e != buffer && e[-1] == '.') std::memmove(e - 1, e, std::strlen(e) + 1);
    return buffer;
}
