// The number rule of the macro: every number in VornText.mac is a double in fixed
// notation with exactly six decimals, rounded at the sixth, "." as the point, no
// grouping, no exponent, no plus sign, no field width. A negative value that rounds to
// zero keeps its sign, and so does negative zero: both are written "-0.000000".
// Examples: 0.1 -> "0.100000", 2 -> "2.000000", -0.0000004 -> "-0.000000".
// This is the only place where a macro number is formatted.
#pragma once

#include <string>

namespace vorntext {

void AppendMacroNumber(std::string& out, double value);
std::string MacroNumber(double value);

}  // namespace vorntext
