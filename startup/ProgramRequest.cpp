/*
 * Answers a help or version request through the log, looking at the first argument only, and
 * returns whether it did.
 */
#include "startup/ProgramRequest.h"

#include <spdlog/spdlog.h>

#include "Version.h"

namespace vorntext {

bool AnsweredProgramRequest(const char* program, const std::vector<const char*>& helpLines,
                            const std::vector<std::string>& arguments) {
  if (arguments.empty()) return false;
  const std::string& first = arguments.front();
  const bool help = first == "--help" || first == "-h" || first == "/?";
  if (!help && first != "--version") return false;
  if (help) {
    for (const char* line : helpLines) spdlog::info("{}", line);
  }
  // Help falls through to here, so it ends with the version line.
  spdlog::info("{} {}", program, kVersion);
  return true;
}

}  // namespace vorntext
