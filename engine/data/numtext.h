#pragma once
// The engine's number texts: reading is lenient and never fails (0 when nothing is readable), and
// never depends on the locale; floats are written with nine significant digits ("%#.9g").
#include <string>

namespace eg {

// Leading white space, an optional sign, then "$" and hexadecimal digits, "%" and binary digits, or
// decimal digits, up to the first character that does not fit. Overflow wraps modulo 2^32.
int TextToInt(const std::string& text);
// The low 8 bits of each character read as a decimal floating-point number (leading white space,
// optional sign, digits with an optional point, optional exponent, also inf and nan), narrowed to
// a 32-bit float; 0 when nothing is readable. A number past a double's range reads as infinity
// when it is too large and as 0 when it is too small, with or without an exponent.
float TextToFloat(const std::string& text);
std::string IntToText(int value);
// "%#.9g": 1.5 -> "1.50000000", 1e10 -> "1.00000000e+10".
std::string FloatToText(float value);

}  // namespace eg
