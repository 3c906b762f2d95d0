/*
 * Reads the run's settings through the lookup it is given; a refused bound stays unset and adds
 * its warning.
 */
#include "outline/RunSettings.h"

namespace vorntext {

RunSettings ReadRunSettings(const std::function<std::string(const char* name)>& environment) {
  RunSettings settings;
  std::string warning;
  settings.bound = ReadChordBound(environment(kChordBoundVariable), warning);
  if (!warning.empty()) settings.warnings.push_back(std::move(warning));
  return settings;
}

}  // namespace vorntext
