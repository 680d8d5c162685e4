// The line-file commands over CurrentLineFile.
#include "runtime/LineFileCommands.h"

#include <cstdint>

#include "runtime/RtLineFile.h"
#include "runtime/RuntimeGlobals.h"

namespace {

// Truncation toward zero; values outside the integer range, and NaN, give a
// number that is no line.
RtInteger LineNumber(RtNumber line) {
    const double value = static_cast<double>(line);
    // The bounds lie one beyond the integer range because truncation pulls fractions back in:
    // 2147483647.9 still becomes 2147483647. The test is written as a negation so that NaN, which
    // fails both comparisons, also takes this exit and never reaches the cast, where it would be
    // undefined.
    if (!(value > -2147483649.0 && value < 2147483648.0)) return INT32_MIN;
    return static_cast<RtInteger>(value);
}

RtString ReadLine(const RtString& name, RtNumber line) {
    RtString text;
    CurrentLineFile.GetLine(name.buf, LineNumber(line), text);
    return text;
}

}  // namespace

void ReadLineFileText(const RtString& name, RtNumber line, RtString& text) { text = ReadLine(name, line); }

void ReadLineFileNumber(const RtString& name, RtNumber line, RtNumber& value) {
    value = ReadLine(name, line).ToNumber();
}

void ReadLineFileInteger(const RtString& name, RtNumber line, RtInteger& value) {
    value = ReadLine(name, line).ToInteger();
}

void WriteLineFileText(const RtString& name, RtNumber line, const RtString& text) {
    CurrentLineFile.PutLine(name.buf, LineNumber(line), text.buf);
}

void WriteLineFileNumber(const RtString& name, RtNumber line, RtNumber value) {
    // The temporary text lives until the end of this statement, so buf is valid for the whole
    // PutLine call but not after it.
    CurrentLineFile.PutLine(name.buf, LineNumber(line), RtString(value).buf);
}
