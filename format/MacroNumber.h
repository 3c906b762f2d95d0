// The number rule of the macro: every number in VornText.mac is a double in fixed
// notation with exactly six decimals, rounded at the sixth, "." as the point, no
// grouping, no exponent, no plus sign, no field width. A negative value that rounds to
// zero keeps its sign, and so does negative zero: both are written "-0.000000".
// Examples: 0.1 -> "0.100000", 2 -> "2.000000", -0.0000004 -> "-0.000000".
// Rounding is to the nearest, ties to even, on the double's exact binary value.
// This is the only place where a macro number is formatted, and where its written
// form is recognised.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorntext {

// A number as the macro writes it: its six-decimal integer and its written sign
// ("-0.000000" is micros 0, negative). Holds every finite value up to about 1.8e13 in
// size; the texts' loops and arrows stay far below (heights are at most 1e7).
struct WrittenNumber {
  std::uint64_t micros = 0;
  bool negative = false;
  bool operator==(const WrittenNumber& other) const {
    return micros == other.micros && negative == other.negative;
  }
};

// A loop's point as the macro writes it.
struct WrittenPoint {
  WrittenNumber x, y, z;
  bool operator==(const WrittenPoint& other) const { return x == other.x && y == other.y && z == other.z; }
};

// The number rule applied to value; false when it is not finite or beyond the range.
bool ToWrittenNumber(double value, WrittenNumber& written);

// The number rule applied to a point; throws std::range_error for a coordinate beyond
// the written number's range (no text of a job reaches it).
WrittenPoint AsWrittenPoint(double x, double y, double z);
void AppendWrittenNumber(std::string& out, const WrittenNumber& number);
// The double a reader of the macro gets back for number.
double ReadBack(const WrittenNumber& number);

// A number of a macro as the rule writes it: an optional minus, digits, a point and
// exactly six decimals; nothing else.
enum class NumberText { kWritten, kNotWritten, kBeyondRange };
NumberText ReadWrittenNumber(std::string_view text, WrittenNumber& number);

void AppendMacroNumber(std::string& out, double value);
std::string MacroNumber(double value);

// The double that a reader of the macro gets back for value: the number rule's six
// decimals, converted to the nearest double. Equal to strtod(MacroNumber(value)), but
// computed without text, so that every written vertex can be checked as PDMS sees it.
double WrittenValue(double value);

}  // namespace vorntext
