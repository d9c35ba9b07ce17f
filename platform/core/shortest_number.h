#pragma once

#include <charconv>

namespace sidethink {

// The shortest text that reads back as `value`, laid out as printf's "%g" lays it
// out at that many digits: "0.1", "-5", "1234.5", "1.5e-07", "1e+20", "inf", "nan".
// Whole numbers below 1e15 are written in full. For a standard library whose
// to_chars has no floating-point form; needs no printf.
std::to_chars_result writeShortest(char* first, char* last, double value);
std::to_chars_result writeShortest(char* first, char* last, float value);

}
