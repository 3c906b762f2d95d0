#include "glyphs/ChordBound.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "text/ShownText.h"

namespace vorntext {
namespace {

// What a plant most likely meant, where the value's form tells: cmd's `set NAME=0.2 &`
// keeps the blank before the "&", and a decimal comma is the way of many locales.
std::string WhyNoNumber(const std::string& value) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  if (blank(value.back())) return " (it ends in a blank: set \"VORNTEXT_BOUND=0.2\" keeps none)";
  if (blank(value.front())) return " (it begins with a blank)";
  if (value.find(',') != std::string::npos) return " (a decimal point is written \".\", not \",\")";
  return "";
}

}  // namespace

ChordBound ReadChordBound(const std::string& value, std::string& warning) {
  warning.clear();
  if (value.empty()) return {};
  std::string number = value;
  if (number.back() == '%') number.pop_back();
  double percent = 0.0;
  const char* end = number.data() + number.size();
  const auto [at, error] = std::from_chars(number.data(), end, percent);
  if (error == std::errc() && at == end && std::isfinite(percent) && percent >= kLeastBoundPercent &&
      percent <= kMostBoundPercent) {
    return {percent};
  }
  // The value as it stands, cut if long: the console and the macro's message each show
  // what lies outside printable ASCII their own way.
  warning = fmt::format("{} \"{}\" is no number of percent from {} to {}{}: the texts are sampled as without it",
                        kChordBoundVariable, ShortenedText(value), kLeastBoundPercent, kMostBoundPercent,
                        WhyNoNumber(value));
  return {};
}

double DeviationBound(double fontSize) { return std::min(kCurvatureDeflection, fontSize * kDeviationPerEm); }

double ChordBoundOf(const ChordBound& bound, double height) { return height * *bound.percent / 100.0; }

}  // namespace vorntext
