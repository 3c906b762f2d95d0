// FileReasons.h's POSIX reasons.
#include "platform/FileReasons.h"

#include <cerrno>
#include <cstring>

namespace vorntext {

// Judges the file type from the mode bits of a status the caller has already filled in;
// permissions and errno play no part.
SystemResult NotRegular(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return SystemResult::Success();
  if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
  if (S_ISFIFO(info.st_mode)) return "a FIFO, not a regular file";
  if (S_ISCHR(info.st_mode)) return "a character device, not a regular file";
  if (S_ISBLK(info.st_mode)) return "a block device, not a regular file";
  if (S_ISSOCK(info.st_mode)) return "a socket, not a regular file";
  // A symbolic link's own status, taken without following it, ends here.
  return "not a regular file";
}

}  // namespace vorntext
