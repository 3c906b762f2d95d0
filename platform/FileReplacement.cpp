// ReplacementFile on POSIX systems and on Windows (through the C runtime's POSIX-like
// calls and MoveFileEx; paths are UTF-8, turned into wide paths on Windows).
#include "platform/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include "platform/WideText.h"
#else
#include <acl/libacl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileReasons.h"
#include "platform/Process.h"

namespace vorntext {
namespace {

#ifdef _WIN32

bool SyncToDisk(std::FILE* file) { return _commit(_fileno(file)) == 0; }

// Puts the temporary file in the target's place in one step (it is open, with delete
// sharing); the registration for a stop goes with its name.
std::string RenameOver(const std::string& temporary, const std::string& target) {
  if (!MoveFileExW(WidePath(temporary).c_str(), WidePath(target).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return WindowsReason(GetLastError());
  }
  SetFileToRemoveOnStop(nullptr);
  return "";
}

void RemoveTemporary(const std::string& temporary) {
  DeleteFileW(WidePath(temporary).c_str());
  SetFileToRemoveOnStop(nullptr);
}

// A run holds its temporary file by a lock on one byte far beyond any macro's end, so
// that the lock never stands in the way of its own writes.
constexpr DWORD kLockOffsetHigh = 0x40000000;

bool TakeLock(HANDLE file, DWORD flags) {
  OVERLAPPED at{};
  at.OffsetHigh = kLockOffsetHigh;
  return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | flags, 0, 1, 0, &at) != 0;
}

void RemoveIfNotHeld(const std::string& path) {
  const HANDLE file = CreateFileW(WidePath(path).c_str(), GENERIC_READ | DELETE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  if (TakeLock(file, LOCKFILE_FAIL_IMMEDIATELY)) {
    FILE_DISPOSITION_INFO remove{TRUE};
    SetFileInformationByHandle(file, FileDispositionInfo, &remove, sizeof remove);
  }
  CloseHandle(file);
}

#else

bool SyncToDisk(std::FILE* file) { return fsync(fileno(file)) == 0; }

// Puts the temporary file in the target's place in one step; the registration for a
// stop goes with its name.
std::string RenameOver(const std::string& temporary, const std::string& target) {
  const StopSignalsHeld held;
  if (rename(temporary.c_str(), target.c_str()) != 0) return SystemReason(errno);
  SetFileToRemoveOnStop(nullptr);
  return "";
}

void RemoveTemporary(const std::string& temporary) {
  const StopSignalsHeld held;
  unlink(temporary.c_str());
  SetFileToRemoveOnStop(nullptr);
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the name still names the open file: a run that removed it as stale may have
// done so before we took its lock.
bool StillNamed(int fd, const std::string& path) {
  struct stat opened, named;
  return fstat(fd, &opened) == 0 && lstat(path.c_str(), &named) == 0 && SameFile(opened, named);
}

void RemoveIfNotHeld(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  struct stat info;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(fd, path)) {
    unlink(path.c_str());
  }
  close(fd);
}

#endif

// The temporary files of earlier runs for the same target: "<target>.tmp-" and six
// characters, as both builds name them, but our own.
void RemoveStaleTemporaryFiles(const ReplacementFile& replacement) {
  namespace fs = std::filesystem;
  const fs::path target = fs::u8path(replacement.target);
  const std::string prefix = target.filename().u8string() + ".tmp-";
  const std::string own = fs::u8path(replacement.temporary).filename().u8string();
  const auto stale = [&](const std::string& name) {
    return name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 && name != own;
  };
#ifdef _WIN32
  // Listed by the system in the long-path form, which the standard library's listing
  // does not use: a folder deeper than 260 characters is listed too.
  const std::string folder = target.has_parent_path() ? target.parent_path().u8string() : std::string(".");
  WIN32_FIND_DATAW found;
  const HANDLE listing = FindFirstFileW((WidePath(folder) + L"\\*").c_str(), &found);
  if (listing == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = Utf8Text(found.cFileName);
    if (stale(name)) RemoveIfNotHeld(folder + "\\" + name);
  } while (FindNextFileW(listing, &found));
  FindClose(listing);
#else
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code error;
  for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator(); it.increment(error)) {
    if (stale(it->path().filename().u8string())) RemoveIfNotHeld(it->path().u8string());
  }
#endif
}

}  // namespace

std::string WriteReplacement(ReplacementFile& replacement, const char* bytes, std::size_t size) {
  errno = 0;
  if (std::fwrite(bytes, 1, size, replacement.file) != size) return errno ? SystemReason(errno) : "write error";
  return "";
}

std::string CommitReplacement(ReplacementFile& replacement) {
  std::string failure;
  errno = 0;
  if (std::fflush(replacement.file) != 0 || !SyncToDisk(replacement.file)) failure = SystemReason(errno);
  // Renamed while still open, so still held: a run that removes stale temporary files
  // never finds it unheld under its temporary name. Closing cannot lose what is
  // already on the disk.
  if (failure.empty()) failure = RenameOver(replacement.temporary, replacement.target);
  if (!failure.empty()) {
    AbandonReplacement(replacement);
    return failure;
  }
  std::fclose(replacement.file);
  replacement.file = nullptr;
  replacement.temporary.clear();
  return "";
}

void AbandonReplacement(ReplacementFile& replacement) {
  if (replacement.file) std::fclose(replacement.file);
  replacement.file = nullptr;
  if (!replacement.temporary.empty()) RemoveTemporary(replacement.temporary);
  replacement.temporary.clear();
}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : target(std::move(other.target)), temporary(std::move(other.temporary)), file(other.file) {
  other.temporary.clear();
  other.file = nullptr;
}

ReplacementFile& ReplacementFile::operator=(ReplacementFile&& other) noexcept {
  if (this != &other) {
    AbandonReplacement(*this);
    target = std::move(other.target);
    temporary = std::move(other.temporary);
    file = other.file;
    other.temporary.clear();
    other.file = nullptr;
  }
  return *this;
}

ReplacementFile::~ReplacementFile() { AbandonReplacement(*this); }

#ifdef _WIN32

// A link in the target's place is replaced itself by MoveFileEx, never written through.
std::string BeginReplacement(const std::string& path, ReplacementFile& replacement) {
  replacement = ReplacementFile();
  replacement.target = path;
  const std::wstring wide = WidePath(path);
  struct _stat64 info;
  if (_wstat64(wide.c_str(), &info) == 0) {
    const std::string notRegular = NotRegular(info);
    if (!notRegular.empty()) return notRegular;
    // A read-only or locked file is not replaced either. The read-only attribute is
    // asked for itself: an administrator may open such a file for writing.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return std::strerror(EACCES);
    const int fd = _wopen(wide.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) return SystemReason(errno);
    _close(fd);
    // A file another program holds open without letting it go (an editor, PDMS
    // itself) cannot be renamed over: told now, not after the whole macro is written.
    const HANDLE held = CreateFileW(wide.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) return WindowsReason(GetLastError());
    CloseHandle(held);
  } else if (errno != ENOENT) {
    return SystemReason(errno);
  }
  static const char kNameCharacters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned seed = GetCurrentProcessId() * 2654435761u ^ GetTickCount();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = path + ".tmp-";
    for (int k = 0; k < 6; ++k) {
      seed = seed * 1103515245u + 12345u;
      name += kNameCharacters[(seed >> 16) % (sizeof kNameCharacters - 1)];
    }
    // Delete sharing: a stop (Ctrl+C, a closed console) removes the file while it is
    // open, and it is renamed while open. The lock tells a later run that it is held.
    const HANDLE file = CreateFileW(WidePath(name).c_str(), GENERIC_WRITE | DELETE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      return WindowsReason(error);
    }
    // A run that took it for stale before we held it has marked it for deletion.
    FILE_STANDARD_INFO state{};
    if (TakeLock(file, 0) && GetFileInformationByHandleEx(file, FileStandardInfo, &state, sizeof state) &&
        state.DeletePending) {
      CloseHandle(file);
      continue;
    }
    SetFileToRemoveOnStop(name.c_str());
    replacement.temporary = name;
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
    if (fd < 0 || !(replacement.file = _fdopen(fd, "wb"))) {
      const std::string failure = SystemReason(errno);
      if (fd < 0) CloseHandle(file); else _close(fd);
      AbandonReplacement(replacement);
      return failure;
    }
    std::setvbuf(replacement.file, nullptr, _IONBF, 0);
    RemoveStaleTemporaryFiles(replacement);
    return "";
  }
  return "no name for a temporary file";
}

#else

// Whether the user is in the group (as primary or supplementary group); true when the
// system cannot tell (no such user in its database): nothing is refused on a guess.
bool UserInGroup(uid_t user, gid_t group) {
  const passwd* account = getpwuid(user);
  if (!account) return true;
  if (account->pw_gid == group) return true;
  int count = 64;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  if (getgrouplist(account->pw_name, account->pw_gid, groups.data(), &count) < 0) {
    groups.resize(static_cast<std::size_t>(count));
    if (getgrouplist(account->pw_name, account->pw_gid, groups.data(), &count) < 0) return true;
  }
  groups.resize(static_cast<std::size_t>(count));
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// Gives the new file the old one's access control list where it has more entries than
// its permission bits (a user's or a group's own): without it the new file's group
// bits would take the list's mask and the entries would be lost. A file system
// without such lists has none to give.
std::string KeepAccessControlList(int fd, const std::string& old) {
  const acl_t list = acl_get_file(old.c_str(), ACL_TYPE_ACCESS);
  if (!list) return "";
  const std::unique_ptr<void, int (*)(void*)> owned(list, acl_free);
  if (acl_equiv_mode(list, nullptr) == 0) return "";  // the permission bits say it all
  if (acl_set_fd(fd, list) != 0) return SystemReason(errno);
  return "";
}

// Gives the new file the old one's owner and group where the process may; the reason
// when the old owner, whose file this was, could not write the new one.
std::string KeepOwnerAndGroup(int fd, const struct stat& old, mode_t mode) {
  struct stat made;
  if (fstat(fd, &made) != 0) return SystemReason(errno);
  if (made.st_uid == old.st_uid && made.st_gid == old.st_gid) return "";
  if (fchown(fd, old.st_uid, old.st_gid) == 0) return "";
  if (made.st_gid != old.st_gid && fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0) made.st_gid = old.st_gid;
  if (made.st_uid == old.st_uid || old.st_uid == 0) return "";
  const bool writable = (mode & S_IWOTH) != 0 || ((mode & S_IWGRP) != 0 && UserInGroup(old.st_uid, made.st_gid));
  if (writable) return "";
  const passwd* account = getpwuid(old.st_uid);
  const std::string owner = account ? std::string("user ") + account->pw_name : "user ID " + std::to_string(old.st_uid);
  return "it belongs to " + owner +
         ", who could not write the new file again: it would be ours, and its group and mode would not let them";
}

std::string BeginReplacement(const std::string& path, ReplacementFile& replacement) {
  replacement = ReplacementFile();
  replacement.target = path;
  const mode_t mask = umask(0);
  umask(mask);
  mode_t mode = 0666 & ~mask;  // what creating the file would give it
  std::optional<struct stat> old;  // the target's, when it exists
  std::optional<struct stat> link;  // the link in the target's place
  struct stat info;
  if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    // The rename replaces the link; what it names is neither read nor written.
    link = info;
  } else if (stat(path.c_str(), &info) == 0) {
    const std::string notRegular = NotRegular(info);
    if (!notRegular.empty()) return notRegular;
    // Writing is tried, never done: a file we may not write is not replaced either. A
    // file without any write permission bit is read-only also for root, as the Windows
    // build refuses a file with the read-only attribute.
    if ((info.st_mode & 0222) == 0) return std::strerror(EACCES);
    const int fd = open(replacement.target.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return SystemReason(errno);
    close(fd);
    // The new file is ours: set-user-ID, set-group-ID and sticky bits of a file that
    // another user owned must not become ours.
    mode = info.st_mode & 0777;
    old = info;
  } else if (errno != ENOENT) {
    return SystemReason(errno);
  }

  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = replacement.target + ".tmp-XXXXXX";
    int fd = -1;
    {
      const StopSignalsHeld held;
      fd = mkstemp(name.data());
      if (fd < 0) return SystemReason(errno);
      SetFileToRemoveOnStop(name.c_str());
    }
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    // Held until the file is renamed or removed, which happens before it is closed: a
    // later run removes only temporary files whose lock it can take (where the file
    // system has no locks, none at all). A run that took this one for stale before we
    // held it has removed its name.
    if (flock(fd, LOCK_EX) == 0 && !StillNamed(fd, name)) {
      close(fd);
      const StopSignalsHeld held;
      SetFileToRemoveOnStop(nullptr);
      continue;
    }
    replacement.temporary = name;
    if (fchmod(fd, mode) != 0) {
      const std::string failure = SystemReason(errno);
      close(fd);
      AbandonReplacement(replacement);
      return failure;
    }
    // Where the process may give them: a run as root leaves a user's macro the user's.
    if (link && fchown(fd, link->st_uid, link->st_gid) != 0) {
      const int groupOnly = fchown(fd, static_cast<uid_t>(-1), link->st_gid);
      (void)groupOnly;  // else the new file is ours, as any file we create
    }
    if (old) {
      std::string failure = KeepOwnerAndGroup(fd, *old, mode);
      if (failure.empty()) failure = KeepAccessControlList(fd, replacement.target);
      if (!failure.empty()) {
        close(fd);
        AbandonReplacement(replacement);
        return failure;
      }
    }
    if (!(replacement.file = fdopen(fd, "wb"))) {
      const std::string failure = SystemReason(errno);
      close(fd);
      AbandonReplacement(replacement);
      return failure;
    }
    std::setvbuf(replacement.file, nullptr, _IONBF, 0);
    RemoveStaleTemporaryFiles(replacement);
    return "";
  }
  return "no name for a temporary file";
}

#endif

}  // namespace vorntext
