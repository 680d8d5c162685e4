#!/usr/bin/env python3
"""Writes the tables of expected number texts computed with Python's
decimal module from the exact value of each double.

Usage: python3 tests/runtime/number_text_oracle.py
(rewrites NumberTextCases.inc and FormatNumberCases.inc beside it)

Number to text: the exact value, correctly rounded to 17 significant digits
(half even), rounded half up to 10 significant digits; fixed notation when the
unrounded magnitude is from -1 to 9, otherwise d.ddddddddde+XXX; trailing
fraction zeros removed, then ".0" -> "0" and a final "." cut.

Formatted numbers: the same 17 digits rounded half up at the last decimal
kept, written in fixed notation and padded to the width (negative: on the
right); negative decimals count as 6.
"""

import math
import os
import random
import struct
from decimal import ROUND_HALF_EVEN, ROUND_HALF_UP, Context, Decimal

SEVENTEEN = Context(prec=17, rounding=ROUND_HALF_EVEN, Emin=-999999, Emax=999999)
TEN = Context(prec=10, rounding=ROUND_HALF_UP, Emin=-999999, Emax=999999)
EXACT = Context(prec=2000, Emin=-999999, Emax=999999)


def seventeen_digits(value):
    """|value| correctly rounded to 17 significant digits."""
    return SEVENTEEN.plus(Decimal(abs(value)))


def significand_exponent(d):
    """E with d = 0.d1d2... x 10^E; 0 for zero."""
    return 0 if d == 0 else d.adjusted() + 1


def trim_fraction_zeros(text):
    if "." not in text:
        return text
    return text.rstrip("0")


def number_text(value):
    if math.isnan(value):
        return "nan"
    if math.isinf(value):
        return "-inf" if value < 0 else "inf"
    d = seventeen_digits(value)
    magnitude = significand_exponent(d) - 1
    r = TEN.plus(d)
    e = significand_exponent(r)
    sign = "-" if value < 0 else ""
    if -1 <= magnitude <= 9:
        places = max(10 - e, 0)
        text = format(r.quantize(Decimal(1).scaleb(-places), context=EXACT), "f")
        text = trim_fraction_zeros(text)
    else:
        mantissa = r.scaleb(-(e - 1), context=EXACT)
        body = trim_fraction_zeros(format(mantissa.quantize(Decimal("1.000000000"), context=EXACT), "f"))
        text = body + "e" + format(e - 1, "+04d")
    text = sign + text
    if text == ".0":
        return "0"
    if text.endswith("."):
        return text[:-1]
    return text


def format_number(width, decimals, value):
    w = int(width)
    d = int(decimals)
    if d < 0:
        d = 6
    if math.isnan(value):
        text = "nan"
    elif math.isinf(value):
        text = "-inf" if value < 0 else "inf"
    else:
        kept = seventeen_digits(value).quantize(Decimal(1).scaleb(-d), rounding=ROUND_HALF_UP, context=EXACT)
        text = format(kept, "f")
        if math.copysign(1.0, value) < 0:
            text = "-" + text
    return text.rjust(w) if w >= 0 else text.ljust(-w)


def widen(value):
    """The float nearest to value, as a double; infinities beyond the float range."""
    try:
        return struct.unpack("f", struct.pack("f", value))[0]
    except OverflowError:
        return math.copysign(math.inf, value)


def literal(value):
    if math.isinf(value):
        return "-kInf" if value < 0 else "kInf"
    return value.hex()


def cpp_text(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def number_values():
    values = [
        0.0, 1.0, 100.0, 0.5, -2.25, 0.1, 1 / 3, 2 / 3, 320 / 3, 3.14159265358979,
        0.99999999996, 1234567890.0, 9999999999.6, 1e10, 12345678901.0, 1e100, 0.05,
        0.001234, -1e-100,
        9999999999.5, 9999999999.4, 999999999.95, 0.099999999995, 0.09999999999, 0.0999999999949,
        5e-324, -5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, -1.7976931348623157e308,
        1e9, 1e-5, 123456789.0, 65536.0, -0.5, 0.25, 2.5, 99.99, 1234.5678, 2e15, 1e-10,
        1e22, 1e23, 4.35, 0.15, 2.675, 1.0000000005, 1.00000000049999, 7e-1, 1e-1 * 3,
    ]
    values += [math.nextafter(x, 0) for x in (0.1, 1.0, 1e10, 1e9, 10.0)]
    values += [math.nextafter(x, math.inf) for x in (0.1, 1.0, 1e10, 1e9)]
    values += [widen(x) for x in (0.1, 0.001, 0.0001, 1 / 3, 3.14159, 99.99, 1234.5678, 2e15,
                                  123456789.0, 1e10, 0.2, 16777217.0)]
    rng = random.Random(20240501)
    for _ in range(300):
        exponent = rng.uniform(-120, 120)
        values.append(rng.choice((1, -1)) * 10 ** exponent)
    # Ten digits followed by a 5: the double nearest to a tie at the tenth digit.
    for _ in range(120):
        digits = rng.randrange(10 ** 9, 10 ** 10)
        exponent = rng.randrange(-14, 14)
        text = f"{digits}5e{exponent - 10}"
        values.append(rng.choice((1, -1)) * float(text))
    # Doubles just off a tie at the tenth digit whose 17 digits read as the tie:
    # the half-up step on the 17 digits rounds them up, the exact value may not.
    found = 0
    while found < 40:
        digits = rng.randrange(10 ** 9, 10 ** 10)
        value = float(f"{digits}5e{rng.randrange(-14, 14) - 10}")
        if TEN.plus(Decimal(value)) != TEN.plus(seventeen_digits(value)):
            values.append(value)
            found += 1
    # Nines that carry into a new leading digit.
    for exponent in range(-14, 14):
        values.append(float(f"9999999999{rng.choice('56789')}e{exponent - 10}"))
    return values


def format_cases():
    values = [3.14159, 2.5, 2.0, 2.25, 0.125, 0.5, -0.5, 0.005, 9.995, 1.005, -0.001, -0.0, 0.0,
              1e20, 1e23, 1e300, -1e300, 123456789.125, 5e-324, 1.7976931348623157e308,
              0.1, 1 / 3, -2 / 3, 1e-7, 999.9999, 0.045, 1e16 + 2, 4503599627370497.5]
    rng = random.Random(19970131)
    for _ in range(60):
        values.append(rng.choice((1, -1)) * 10 ** rng.uniform(-8, 18))
    for _ in range(40):
        digits = rng.randrange(1, 10 ** 6)
        places = rng.randrange(1, 6)
        values.append(float(f"{digits}5e-{places + 1}"))
    shapes = [(8, 2), (0, 3), (-6, 1), (1, 1), (1, 2), (0, 0), (12, 6), (-12, 4), (60, 2),
              (-50, 3), (0, 20), (5, -1), (3.9, 2.7), (-3.9, 1.2)]
    cases = [(8, 2, 3.14159), (0, 3, 2.5), (-6, 1, 2.0), (1, 1, 2.25), (1, 2, 0.125)]
    for value in values:
        for width, decimals in rng.sample(shapes, 4):
            cases.append((width, decimals, value))
    for value in (math.inf, -math.inf):
        cases += [(6, 2, value), (-6, 2, value), (0, 2, value)]
    return cases


HEADER = """// Generated by tests/runtime/number_text_oracle.py from Python's decimal module
// (run it to regenerate; it rewrites this file).
"""


def write_table(name, comment, rows):
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write(HEADER + comment + "\n")
        out.writelines("    {" + ", ".join(row) + "},\n" for row in rows)


def main():
    write_table(
        "NumberTextCases.inc",
        "// Rows: value, its text. kInf is the positive infinity of the including file.",
        [(literal(v), cpp_text(number_text(v))) for v in number_values()])
    write_table(
        "FormatNumberCases.inc",
        "// Rows: width, decimals, value, text of the double value, text of the values\n"
        "// as floats. kInf is the positive infinity of the including file.",
        [(float(w).hex(), float(d).hex(), literal(v), cpp_text(format_number(w, d, v)),
          cpp_text(format_number(widen(w), widen(d), widen(v))))
         for w, d, v in format_cases()])


if __name__ == "__main__":
    main()
