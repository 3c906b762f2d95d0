#include "platform/FileReasons.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include "platform/WideText.h"
#endif

namespace vorntext {

std::string SystemReason(int error) { return error ? std::strerror(error) : "unknown reason"; }

#ifdef _WIN32

std::string WindowsReason(DWORD error) {
  wchar_t text[512];
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                      text, sizeof text / sizeof text[0], nullptr);
  std::string reason = Utf8Text(std::wstring(text, length));
  while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' || reason.back() == '.')) reason.pop_back();
  return reason.empty() ? "error " + std::to_string(error) : reason;
}

std::string NotRegular(const struct _stat64& info) {
  if ((info.st_mode & _S_IFMT) == _S_IFREG) return "";
  if ((info.st_mode & _S_IFMT) == _S_IFDIR) return std::strerror(EISDIR);
  if ((info.st_mode & _S_IFMT) == _S_IFCHR) return "a character device, not a regular file";
  return "not a regular file";
}

#else

std::string NotRegular(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return "";
  if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
  if (S_ISFIFO(info.st_mode)) return "a FIFO, not a regular file";
  if (S_ISCHR(info.st_mode)) return "a character device, not a regular file";
  if (S_ISBLK(info.st_mode)) return "a block device, not a regular file";
  if (S_ISSOCK(info.st_mode)) return "a socket, not a regular file";
  return "not a regular file";
}

#endif

}  // namespace vorntext
