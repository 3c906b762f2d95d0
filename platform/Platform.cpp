// Platform calls, kept here so that the rest of the code is plain standard C++.
#include "platform/Platform.h"

#include <cstdlib>
#include <locale.h>

namespace vorntext {

#ifdef _WIN32
const char kFolderSeparator = '\\';

// The C runtime's own strtod (and _strtod_l) knows neither "inf", "nan" nor hexadecimal
// numbers: MinGW-w64's C99 one does, correctly rounded as glibc's. It reads the decimal
// point of the C runtime's locale, which is "C" here: the tool never sets one.
double StrtodClassic(const char* text, char** end) { return __mingw_strtod(text, end); }
#else
const char kFolderSeparator = '/';

double StrtodClassic(const char* text, char** end) {
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return strtod_l(text, end, classic);
}
#endif

}  // namespace vorntext
