/*
 * Reads the request from the first argument alone and answers help and version through the log.
 */
#include "console/ProgramRequest.h"

#include <spdlog/spdlog.h>

#include "Version.h"

namespace vorntext {

ProgramRequest RequestOf(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return ProgramRequest::kRun;
  const std::string& first = arguments.front();
  if (first == "--help" || first == "-h" || first == "/?") return ProgramRequest::kHelp;
  if (first == "--version") return ProgramRequest::kVersion;
  // An unknown first argument also means a run, even when --help comes after it.
  return ProgramRequest::kRun;
}

void PrintHelp(const char* program, const std::vector<const char*>& lines) {
  for (const char* line : lines) spdlog::info("{}", line);
  PrintVersion(program);
}

void PrintVersion(const char* program) { spdlog::info("{} {}", program, kVersion); }

}  // namespace vorntext
