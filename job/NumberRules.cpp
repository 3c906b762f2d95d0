#include "job/NumberRules.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/Platform.h"

namespace vorntext {
namespace {

// White space as the C library's isspace sees it in the "C" locale.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipBlanks(const char* p) {
  while (IsBlank(*p)) ++p;
  return p;
}

// Length of the longest prefix of p that forms a decimal floating-point number:
// [+-] (digits [. digits*] | . digits) [(e|E) [+-] digits]. 0 when there is none.
std::size_t DecimalPrefixLength(const char* p) {
  std::size_t i = 0;
  if (p[i] == '+' || p[i] == '-') ++i;
  std::size_t digits = 0;
  while (IsDigit(p[i])) ++i, ++digits;
  if (p[i] == '.') {
    ++i;
    while (IsDigit(p[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (p[i] == 'e' || p[i] == 'E') {
    std::size_t j = i + 1;
    if (p[j] == '+' || p[j] == '-') ++j;
    if (IsDigit(p[j])) {
      while (IsDigit(p[j])) ++j;
      i = j;
    }
  }
  return i;
}

}  // namespace

DecimalResult ApplyDecimalRule(const std::string& line) {
  const char* start = line.c_str();
  char* end = nullptr;
  errno = 0;
  const double value = StrtodClassic(start, &end);
  if (end == start) return {0.0, "invalid stod argument"};
  // Underflow is no error: a number too small for a normal double is the subnormal or
  // zero it rounds to, as small as it was meant to be. Only overflow is out of range.
  if (errno == ERANGE && std::fabs(value) >= std::numeric_limits<double>::min()) {
    return {0.0, "stod argument out of range"};
  }
  return {value, nullptr};
}

IntegerResult ApplyIntegerRule(const std::string& line) {
  const char* p = SkipBlanks(line.c_str());
  bool negative = false;
  if (*p == '+' || *p == '-') negative = (*p++ == '-');
  if (!IsDigit(*p)) return {0, "invalid stoi argument"};
  // Accumulate the magnitude in 64 bits and stop counting once it is out of int32's
  // reach, so that any run of digits is judged without overflowing.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  bool tooLarge = false;
  for (; IsDigit(*p); ++p) {
    if (!tooLarge) magnitude = magnitude * 10 + (*p - '0');
    if (magnitude > kLimit) tooLarge = true;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (tooLarge || value > std::numeric_limits<std::int32_t>::max() ||
      value < std::numeric_limits<std::int32_t>::min()) {
    return {0, "stoi argument out of range"};
  }
  return {static_cast<std::int32_t>(value), nullptr};
}

WorldVector ParsePointLine(const std::string& line) {
  double xyz[3] = {0.0, 0.0, 0.0};
  const char* p = line.c_str();
  for (double& coordinate : xyz) {
    p = SkipBlanks(p);
    const std::size_t length = DecimalPrefixLength(p);
    if (length == 0) break;
    const std::string number(p, length);
    coordinate = StrtodClassic(number.c_str(), nullptr);
    p += length;
  }
  return {xyz[0], xyz[1], xyz[2]};
}

}  // namespace vorntext
