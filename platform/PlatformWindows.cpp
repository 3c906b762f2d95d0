// Platform.h on Windows.
#include "platform/Platform.h"

#include <algorithm>
#include <cstdlib>

namespace vorntext {

bool NarrowCallsOpenPath(const std::string& path) {
  return std::all_of(path.begin(), path.end(), [](char c) { return (c & 0x80) == 0; });
}

const char kFolderSeparator = '\\';

// The C runtime's own strtod (and _strtod_l) knows neither "inf", "nan" nor hexadecimal
// numbers: MinGW-w64's C99 one does, correctly rounded as glibc's. It reads the decimal
// point of the C runtime's locale, which is "C" here: the tool never sets one.
double StrtodClassic(const char* text, char** end) { return __mingw_strtod(text, end); }

}  // namespace vorntext
