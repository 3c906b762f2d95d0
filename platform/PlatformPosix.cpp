// Platform.h on POSIX systems.
#include "platform/Platform.h"

#include <cstdlib>
#include <locale.h>

namespace vorntext {

bool NarrowCallsOpenPath(const std::string&) { return true; }

const char kFolderSeparator = '/';

double StrtodClassic(const char* text, char** end) {
  // Made on the first call and kept until the process ends; a local static is initialised once
  // even if threads race here.
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return strtod_l(text, end, classic);
}

}  // namespace vorntext
