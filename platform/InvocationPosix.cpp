// Invocation.h on POSIX systems: the bytes as the system gives them, UTF-8 on any
// modern one.
#include "platform/Invocation.h"

#include <cstdlib>

namespace vorntext {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace vorntext
