// Files.h on POSIX systems.
#include "platform/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/Process.h"

namespace vorntext {
namespace {

// Reads a regular file whole into memory up to a size bound, and replaces a file by writing a
// temporary one beside it that is renamed into place. BeginReplacement checks the target and opens
// the temporary file, WriteReplacement appends to it, then CommitReplacement or AbandonReplacement
// ends the work; the ReplacementFile carries the state between them. Outcomes are strings, empty
// on success. The temporary name is also registered for removal on a stop, so StopSignalsHeld
// covers the steps that change both.
std::string SystemReason(int error) { return error ? std::strerror(error) : "unknown reason"; }

// Why a file that exists cannot be used as a regular file; empty when it can.
std::string NotRegular(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return "";
  if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
  if (S_ISFIFO(info.st_mode)) return "a FIFO, not a regular file";
  if (S_ISCHR(info.st_mode)) return "a character device, not a regular file";
  if (S_ISBLK(info.st_mode)) return "a block device, not a regular file";
  // Reached from BeginReplacement's stat; in ReadRegularFile the open itself already fails on a
  // socket.
  if (S_ISSOCK(info.st_mode)) return "a socket, not a regular file";
  return "not a regular file";
}

std::string TooLarge(std::size_t maxBytes) { return "larger than " + std::to_string(maxBytes) + " bytes"; }

// Stop signals wait while the temporary file's registration and its name on the disk
// change together.
struct StopSignalsHeld {
  // The caller's mask, put back whole by the destructor: a signal that was blocked before stays
  // blocked, and nested holds work.
  sigset_t previous;
  StopSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGINT);
    sigaddset(&held, SIGTERM);
    sigaddset(&held, SIGHUP);
    // A signal that arrives now stays pending and is delivered once the destructor restores the
    // mask.
    sigprocmask(SIG_BLOCK, &held, &previous);
  }
  ~StopSignalsHeld() { sigprocmask(SIG_SETMASK, &previous, nullptr); }
};

}  // namespace

std::string ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  bytes.clear();
  // O_NONBLOCK keeps the open of a FIFO without a writer from waiting forever; NotRegular then
  // refuses it.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return SystemReason(errno);
  struct stat info;
  // Asked of the open descriptor, not the path, so the file checked is the one read even if the
  // name changes meanwhile.
  std::string failure = fstat(fd, &info) != 0 ? SystemReason(errno) : NotRegular(info);
  if (failure.empty() && static_cast<std::size_t>(info.st_size) > maxBytes) failure = TooLarge(maxBytes);
  if (failure.empty()) {
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[1 << 16];
    // With a bound of 100000, a 70000-byte file arrives as at most 65536 bytes per read until a
    // read returns 0; a file of exactly the bound is accepted.
    for (;;) {
      const ssize_t got = read(fd, chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        failure = SystemReason(errno);
        break;
      }
      if (got == 0) break;
      // A file that grows while it is read is held to the same bound.
      if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
        failure = TooLarge(maxBytes);
        break;
      }
      bytes.append(chunk, static_cast<std::size_t>(got));
    }
  }
  close(fd);
  // A failure part way leaves no partial content with the caller.
  if (!failure.empty()) bytes.clear();
  return failure;
}

std::string BeginReplacement(const std::string& path, ReplacementFile& replacement) {
  replacement = ReplacementFile();
  replacement.target = path;
  struct stat info;
  if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    // The temporary file then lies beside the file the link names, and the rename replaces that
    // file and keeps the link. If the link cannot be resolved, the target stays the path as given.
    if (char* resolved = realpath(path.c_str(), nullptr)) {
      replacement.target = resolved;
      std::free(resolved);
    }
  }
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 makes the
  // mode below 0644.
  const mode_t mask = umask(0);
  umask(mask);
  mode_t mode = 0666 & ~mask;  // what creating the file would give it
  if (stat(replacement.target.c_str(), &info) == 0) {
    const std::string notRegular = NotRegular(info);
    if (!notRegular.empty()) return notRegular;
    // Writing is tried, never done: a file we may not write is not replaced either.
    const int fd = open(replacement.target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return SystemReason(errno);
    close(fd);
    mode = info.st_mode & 07777;
  } else if (errno != ENOENT) {
    return SystemReason(errno);
  }

  std::string name = replacement.target + ".tmp-XXXXXX";
  int fd = -1;
  {
    const StopSignalsHeld held;
    // mkstemp fills in the six X's in place and creates the file exclusively. The same folder
    // means the same file system, which rename needs.
    fd = mkstemp(name.data());
    if (fd < 0) return SystemReason(errno);
    SetFileToRemoveOnStop(name.c_str());
  }
  replacement.temporary = name;
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  // mkstemp makes the file private to its owner, so the mode is set explicitly. If either call
  // fails no stream owns fd, so it is closed here, after errno has been read.
  if (fchmod(fd, mode) != 0 || !(replacement.file = fdopen(fd, "wb"))) {
    const std::string failure = SystemReason(errno);
    close(fd);
    AbandonReplacement(replacement);
    return failure;
  }
  // Without a buffer, a full disk shows in the WriteReplacement call that meets it.
  std::setvbuf(replacement.file, nullptr, _IONBF, 0);
  return "";
}

std::string WriteReplacement(ReplacementFile& replacement, const char* bytes, std::size_t size) {
  // Cleared first, so that an old error is not reported when fwrite fails without setting errno.
  errno = 0;
  if (std::fwrite(bytes, 1, size, replacement.file) != size) return errno ? SystemReason(errno) : "write error";
  return "";
}

std::string CommitReplacement(ReplacementFile& replacement) {
  std::string failure;
  errno = 0;
  // The content must be on the disk before the rename, or a crash could leave the target's name on
  // an incomplete file.
  if (std::fflush(replacement.file) != 0 || fsync(fileno(replacement.file)) != 0) failure = SystemReason(errno);
  if (std::fclose(replacement.file) != 0 && failure.empty()) failure = SystemReason(errno);
  // fclose ends the stream even when it fails; the null keeps AbandonReplacement from closing it
  // again.
  replacement.file = nullptr;
  if (failure.empty()) {
    const StopSignalsHeld held;
    if (rename(replacement.temporary.c_str(), replacement.target.c_str()) == 0) {
      SetFileToRemoveOnStop(nullptr);
      replacement.temporary.clear();
      return "";
    }
    failure = SystemReason(errno);
  }
  AbandonReplacement(replacement);
  return failure;
}

// May be called repeatedly or after a commit: a null file and an empty temporary name leave
// nothing to do.
void AbandonReplacement(ReplacementFile& replacement) {
  if (replacement.file) std::fclose(replacement.file);
  replacement.file = nullptr;
  if (replacement.temporary.empty()) return;
  const StopSignalsHeld held;
  unlink(replacement.temporary.c_str());
  SetFileToRemoveOnStop(nullptr);
  replacement.temporary.clear();
}

}  // namespace vorntext
