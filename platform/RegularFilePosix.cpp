// RegularFile.h on POSIX systems.
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/FileChunks.h"
#include "platform/Descriptor.h"
#include "platform/FileReasons.h"
#include "platform/UserAccess.h"

namespace vorntext {

namespace {

// Opens the file without blocking and checks that it is a regular file; the reason
// when not. folder, when open, is the descriptor the name is relative to.
SystemResult OpenChecked(int folder, const std::string& name, Descriptor& file, struct stat& info) {
  file.fd = openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file.fd < 0) return SystemReason(errno);
  if (fstat(file.fd, &info) != 0) return SystemReason(errno);
  return NotRegular(info);
}

SystemResult ReadOpen(int fd, const struct stat& info, std::size_t maxBytes, std::string& bytes) {
  if (static_cast<std::size_t>(info.st_size) > maxBytes) return TooLarge(maxBytes);
  return ReadToEnd([fd](char* chunk, std::size_t size) { return static_cast<long long>(read(fd, chunk, size)); },
                   maxBytes, bytes);
}

}  // namespace

SystemResult OpenRegularFile(const std::string& path, OpenFile& file) {
  Descriptor fd(-1);
  struct stat info;
  const SystemResult checked = OpenChecked(AT_FDCWD, path, fd, info);
  if (checked.Failed()) return checked;
  file = OpenFile(fdopen(fd.fd, "rb"), std::fclose);
  if (!file) return SystemReason(errno);
  fd.Release();
  return SystemResult::Success();
}

SystemResult ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  bytes.clear();
  Descriptor fd(-1);
  struct stat info;
  SystemResult failure = OpenChecked(AT_FDCWD, path, fd, info);
  if (failure.Done()) failure = ReadOpen(fd.fd, info, maxBytes, bytes);
  if (failure.Failed()) bytes.clear();
  return failure;
}

SystemResult ReadFolderOwnersFile(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  bytes.clear();
  const std::string::size_type slash = path.rfind('/');
  const std::string folderPath = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const Descriptor folder(open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.fd < 0) return SystemReason(errno);
  struct stat folderInfo;
  if (fstat(folder.fd, &folderInfo) != 0) return SystemReason(errno);
  Descriptor fd(-1);
  struct stat info;
  SystemResult failure = OpenChecked(folder.fd, name, fd, info);
  // The process may read more than the folder's owner (root in a user's folder): a
  // link the owner made there to a file that is not theirs to read is not read.
  if (failure.Done() && folderInfo.st_uid != geteuid() && !UserMayRead(folderInfo.st_uid, fd.fd, info)) {
    failure = SystemReason(EACCES) + ": the folder's owner may not read it";
  }
  if (failure.Done()) failure = ReadOpen(fd.fd, info, maxBytes, bytes);
  if (failure.Failed()) bytes.clear();
  return failure;
}

}  // namespace vorntext
