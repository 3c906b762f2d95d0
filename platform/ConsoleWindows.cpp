// Console.h on Windows: the console's wide calls.
#include "platform/Console.h"

#include <windows.h>

#include <string>

#include "platform/WideText.h"

namespace vorntext {

bool StandardOutputIsWideConsole() {
  DWORD mode = 0;
  // The call fails for a file or pipe, so its success is the answer; the mode itself goes unused.
  return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

void WriteWideConsole(std::string_view utf8) {
  const std::wstring wide = WideText(std::string(utf8));
  DWORD written = 0;
  // The length counts UTF-16 units, not bytes.
  WriteConsoleW(GetStdHandle(STD_OUTPUT_HANDLE), wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

}  // namespace vorntext
