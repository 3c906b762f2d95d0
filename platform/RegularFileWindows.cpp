// RegularFile.h on Windows: wide paths through the C runtime.
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/FileChunks.h"
#include "platform/FileReasons.h"
#include "platform/WideText.h"

namespace vorntext {

SystemResult OpenRegularFile(const std::string& path, OpenFile& file) {
  const std::wstring wide = WidePath(path);
  struct _stat64 info;
  if (_wstat64(wide.c_str(), &info) != 0) return SystemReason(errno);
  // The type is judged from the path before the open, so a folder or device is refused without
  // ever being opened.
  const SystemResult regular = NotRegular(info);
  if (regular.Failed()) return regular;
  const int fd = _wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) return SystemReason(errno);
  file = OpenFile(_fdopen(fd, "rb"), std::fclose);
  if (!file) {
    // The reason is taken before _close, which may overwrite errno; with no stream to own it, the
    // descriptor must be closed by hand. On success fclose closes both.
    const std::string reason = SystemReason(errno);
    _close(fd);
    return reason;
  }
  return SystemResult::Success();
}

SystemResult ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  bytes.clear();
  const std::wstring wide = WidePath(path);
  struct _stat64 info;
  if (_wstat64(wide.c_str(), &info) != 0) return SystemReason(errno);
  SystemResult failure = NotRegular(info);
  if (failure.Failed()) return failure;
  // A file of exactly maxBytes passes; one byte more is refused before the open, with bytes left
  // empty.
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) return TooLarge(maxBytes);
  // Without _O_BINARY the runtime would turn CR LF into LF and take Ctrl+Z as the end.
  const int fd = _wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) return SystemReason(errno);
  failure = ReadToEnd(
      [fd](char* chunk, std::size_t size) { return static_cast<long long>(_read(fd, chunk, static_cast<unsigned>(size))); },
      maxBytes, bytes);
  _close(fd);
  // A read that fails midway may have left part of the file here.
  if (failure.Failed()) bytes.clear();
  return failure;
}

SystemResult ReadFolderOwnersFile(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  return ReadRegularFile(path, maxBytes, bytes);
}

}  // namespace vorntext
