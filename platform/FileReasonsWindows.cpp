// FileReasons.h's Windows reasons.
#include "platform/FileReasons.h"

#include <cerrno>
#include <cstring>

#include "platform/WideText.h"

namespace vorntext {

std::string WindowsReason(DWORD error) {
  // The reasons a macro meets most, in the words the POSIX build and the documentation
  // use, whatever the system's language; any other in English where the system has it.
  switch (error) {
    case ERROR_ACCESS_DENIED: return std::strerror(EACCES);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return "in use by another program";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return std::strerror(ENOSPC);
    default: break;
  }
  wchar_t text[512];
  const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  DWORD length = FormatMessageW(flags, nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), text,
                                sizeof text / sizeof text[0], nullptr);
  if (length == 0) length = FormatMessageW(flags, nullptr, error, 0, text, sizeof text / sizeof text[0], nullptr);
  std::string reason = Utf8Text(std::wstring(text, length));
  while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' || reason.back() == '.')) reason.pop_back();
  return reason.empty() ? "error " + std::to_string(error) : reason;
}

SystemResult NotRegular(const struct _stat64& info) {
  if ((info.st_mode & _S_IFMT) == _S_IFREG) return SystemResult::Success();
  if ((info.st_mode & _S_IFMT) == _S_IFDIR) return std::strerror(EISDIR);
  if ((info.st_mode & _S_IFMT) == _S_IFCHR) return "a character device, not a regular file";
  return "not a regular file";
}

}  // namespace vorntext
