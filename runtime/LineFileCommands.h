// The program's line-file commands, on the runtime's one CurrentLineFile.
//
// The line number is truncated toward zero; one outside 0 to 255 reads
// "NO_DATA" or writes nothing, with error 7. A file that cannot be loaded reads
// "NO_FILE" with error 3 the first time. The program goes on in every case.
#pragma once

#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

void ReadLineFileText(const RtString& name, RtNumber line, RtString& text);
// atof of the line's text: "NO_DATA" and "NO_FILE" give 0.
void ReadLineFileNumber(const RtString& name, RtNumber line, RtNumber& value);
// atoi of the line's text.
void ReadLineFileInteger(const RtString& name, RtNumber line, RtInteger& value);
void WriteLineFileText(const RtString& name, RtNumber line, const RtString& text);
// The number's text by the program's number-to-text rule.
void WriteLineFileNumber(const RtString& name, RtNumber line, RtNumber value);
