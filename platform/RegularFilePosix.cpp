// RegularFile.h on POSIX systems.
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/FileChunks.h"
#include "platform/FileReasons.h"

namespace vorntext {

std::string OpenRegularFile(const std::string& path, OpenFile& file) {
  // Opening comes before the check of the kind, so it must not block: without O_NONBLOCK a FIFO
  // with no writer would hold the call here.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return SystemReason(errno);
  struct stat info;
  const std::string failure = fstat(fd, &info) != 0 ? SystemReason(errno) : NotRegular(info);
  if (!failure.empty()) {
    close(fd);
    return failure;
  }
  // On success the stream owns fd, and fclose closes both; a stream that file held before is
  // closed by this assignment.
  file = OpenFile(fdopen(fd, "rb"), std::fclose);
  if (!file) {
    const std::string reason = SystemReason(errno);
    close(fd);
    return reason;
  }
  return "";
}

std::string ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  bytes.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return SystemReason(errno);
  struct stat info;
  std::string failure = fstat(fd, &info) != 0 ? SystemReason(errno) : NotRegular(info);
  // Refuses by the reported size before reading; ReadToEnd applies the bound again to the bytes
  // that really come.
  if (failure.empty() && static_cast<std::size_t>(info.st_size) > maxBytes) failure = TooLarge(maxBytes);
  if (failure.empty()) {
    failure = ReadToEnd([fd](char* chunk, std::size_t size) { return static_cast<long long>(read(fd, chunk, size)); },
                        maxBytes, bytes);
  }
  // Every outcome after the open passes here, so fd is closed once.
  close(fd);
  if (!failure.empty()) bytes.clear();
  return failure;
}

}  // namespace vorntext
