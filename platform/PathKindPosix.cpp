// PathKind.h on POSIX systems.
#include "platform/PathKind.h"

#include <sys/stat.h>

namespace vorntext {

PathKind KindOfPath(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return PathKind::kNothing;
  return S_ISDIR(info.st_mode) ? PathKind::kFolder : PathKind::kOther;
}

}  // namespace vorntext
