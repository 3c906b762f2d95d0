#include "macro/MacroNumber.h"

#include <iterator>

#include <fmt/format.h>

namespace vorntext {

// fmt's fixed formatting is correctly rounded and locale-free, and gives the bytes of
// the C library's "%.6f" in the "C" locale, sign of zero included.
void AppendMacroNumber(std::string& out, double value) {
  fmt::format_to(std::back_inserter(out), "{:.6f}", value);
}

std::string MacroNumber(double value) {
  std::string text;
  AppendMacroNumber(text, value);
  return text;
}

}  // namespace vorntext
