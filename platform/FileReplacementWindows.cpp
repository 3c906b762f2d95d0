// ReplacementFile on Windows, through the C runtime's POSIX-like calls and MoveFileEx;
// paths are UTF-8, turned into wide paths.
#include "platform/FileReplacement.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/FileReasons.h"
#include "platform/Process.h"
#include "platform/ReplacementSteps.h"
#include "platform/WideText.h"

namespace vorntext {

namespace replacement_steps {

bool SyncToDisk(std::FILE* file) { return _commit(_fileno(file)) == 0; }

// Puts the temporary file in the target's place in one step (it is open, with delete
// sharing); the registration for a stop goes with its name.
SystemResult RenameOver(const ReplacementFile& replacement) {
  if (!MoveFileExW(WidePath(replacement.temporary).c_str(), WidePath(replacement.target).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    // The target was writable and deletable when the replacement began: denied now,
    // another program holds it (open with deleting shared, or mapped).
    const DWORD error = GetLastError();
    return WindowsReason(error == ERROR_ACCESS_DENIED ? ERROR_SHARING_VIOLATION : error);
  }
  SetFileToRemoveOnStop(nullptr);
  return SystemResult::Success();
}

void RemoveTemporary(const ReplacementFile& replacement) {
  DeleteFileW(WidePath(replacement.temporary).c_str());
  SetFileToRemoveOnStop(nullptr);
}

void CloseFolder(ReplacementFile&) {}

}  // namespace replacement_steps

namespace {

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

// Listed by the system in the long-path form, which the standard library's listing does
// not use: a folder deeper than 260 characters is listed too.
void RemoveStaleTemporaryFiles(const ReplacementFile& replacement) {
  const std::filesystem::path target = std::filesystem::u8path(replacement.target);
  const replacement_steps::StaleTemporaryNames stale = replacement_steps::StaleTemporaryNamesOf(replacement);
  const std::string folder = target.has_parent_path() ? target.parent_path().u8string() : std::string(".");
  WIN32_FIND_DATAW found;
  const HANDLE listing = FindFirstFileW((WidePath(folder) + L"\\*").c_str(), &found);
  if (listing == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = Utf8Text(found.cFileName);
    if (stale(name)) RemoveIfNotHeld(folder + "\\" + name);
  } while (FindNextFileW(listing, &found));
  FindClose(listing);
}

}  // namespace

// A link in the target's place is replaced itself by MoveFileEx, never written through.
SystemResult BeginReplacement(const std::string& path, ReplacementFile& replacement) {
  replacement = ReplacementFile();
  replacement.target = path;
  const std::wstring wide = WidePath(path);
  struct _stat64 info;
  if (_wstat64(wide.c_str(), &info) == 0) {
    const SystemResult regular = NotRegular(info);
    if (regular.Failed()) return regular;
    // A read-only or locked file is not replaced either. The read-only attribute is
    // asked for itself: an administrator may open such a file for writing.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return std::strerror(EACCES);
    // Opened for writing and deleting as the rename will need it, sharing everything:
    // a file another program holds open without sharing writing or deleting (an
    // editor, PDMS itself) fails with a sharing violation, and one it has locked
    // cannot be locked again; both are told now, "in use by another program", not
    // after the whole macro is written.
    const HANDLE held = CreateFileW(wide.c_str(), GENERIC_WRITE | DELETE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) return WindowsReason(GetLastError());
    OVERLAPPED whole{};
    const bool unlocked = LockFileEx(held, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                                     &whole) != 0;
    // A file system without locks says otherwise, and is no reason to refuse.
    const bool locked = !unlocked && GetLastError() == ERROR_LOCK_VIOLATION;
    if (unlocked) UnlockFileEx(held, 0, MAXDWORD, MAXDWORD, &whole);
    CloseHandle(held);
    if (locked) return WindowsReason(ERROR_LOCK_VIOLATION);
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
    return SystemResult::Success();
  }
  return "no name for a temporary file";
}

}  // namespace vorntext
