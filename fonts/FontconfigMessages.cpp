/*
 * Splits the standard error text captured from a call into lines and logs the new ones.
 */
#include "fonts/FontconfigMessages.h"

#include <set>
#include <sstream>
#include <string>

#include <spdlog/spdlog.h>

#include "platform/StandardError.h"

namespace vorntext {

void WithFontconfigMessagesLogged(const std::function<void()>& call) {
  // Static, so a line repeated by a later call stays silent.
  static std::set<std::string> logged;
  std::istringstream lines(CapturedStandardError(call));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && logged.insert(line).second) spdlog::warn("{}", line);
  }
}

}  // namespace vorntext
