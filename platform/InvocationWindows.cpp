// Invocation.h on Windows: the wide calls, converted to UTF-8.
#include "platform/Invocation.h"

#include <cstdlib>

#include <windows.h>
#include <shellapi.h>

#include "platform/WideText.h"

namespace vorntext {

std::vector<std::string> CommandLineArguments(int, char**) {
  std::vector<std::string> arguments;
  int count = 0;
  // The parameters go unused: the arguments are split anew from the process's own wide command
  // line, and wide[0] is the program's name.
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Utf8Text(wide[i]));
  // One block holds the pointers and their texts, so it is freed once, after the copies.
  LocalFree(wide);
  return arguments;
}

std::string EnvironmentValue(const char* name) {
  const wchar_t* value = _wgetenv(WideText(name).c_str());
  return value ? Utf8Text(value) : std::string();
}

}  // namespace vorntext
