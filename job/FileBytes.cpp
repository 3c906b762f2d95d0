#include "job/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vorntext {

std::string ReadFileBytes(const std::string& path, std::string& bytes) {
  bytes.clear();
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return errno ? std::strerror(errno) : "cannot be opened";
  char chunk[1 << 16];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, got);
  // A folder opens on some systems and fails only when read.
  std::string failure;
  if (std::ferror(file)) failure = errno ? std::strerror(errno) : "read error";
  std::fclose(file);
  return failure;
}

}  // namespace vorntext
