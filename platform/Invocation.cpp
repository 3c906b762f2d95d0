// Invocation.h on POSIX systems (the bytes as the system gives them, UTF-8 on any
// modern one) and on Windows (the wide calls, converted to UTF-8).
#include "platform/Invocation.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include "platform/WideText.h"
#endif

namespace vorntext {

#ifdef _WIN32

std::vector<std::string> CommandLineArguments(int, char**) {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Utf8Text(wide[i]));
  LocalFree(wide);
  return arguments;
}

std::string EnvironmentValue(const char* name) {
  const wchar_t* value = _wgetenv(WideText(name).c_str());
  return value ? Utf8Text(value) : std::string();
}

#else

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

#endif

}  // namespace vorntext
