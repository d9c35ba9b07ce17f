#pragma once

#include <charconv>

namespace sidethink {

// Reads a decimal number ("-12.5e-3": an optional minus, digits with an optional
// point, an optional exponent) as the nearest double or float, ties to even, as
// from_chars reads one, and with its results: the end of the number read, or
// invalid_argument, or result_out_of_range for a number too large for the type
// (`value` then left as it was). A number too small for the type reads as zero.
//
// Exact for any number of digits, and with no help from the C library: the
// browser's C library reads numbers with 128-bit arithmetic in software, code the
// phone would download for nothing else.
std::from_chars_result readDecimal(const char* first, const char* last, double& value);
std::from_chars_result readDecimal(const char* first, const char* last, float& value);

}
