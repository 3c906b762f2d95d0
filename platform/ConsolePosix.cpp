// Console.h on POSIX systems: a terminal takes UTF-8 bytes as they are, so there is no
// wide console.
#include "platform/Console.h"

namespace vorntext {

bool StandardOutputIsWideConsole() { return false; }

void WriteWideConsole(std::string_view) {}

}  // namespace vorntext
