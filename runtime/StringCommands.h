// The text commands of the BASIC dialect: substrings, search and replace, case
// changes, splitting into a text array, character codes, hexadecimal text of
// bytes and the sort of a range of texts.
//
// Positions are 0-based byte offsets; a text is a byte string and case changes
// touch only the ASCII letters. A literal is a pointer to zero-terminated bytes
// (null counts as the empty text). None of these commands reports an error:
// positions outside a text give the empty text or -1.
#pragma once

#include "runtime/RtArray.h"
#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

// The count bytes of text from start on (a negative count: to the end), clipped
// to the text; empty when start lies outside it.
RtString GetSubstring(const RtString& text, RtInteger start, RtInteger count);

// Index of the first occurrence of find at or after start, or -1. Both sides are
// taken up to their first zero byte; an empty find is found at start when start
// lies within the text, its end included; a negative start gives -1.
RtInteger FindText(const RtString& text, const RtString& find, RtInteger start);
RtInteger FindText(const RtString& text, const char* find, RtInteger start);
RtInteger FindText(const char* text, const RtString& find, RtInteger start);
RtInteger FindText(const char* text, const char* find, RtInteger start);
RtInteger FindText(RtLiteral text, RtLiteral find, RtInteger start);

// A copy of text with every occurrence of find replaced, left to right; the
// search never looks inside a replacement just inserted. A find without bytes
// before its first zero byte leaves the copy unchanged.
RtString ReplaceText(const RtString& text, const RtString& find, const RtString& replacement);

RtString ToUpperCase(const RtString& text);
RtString ToLowerCase(const RtString& text);

// The first byte of text that occurs (does not occur) in set, or null.
const char* FindFirstOf(const char* text, const char* set);
const char* FindFirstNotOf(const char* text, const char* set);

// Empties items, then appends every maximal run of bytes of text that are not
// in delimiters; returns the number of items. text and delimiters may be
// elements of items.
RtInteger SplitText(const RtString& text, RtArray<RtString>& items, const RtString& delimiters);

// The first byte of text as 0 to 255; 0 for the empty text.
RtInteger GetCharCode(const RtString& text);
// A text of length 1 holding the low 8 bits of code (code 0 too). Uses static
// storage: main thread only.
RtString CharToString(RtInteger code);
// 2 x count upper-case hexadecimal digits, high four bits of each byte first.
RtString BytesToHex(const void* bytes, RtInteger count);

// Negative when a sorts before b, positive after it, as truncated toward zero.
using RtStringCompare = RtNumber (*)(const RtString& a, const RtString& b);

// Sorts first to last (both included) in place by exchanging the elements'
// fields; null compare orders by unsigned bytes as strcmp does. Not stable.
// Stays inside the range whatever compare answers.
void SortStrings(RtString* first, RtString* last, RtStringCompare compare);
