#include "format/MacroNumber.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/Platform.h"

namespace vorntext {
namespace {

// |value| x 10^6 rounded to the nearest whole number, ties to even, computed exactly:
// value = m x 2^q with m a 53-bit integer, so value x 10^6 = m x 15625 x 2^(q + 6),
// where m x 15625 needs at most 67 bits. False when the value is not finite or the
// result does not fit in 64 bits (|value| above about 1.8e13).
bool Micros(double value, std::uint64_t& micros) {
  if (!std::isfinite(value)) return false;
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);
  const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int shift = -(exponent - 53 + 6);
  unsigned __int128 n = static_cast<unsigned __int128>(m) * 15625u;
  if (shift < 0) {
    if (shift < -64) return false;
    n <<= -shift;
  } else if (shift >= 127) {
    n = 0;
  } else if (shift > 0) {
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    const unsigned __int128 rest = n & ((half << 1) - 1);
    n >>= shift;
    if (rest > half || (rest == half && (n & 1) != 0)) ++n;
  }
  if (n >> 64 != 0) return false;
  micros = static_cast<std::uint64_t>(n);
  return true;
}

}  // namespace

bool ToWrittenNumber(double value, WrittenNumber& written) {
  if (!Micros(value, written.micros)) return false;
  written.negative = std::signbit(value);
  return true;
}

namespace {

WrittenNumber Written(double value) {
  WrittenNumber number;
  if (!ToWrittenNumber(value, number)) throw std::range_error("a glyph point beyond the macro's number range");
  return number;
}

}  // namespace

WrittenPoint AsWrittenPoint(double x, double y, double z) { return {Written(x), Written(y), Written(z)}; }

// The bytes of the C library's "%.6f" in the "C" locale, sign of zero included,
// without its cost.
void AppendWrittenNumber(std::string& out, const WrittenNumber& number) {
  char text[32];
  char* end = text + sizeof text;
  char* p = end;
  std::uint64_t whole = number.micros / 1000000u;
  std::uint64_t fraction = number.micros % 1000000u;
  for (int i = 0; i < 6; ++i, fraction /= 10) *--p = static_cast<char>('0' + fraction % 10);
  *--p = '.';
  do {
    *--p = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  if (number.negative) *--p = '-';
  out.append(p, end);
}

// Values beyond the written number's reach go to fmt's fixed formatting, which is
// correctly rounded and locale-free as well.
void AppendMacroNumber(std::string& out, double value) {
  WrittenNumber number;
  if (!ToWrittenNumber(value, number)) {
    fmt::format_to(std::back_inserter(out), "{:.6f}", value);
    return;
  }
  AppendWrittenNumber(out, number);
}

double ReadBack(const WrittenNumber& number) {
  // Up to 2^53 the integer and its quotient by 10^6 are exact and correctly rounded,
  // as strtod rounds; beyond that (values above 9e9) the text decides.
  if (number.micros >= (std::uint64_t{1} << 53)) {
    std::string text;
    AppendWrittenNumber(text, number);
    return StrtodClassic(text.c_str(), nullptr);
  }
  const double value = static_cast<double>(number.micros) / 1e6;
  return number.negative ? -value : value;
}

NumberText ReadWrittenNumber(std::string_view text, WrittenNumber& number) {
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  const std::size_t digits = i;
  bool beyond = false;
  std::uint64_t whole = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const auto digit = static_cast<std::uint64_t>(text[i] - '0');
    if (whole > (UINT64_MAX - digit) / 10u) beyond = true;
    whole = whole * 10u + digit;
  }
  if (i == digits || i >= text.size() || text[i] != '.') return NumberText::kNotWritten;
  const std::size_t point = i++;
  std::uint64_t fraction = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    fraction = fraction * 10u + static_cast<std::uint64_t>(text[i] - '0');
  }
  if (i != text.size() || i - point - 1 != 6) return NumberText::kNotWritten;
  if (beyond || whole > (UINT64_MAX - fraction) / 1000000u) return NumberText::kBeyondRange;
  number.micros = whole * 1000000u + fraction;
  number.negative = negative;
  return NumberText::kWritten;
}

std::string MacroNumber(double value) {
  std::string text;
  AppendMacroNumber(text, value);
  return text;
}

double WrittenValue(double value) {
  WrittenNumber number;
  if (!ToWrittenNumber(value, number)) {
    return std::isfinite(value) ? StrtodClassic(MacroNumber(value).c_str(), nullptr) : value;
  }
  return ReadBack(number);
}

}  // namespace vorntext
