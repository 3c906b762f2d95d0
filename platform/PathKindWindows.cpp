// PathKind.h on Windows (wide paths through the C runtime).
#include "platform/PathKind.h"

#include <sys/stat.h>

#include "platform/WideText.h"

namespace vorntext {

PathKind KindOfPath(const std::string& path) {
  struct _stat64 info;
  if (_wstat64(WidePath(path).c_str(), &info) != 0) return PathKind::kNothing;
  return (info.st_mode & _S_IFMT) == _S_IFDIR ? PathKind::kFolder : PathKind::kOther;
}

}  // namespace vorntext
