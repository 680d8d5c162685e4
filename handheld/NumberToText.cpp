// The handheld programs' number-to-text rule: the C library's "%-#.*g", the
// leading zero of a fraction dropped, trailing zeros trimmed in fixed
// notation (the exponent form keeps them) and a point before the end or the
// exponent removed. Any zero reads "0".
#include <cstdio>
#include <cstring>

#include "runtime/RtString.h"

char* NumberToText(double value, int digits, char* buffer) {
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
