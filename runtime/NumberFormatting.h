// Formatted numbers and the lengths of number and integer texts.
#pragma once

#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

// The value in fixed notation with decimals digits after the point, padded
// with blanks to at least |width| characters: on the left for a positive
// width, on the right for a negative one. Width and decimals are truncated
// toward zero; negative decimals count as 6. The digits are the value's 17
// significant digits rounded half up at the last decimal kept; infinities and
// NaN read "inf", "-inf" and "nan". The whole text is always produced.
RtString FormatNumber(RtNumber width, RtNumber decimals, RtNumber value);

// The length of the text that a number becomes (as RtString(value)).
RtInteger NumberTextLength(RtNumber value);

// The length of the decimal text of an integer.
RtInteger IntegerTextLength(RtInteger value);
