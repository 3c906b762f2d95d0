// ReplacementFile on POSIX systems: every name relative to the target's folder, held
// open from the start (FileReplacement.h).
#include "platform/FileReplacement.h"

#include <acl/libacl.h>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Descriptor.h"
#include "platform/FileReasons.h"
#include "platform/Process.h"
#include "platform/ReplacementSteps.h"
#include "platform/UserAccess.h"

namespace vorntext {

namespace {

std::string NameOf(const std::string& path) { return std::filesystem::u8path(path).filename().u8string(); }

}  // namespace

namespace replacement_steps {

bool SyncToDisk(std::FILE* file) { return fsync(fileno(file)) == 0; }

// Puts the temporary file in the target's place in one step; the registration for a
// stop goes with its name.
SystemResult RenameOver(const ReplacementFile& replacement) {
  const StopSignalsHeld held;
  if (renameat(replacement.folder, NameOf(replacement.temporary).c_str(), replacement.folder,
               NameOf(replacement.target).c_str()) != 0) {
    return SystemReason(errno);
  }
  SetFileToRemoveOnStop(nullptr);
  return SystemResult::Success();
}

void RemoveTemporary(const ReplacementFile& replacement) {
  const StopSignalsHeld held;
  unlinkat(replacement.folder, NameOf(replacement.temporary).c_str(), 0);
  SetFileToRemoveOnStop(nullptr);
}

void CloseFolder(ReplacementFile& replacement) {
  if (replacement.folder >= 0) close(replacement.folder);
  replacement.folder = -1;
}

}  // namespace replacement_steps

namespace {

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the name in the folder still names the open file: a run that removed it as
// stale may have done so before we took its lock.
bool StillNamed(int folder, int fd, const std::string& name) {
  struct stat opened, named;
  return fstat(fd, &opened) == 0 && fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         SameFile(opened, named);
}

void RemoveIfNotHeld(int folder, const std::string& name) {
  const Descriptor fd(openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
  if (fd.fd < 0) return;
  struct stat info;
  if (fstat(fd.fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd.fd, LOCK_EX | LOCK_NB) == 0 &&
      StillNamed(folder, fd.fd, name)) {
    unlinkat(folder, name.c_str(), 0);
  }
}

void RemoveStaleTemporaryFiles(const ReplacementFile& replacement) {
  const replacement_steps::StaleTemporaryNames stale = replacement_steps::StaleTemporaryNamesOf(replacement);
  const int listed = openat(replacement.folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return;
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(fdopendir(listed), closedir);
  if (!listing) {
    close(listed);
    return;
  }
  while (const dirent* entry = readdir(listing.get())) {
    if (stale(entry->d_name)) RemoveIfNotHeld(replacement.folder, entry->d_name);
  }
}

// Gives the new file the old one's access control list where it has more entries than
// its permission bits (a user's or a group's own): without it the new file's group
// bits would take the list's mask and the entries would be lost. A file system
// without such lists has none to give.
SystemResult KeepAccessControlList(int fd, int oldFd) {
  const acl_t list = acl_get_fd(oldFd);
  if (!list) return SystemResult::Success();
  const std::unique_ptr<void, int (*)(void*)> owned(list, acl_free);
  if (acl_equiv_mode(list, nullptr) == 0) return SystemResult::Success();  // the permission bits say it all
  if (acl_set_fd(fd, list) != 0) return SystemReason(errno);
  return SystemResult::Success();
}

// Gives the new file the old one's owner and group where the process may; the reason
// when the old owner, whose file this was, could not write the new one.
SystemResult KeepOwnerAndGroup(int fd, const struct stat& old, mode_t mode) {
  struct stat made;
  if (fstat(fd, &made) != 0) return SystemReason(errno);
  if (made.st_uid == old.st_uid && made.st_gid == old.st_gid) return SystemResult::Success();
  if (fchown(fd, old.st_uid, old.st_gid) == 0) return SystemResult::Success();
  if (made.st_gid != old.st_gid && fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0) made.st_gid = old.st_gid;
  if (made.st_uid == old.st_uid || old.st_uid == 0) return SystemResult::Success();
  const bool writable = (mode & S_IWOTH) != 0 || ((mode & S_IWGRP) != 0 && UserInGroup(old.st_uid, made.st_gid));
  if (writable) return SystemResult::Success();
  const passwd* account = getpwuid(old.st_uid);
  const std::string owner = account ? std::string("user ") + account->pw_name : "user ID " + std::to_string(old.st_uid);
  return "it belongs to " + owner +
         ", who could not write the new file again: it would be ours, and its group and mode would not let them";
}

// What stands in the target's place: nothing, a link (never followed), or a regular
// file we may write, open (file) with its status (info).
struct TargetInPlace {
  bool link = false;
  bool old = false;
  struct stat info {};  // the link's or the file's
  Descriptor file;
};

// Looks once, through one descriptor: opened for writing without following a link,
// it tells whether we may write the file and what it is, and its status and access
// control list are that file's even if the name is swapped meanwhile. The name swapped
// between a link and a file while we look is looked at again.
SystemResult LookAtTarget(int folder, const std::string& name, TargetInPlace& target) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    target.file.fd = openat(folder, name.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    const int error = errno;
    struct stat info;
    if (target.file.fd >= 0) {
      if (fstat(target.file.fd, &info) != 0) return SystemReason(errno);
      const SystemResult regular = NotRegular(info);
      if (regular.Failed()) return regular;
      // Writing is tried, never done: a file we may not write is not replaced either. A
      // file without any write permission bit is read-only also for root, as the Windows
      // build refuses a file with the read-only attribute.
      if ((info.st_mode & 0222) == 0) return std::strerror(EACCES);
      target.old = true;
      target.info = info;
      return SystemResult::Success();
    }
    if (error == ENOENT) return SystemResult::Success();
    if (error == ELOOP) {
      // The rename replaces the link; what it names is neither read nor written.
      if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)) {
        target.link = true;
        target.info = info;
        return SystemResult::Success();
      }
      continue;
    }
    // What a file that cannot be opened for writing is, where it is no regular file
    // (a folder, a FIFO without a reader).
    const Descriptor looked(openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (looked.fd >= 0 && fstat(looked.fd, &info) == 0) {
      const SystemResult regular = NotRegular(info);
      if (regular.Failed()) return regular;
    }
    return SystemReason(error);
  }
  return "it changes all the time";
}

// A temporary name beside the target that no file has: "<target>.tmp-" and six
// characters, created for us alone.
int CreateTemporary(int folder, const std::string& prefix, std::string& name) {
  static const char kNameCharacters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char random[6];
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return -1;
    name = prefix;
    for (const unsigned char r : random) name += kNameCharacters[r % (sizeof kNameCharacters - 1)];
    const int fd = openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

SystemResult BeginReplacement(const std::string& path, ReplacementFile& replacement) {
  replacement = ReplacementFile();
  replacement.target = path;
  const std::filesystem::path target = std::filesystem::u8path(path);
  const std::string folderPath = target.has_parent_path() ? target.parent_path().u8string() : std::string(".");
  const std::string name = NameOf(path);
  replacement.folder = open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (replacement.folder < 0) return SystemReason(errno);
  const mode_t mask = umask(0);
  umask(mask);
  mode_t mode = 0666 & ~mask;  // what creating the file would give it
  TargetInPlace inPlace;
  const SystemResult looked = LookAtTarget(replacement.folder, name, inPlace);
  if (looked.Failed()) return looked;
  // The new file is ours: set-user-ID, set-group-ID and sticky bits of a file that
  // another user owned must not become ours.
  if (inPlace.old) mode = inPlace.info.st_mode & 0777;

  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string temporary;
    Descriptor fd;
    {
      const StopSignalsHeld held;
      fd.fd = CreateTemporary(replacement.folder, name + ".tmp-", temporary);
      if (fd.fd < 0) return SystemReason(errno);
      SetFileToRemoveOnStop(temporary.c_str(), replacement.folder);
    }
    // Held until the file is renamed or removed, which happens before it is closed: a
    // later run removes only temporary files whose lock it can take (where the file
    // system has no locks, none at all). A run that took this one for stale before we
    // held it has removed its name.
    if (flock(fd.fd, LOCK_EX) == 0 && !StillNamed(replacement.folder, fd.fd, temporary)) {
      const StopSignalsHeld held;
      SetFileToRemoveOnStop(nullptr);
      continue;
    }
    replacement.temporary = path + temporary.substr(name.size());
    SystemResult failure;
    if (fchmod(fd.fd, mode) != 0) failure = SystemReason(errno);
    // Where the process may give them: a run as root leaves a user's macro the user's.
    if (failure.Done() && inPlace.link && fchown(fd.fd, inPlace.info.st_uid, inPlace.info.st_gid) != 0) {
      const int groupOnly = fchown(fd.fd, static_cast<uid_t>(-1), inPlace.info.st_gid);
      (void)groupOnly;  // else the new file is ours, as any file we create
    }
    if (failure.Done() && inPlace.old) failure = KeepOwnerAndGroup(fd.fd, inPlace.info, mode);
    if (failure.Done() && inPlace.old) failure = KeepAccessControlList(fd.fd, inPlace.file.fd);
    if (failure.Done() && !(replacement.file = fdopen(fd.fd, "wb"))) failure = SystemReason(errno);
    if (failure.Failed()) {
      AbandonReplacement(replacement);
      return failure;
    }
    fd.Release();
    std::setvbuf(replacement.file, nullptr, _IONBF, 0);
    RemoveStaleTemporaryFiles(replacement);
    return SystemResult::Success();
  }
  return "no name for a temporary file";
}

}  // namespace vorntext
