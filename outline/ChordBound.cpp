/*
 * Reads a chord bound given in percent of the text height and turns it into a length.
 */
#include "outline/ChordBound.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "text/ShownText.h"

namespace vorntext {

ChordBound ReadChordBound(const std::string& value, std::string& warning) {
  warning.clear();
  if (value.empty()) return {};
  std::string number = value;
  if (number.back() == '%') number.pop_back();
  double percent = 0.0;
  const char* end = number.data() + number.size();
  // Only a number read to the end passes: "2 %" loses its % sign and is refused for the blank
  // left.
  const auto [at, error] = std::from_chars(number.data(), end, percent);
  if (error == std::errc() && at == end && std::isfinite(percent) && percent >= kLeastBoundPercent &&
      percent <= kMostBoundPercent) {
    return {percent};
  }
  warning = fmt::format("{} \"{}\" is no number of percent from {} to {}: the texts are sampled as without it",
                        kChordBoundVariable, PrintableBytes(value), kLeastBoundPercent, kMostBoundPercent);
  return {};
}

// Needs a set percent: height 50 at 2 percent gives 50 * 2 / 100 = 1.
double ChordBoundOf(const ChordBound& bound, double height) { return height * *bound.percent / 100.0; }

}  // namespace vorntext
