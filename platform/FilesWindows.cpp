// Files.h on Windows, through the C runtime's POSIX-like calls and MoveFileEx. Paths are
// bytes in the system's code page, as the job gives them.
#include "platform/Files.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "platform/Process.h"

namespace vorntext {
namespace {

// Reads a regular file into memory up to a size bound, and replaces a file through a temporary one
// in the same folder that is moved over it when complete. BeginReplacement checks the target and
// creates the temporary file, WriteReplacement fills it, and CommitReplacement or
// AbandonReplacement finishes; all work on the same ReplacementFile. Each reports an outcome as a
// reason in words, empty on success, except AbandonReplacement, which returns nothing. C runtime
// calls report through errno and system calls through GetLastError, hence two functions for
// reasons.
std::string SystemReason(int error) { return error ? std::strerror(error) : "unknown reason"; }

std::string WindowsReason(DWORD error) {
  char text[512];
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                      text, sizeof text, nullptr);
  // System messages end in a full stop and a line break, which the loop below strips so the reason
  // fits into a sentence: "Access is denied.\r\n" becomes "Access is denied". A failed lookup has
  // length 0 and ends as "error" and the number.
  std::string reason(text, length);
  while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' || reason.back() == '.')) reason.pop_back();
  return reason.empty() ? "error " + std::to_string(error) : reason;
}

std::string NotRegular(const struct _stat64& info) {
  if ((info.st_mode & _S_IFMT) == _S_IFREG) return "";
  if ((info.st_mode & _S_IFMT) == _S_IFDIR) return std::strerror(EISDIR);
  if ((info.st_mode & _S_IFMT) == _S_IFCHR) return "a character device, not a regular file";
  return "not a regular file";
}

std::string TooLarge(std::size_t maxBytes) { return "larger than " + std::to_string(maxBytes) + " bytes"; }

}  // namespace

std::string ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  bytes.clear();
  struct _stat64 info;
  if (_stat64(path.c_str(), &info) != 0) return SystemReason(errno);
  // Checked before opening, because _open on a directory fails with a permission error, which
  // would hide the real reason.
  std::string failure = NotRegular(info);
  if (!failure.empty()) return failure;
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) return TooLarge(maxBytes);
  // Binary mode keeps carriage returns and does not take a Ctrl+Z byte for the end of the file.
  const int fd = _open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) return SystemReason(errno);
  char chunk[1 << 16];
  for (;;) {
    const int got = _read(fd, chunk, sizeof chunk);
    if (got < 0) {
      failure = SystemReason(errno);
      break;
    }
    if (got == 0) break;
    // The size was taken before the file was opened, so the bound is applied again to what is
    // really read; exactly maxBytes still passes.
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
      failure = TooLarge(maxBytes);
      break;
    }
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  _close(fd);
  if (!failure.empty()) bytes.clear();
  return failure;
}

std::string BeginReplacement(const std::string& path, ReplacementFile& replacement) {
  replacement = ReplacementFile();
  replacement.target = path;
  struct _stat64 info;
  if (_stat64(path.c_str(), &info) == 0) {
    const std::string notRegular = NotRegular(info);
    if (!notRegular.empty()) return notRegular;
    // A read-only or locked file is not replaced either. The read-only attribute is
    // asked for itself: an administrator may open such a file for writing.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set and would look read-only if it were not excluded
    // first.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return std::strerror(EACCES);
    // Opened without truncation and closed again, so the target's content stays as it is.
    const int fd = _open(path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) return SystemReason(errno);
    _close(fd);
  } else if (errno != ENOENT) {
    return SystemReason(errno);
  }
  for (int attempt = 0; attempt < 100 && !replacement.file; ++attempt) {
    std::string name = path + ".tmp-XXXXXX";
    // Only proposes a name, in place, and creates nothing; the size passed includes the
    // terminating null.
    if (_mktemp_s(name.data(), name.size() + 1) != 0) return "no name for a temporary file";
    // _O_EXCL makes creation fail if another process took the name in the meantime; EEXIST then
    // leads to another attempt, up to 100.
    const int fd = _open(name.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return SystemReason(errno);
    }
    // Registered only once the exclusive creation has succeeded, so the name is that of a file
    // made here and not of someone else's.
    SetFileToRemoveOnStop(name.c_str());
    replacement.temporary = name;
    replacement.file = _fdopen(fd, "wb");
    if (!replacement.file) {
      const std::string failure = SystemReason(errno);
      // The descriptor passes to the stream only when _fdopen succeeds; until then it must be
      // closed here, and before the removal, since Windows does not delete a file opened this way
      // while it is open.
      _close(fd);
      AbandonReplacement(replacement);
      return failure;
    }
  }
  if (!replacement.file) return "no name for a temporary file";
  std::setvbuf(replacement.file, nullptr, _IONBF, 0);
  return "";
}

std::string WriteReplacement(ReplacementFile& replacement, const char* bytes, std::size_t size) {
  errno = 0;
  if (std::fwrite(bytes, 1, size, replacement.file) != size) return errno ? SystemReason(errno) : "write error";
  return "";
}

std::string CommitReplacement(ReplacementFile& replacement) {
  std::string failure;
  errno = 0;
  // fflush hands the bytes to the system and _commit makes the system write them to the disk, both
  // before the move makes them the target's content.
  if (std::fflush(replacement.file) != 0 || _commit(_fileno(replacement.file)) != 0) failure = SystemReason(errno);
  // Closed before the move, since the runtime opens files without delete sharing and Windows would
  // refuse to rename it. An earlier failure keeps its reason.
  if (std::fclose(replacement.file) != 0 && failure.empty()) failure = SystemReason(errno);
  replacement.file = nullptr;
  if (failure.empty()) {
    if (MoveFileExA(replacement.temporary.c_str(), replacement.target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      SetFileToRemoveOnStop(nullptr);
      replacement.temporary.clear();
      return "";
    }
    // Read before AbandonReplacement, whose own system calls may overwrite the last error.
    failure = WindowsReason(GetLastError());
  }
  AbandonReplacement(replacement);
  return failure;
}

void AbandonReplacement(ReplacementFile& replacement) {
  if (replacement.file) std::fclose(replacement.file);
  replacement.file = nullptr;
  // Empty after a commit or an earlier call, so repeating the call does no harm.
  if (replacement.temporary.empty()) return;
  _unlink(replacement.temporary.c_str());
  SetFileToRemoveOnStop(nullptr);
  replacement.temporary.clear();
}

}  // namespace vorntext
