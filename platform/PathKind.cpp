/*
 * Asks the system's stat about a path and sorts the answer into three kinds; any failure, such as
 * a parent folder that may not be searched, counts as nothing.
 */
#include "platform/PathKind.h"

#include <sys/stat.h>

#ifdef _WIN32
#include "platform/WideText.h"
#endif

namespace vorntext {

PathKind KindOfPath(const std::string& path) {
#ifdef _WIN32
  struct _stat64 info;
  if (_wstat64(WidePath(path).c_str(), &info) != 0) return PathKind::kNothing;
  return (info.st_mode & _S_IFMT) == _S_IFDIR ? PathKind::kFolder : PathKind::kOther;
#else
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return PathKind::kNothing;
  return S_ISDIR(info.st_mode) ? PathKind::kFolder : PathKind::kOther;
#endif
}

}  // namespace vorntext
