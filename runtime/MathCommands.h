// The math commands of the BASIC dialect: trigonometry in degrees, powers,
// remainders, minimum and maximum, the box overlap test and random numbers.
//
// Real arithmetic is done in doubles in both number widths: float arguments
// are widened, the double result is rounded to RtNumber at the end.
#pragma once

#include "runtime/RtTypes.h"

RtNumber SinDegrees(RtNumber angle);
RtNumber CosDegrees(RtNumber angle);
RtNumber TanDegrees(RtNumber angle);
// -180 to 180 degrees.
RtNumber Atan2Degrees(RtNumber y, RtNumber x);
// 90 for v >= 1 and -90 for v <= -1.
RtNumber AsinDegrees(RtNumber v);
// 0 for v >= 1 and 180 for v <= -1.
RtNumber AcosDegrees(RtNumber v);

RtNumber Power(RtNumber x, RtNumber y);
// NaN for negative x.
RtNumber SquareRoot(RtNumber x);
// -x below 0, else x unchanged (NaN and -0 come back as they are).
RtNumber AbsNumber(RtNumber x);
// -2147483648 stays -2147483648.
RtInteger AbsInteger(RtInteger a);
// Remainder of the division truncated toward zero; 0 for b = 0 and for b = -1.
RtInteger IntegerMod(RtInteger a, RtInteger b);
// fmod(x, y); 0 for y = 0.
RtNumber NumberMod(RtNumber x, RtNumber y);

// a when a > b, otherwise b (equal values and NaN give b).
RtNumber MaxNumber(RtNumber a, RtNumber b);
// a when a < b, otherwise b (equal values and NaN give b).
RtNumber MinNumber(RtNumber a, RtNumber b);
RtInteger MaxInteger(RtInteger a, RtInteger b);
RtInteger MinInteger(RtInteger a, RtInteger b);
// The larger of a and b truncated toward zero (b saturates to the integer
// range; NaN never wins).
RtInteger MaxIntegerNumber(RtInteger a, RtNumber b);

// 1 when the boxes share at least one pixel. A size of 0 covers one pixel; a
// negative size extends the box from its start toward smaller coordinates.
RtInteger BoxesOverlap(RtInteger x1, RtInteger y1, RtInteger w1, RtInteger h1,
                       RtInteger x2, RtInteger y2, RtInteger w2, RtInteger h2);

// Reseeds the generator with the seed's 32 bits.
void SeedRandom(RtInteger seed);
// A value from 0 to n; 0 without drawing when n <= 0.
RtInteger RandomInteger(RtInteger n);
