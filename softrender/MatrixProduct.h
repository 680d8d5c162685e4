// The product of two Fixed16 matrices stored row after row.
#pragma once

#include "softrender/FixedMath.h"

// out = a x b, each entry the 64-bit sum of its four products shifted right
// by 16 once; out may be a or b.
void MultiplyMatrices(Fixed16* out, const Fixed16* a, const Fixed16* b);
