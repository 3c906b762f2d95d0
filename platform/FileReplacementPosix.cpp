// ReplacementFile on POSIX systems.
#include "platform/FileReplacement.h"

#include <acl/libacl.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileReasons.h"
#include "platform/Process.h"
#include "platform/ReplacementSteps.h"

namespace vorntext {

namespace replacement_steps {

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

}  // namespace replacement_steps

namespace {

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

void RemoveStaleTemporaryFiles(const ReplacementFile& replacement) {
  namespace fs = std::filesystem;
  const fs::path target = fs::u8path(replacement.target);
  const replacement_steps::StaleTemporaryNames stale = replacement_steps::StaleTemporaryNamesOf(replacement);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code error;
  for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator(); it.increment(error)) {
    if (stale(it->path().filename().u8string())) RemoveIfNotHeld(it->path().u8string());
  }
}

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

}  // namespace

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

}  // namespace vorntext
