// Platform calls, kept here so that the rest of the code is plain standard C++.
#include "platform/Platform.h"

#include <cstdlib>
#include <locale.h>
#ifdef _WIN32
#include <stdlib.h>
#endif

namespace vorntext {

#ifdef _WIN32
const char kFolderSeparator = '\\';

double StrtodClassic(const char* text, char** end) {
  static const _locale_t classic = _create_locale(LC_NUMERIC, "C");
  return _strtod_l(text, end, classic);
}
#else
const char kFolderSeparator = '/';

double StrtodClassic(const char* text, char** end) {
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return strtod_l(text, end, classic);
}
#endif

}  // namespace vorntext
