// ReadRegularFile and OpenRegularFile on POSIX systems and on Windows (wide paths
// through the C runtime).
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>

#include "platform/WideText.h"
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <functional>
#include <string>

#include "platform/FileReasons.h"

namespace vorntext {
namespace {

std::string TooLarge(std::size_t maxBytes) { return "larger than " + std::to_string(maxBytes) + " bytes"; }

// Reads chunks until the end; a file that grows while it is read is held to the same
// bound. read gives the bytes it read, 0 at the end, below 0 on a failure (errno).
std::string ReadToEnd(const std::function<long long(char*, std::size_t)>& read, std::size_t maxBytes,
                      std::string& bytes) {
  char chunk[1 << 16];
  for (;;) {
    errno = 0;
    const long long got = read(chunk, sizeof chunk);
    // A signal that arrives before any byte is read gives EINTR; nothing was consumed, so the same
    // read is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return SystemReason(errno);
    if (got == 0) return "";
    // Checked before appending, so the text never outgrows the bound: with maxBytes 100000 and
    // 65536 bytes held, a chunk of 40000 would make 105536 and is refused, while a total of
    // exactly 100000 passes.
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) return TooLarge(maxBytes);
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
}

}  // namespace

#ifdef _WIN32

std::string OpenRegularFile(const std::string& path, OpenFile& file) {
  const std::wstring wide = WidePath(path);
  struct _stat64 info;
  // The kind is asked by path first, so that what NotRegular refuses is not opened at all.
  if (_wstat64(wide.c_str(), &info) != 0) return SystemReason(errno);
  const std::string failure = NotRegular(info);
  if (!failure.empty()) return failure;
  const int fd = _wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) return SystemReason(errno);
  file = OpenFile(_fdopen(fd, "rb"), std::fclose);
  // A null stream has not taken fd over and its deleter does not run, so fd is closed by hand,
  // after errno is read because _close may change it.
  if (!file) {
    const std::string reason = SystemReason(errno);
    _close(fd);
    return reason;
  }
  return "";
}

std::string ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  bytes.clear();
  const std::wstring wide = WidePath(path);
  struct _stat64 info;
  if (_wstat64(wide.c_str(), &info) != 0) return SystemReason(errno);
  std::string failure = NotRegular(info);
  if (!failure.empty()) return failure;
  // Compared in 64 bits, so that a size above 4 GiB is not cut short where size_t has 32.
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) return TooLarge(maxBytes);
  const int fd = _wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) return SystemReason(errno);
  failure = ReadToEnd(
      [fd](char* chunk, std::size_t size) { return static_cast<long long>(_read(fd, chunk, static_cast<unsigned>(size))); },
      maxBytes, bytes);
  _close(fd);
  if (!failure.empty()) bytes.clear();
  return failure;
}

#else

std::string OpenRegularFile(const std::string& path, OpenFile& file) {
  // O_NONBLOCK makes opening a FIFO return at once instead of waiting for a writer; O_CLOEXEC
  // keeps the descriptor out of programs started later.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return SystemReason(errno);
  struct stat info;
  // Asked of the open descriptor, not the path, so the file checked is the file read even if the
  // path is replaced meanwhile.
  const std::string failure = fstat(fd, &info) != 0 ? SystemReason(errno) : NotRegular(info);
  if (!failure.empty()) {
    close(fd);
    return failure;
  }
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
  // info is filled only if fstat succeeded, hence the test of failure first.
  if (failure.empty() && static_cast<std::size_t>(info.st_size) > maxBytes) failure = TooLarge(maxBytes);
  if (failure.empty()) {
    failure = ReadToEnd([fd](char* chunk, std::size_t size) { return static_cast<long long>(read(fd, chunk, size)); },
                        maxBytes, bytes);
  }
  close(fd);
  // ReadToEnd may fail after appending some chunks: the caller gets the whole file or nothing.
  if (!failure.empty()) bytes.clear();
  return failure;
}

#endif

}  // namespace vorntext
