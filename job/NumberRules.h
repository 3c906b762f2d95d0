// The number rules of the job file. None depends on a locale: the decimal point is
// always ".". Each rule reads a line only up to its first NUL byte.
//
//  decimal rule  white space skipped, then the longest prefix that strtod accepts
//                (sign, digits with one point, exponent, inf, nan, hexadecimal);
//                the rest ignored. Fails "invalid stod argument" without such a
//                prefix (an empty line too), "stod argument out of range" on overflow
//                or underflow.
//  integer rule  white space skipped, optional sign, the longest run of digits in
//                base 10; the rest (a decimal point too) ignored. Fails "invalid stoi
//                argument" without a digit, "stoi argument out of range" outside int32.
//  point rule    three decimal numbers X Y Z, each after white space, each the longest
//                prefix forming a decimal number (no inf, nan or hexadecimal); the rest
//                ignored. Never fails: a missing or unreadable coordinate reads 0, and
//                so does every coordinate after it.
#pragma once

#include <cstdint>
#include <string>

#include "model/PlacedText.h"

namespace vorntext {

// failure is null when the rule accepted the line, else the rule's message.
struct DecimalResult {
  double value = 0.0;
  const char* failure = nullptr;
};
struct IntegerResult {
  std::int32_t value = 0;
  const char* failure = nullptr;
};

DecimalResult ApplyDecimalRule(const std::string& line);
IntegerResult ApplyIntegerRule(const std::string& line);
// X Y Z as east, north, up.
WorldVector ParsePointLine(const std::string& line);

}  // namespace vorntext
