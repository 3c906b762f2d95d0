// The number rule of the macro: every number in VornText.mac is a double in fixed
// notation with exactly six decimals, rounded at the sixth, "." as the point, no
// grouping, no exponent, no plus sign, no field width. A negative value that rounds to
// zero keeps its sign, and so does negative zero: both are written "-0.000000".
// Examples: 0.1 -> "0.100000", 2 -> "2.000000", -0.0000004 -> "-0.000000".
// Rounding is to the nearest, ties to even, on the double's exact binary value.
// This is the only place where a macro number is formatted.
#pragma once

#include <string>

namespace vorntext {

void AppendMacroNumber(std::string& out, double value);
std::string MacroNumber(double value);

// The double that a reader of the macro gets back for value: the number rule's six
// decimals, converted to the nearest double. Equal to strtod(MacroNumber(value)), but
// computed without text, so that every written vertex can be checked as PDMS sees it.
double WrittenValue(double value);

}  // namespace vorntext
