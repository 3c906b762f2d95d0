/*
 * Two left-to-right byte scans, where TextOfEcho restores exactly the bytes EchoOf was given.
 */
#include "format/MacroFormat.h"

namespace vorntext::macro_format {

std::string EchoOf(std::string_view textBytes) {
  std::string echo;
  echo.reserve(textBytes.size());
  for (const char c : textBytes) {
    echo += c;
    if (c == '$') echo += '$';
  }
  return echo;
}

std::string TextOfEcho(std::string_view echo) {
  std::string text;
  text.reserve(echo.size());
  for (std::size_t i = 0; i < echo.size(); ++i) {
    text += echo[i];
    // Skipping the pair's second half keeps pairs from overlapping: "$$$$" gives "$$", and an
    // unpaired "$" stays.
    if (echo[i] == '$' && i + 1 < echo.size() && echo[i + 1] == '$') ++i;
  }
  return text;
}

}  // namespace vorntext::macro_format
