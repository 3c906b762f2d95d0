// ReplacementFile's steps that are the same on every system; the system's own are in
// FileReplacementPosix.cpp and FileReplacementWindows.cpp.
#include "platform/FileReplacement.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/FileReasons.h"
#include "platform/ReplacementSteps.h"

namespace vorntext {

namespace replacement_steps {

StaleTemporaryNames StaleTemporaryNamesOf(const ReplacementFile& replacement) {
  namespace fs = std::filesystem;
  return {fs::u8path(replacement.target).filename().u8string() + ".tmp-",
          fs::u8path(replacement.temporary).filename().u8string()};
}

}  // namespace replacement_steps

using namespace replacement_steps;

SystemResult WriteReplacement(ReplacementFile& replacement, const char* bytes, std::size_t size) {
  errno = 0;
  if (std::fwrite(bytes, 1, size, replacement.file) != size) return errno ? SystemReason(errno) : "write error";
  return SystemResult::Success();
}

SystemResult CommitReplacement(ReplacementFile& replacement) {
  SystemResult failure;
  errno = 0;
  if (std::fflush(replacement.file) != 0 || !SyncToDisk(replacement.file)) failure = SystemReason(errno);
  // Renamed while still open, so still held: a run that removes stale temporary files
  // never finds it unheld under its temporary name. Closing cannot lose what is
  // already on the disk.
  if (failure.Done()) failure = RenameOver(replacement);
  if (failure.Failed()) {
    AbandonReplacement(replacement);
    return failure;
  }
  std::fclose(replacement.file);
  replacement.file = nullptr;
  replacement.temporary.clear();
  CloseFolder(replacement);
  return SystemResult::Success();
}

void AbandonReplacement(ReplacementFile& replacement) {
  if (replacement.file) std::fclose(replacement.file);
  replacement.file = nullptr;
  if (!replacement.temporary.empty()) RemoveTemporary(replacement);
  replacement.temporary.clear();
  CloseFolder(replacement);
}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : target(std::move(other.target)), temporary(std::move(other.temporary)), file(other.file), folder(other.folder) {
  other.temporary.clear();
  other.file = nullptr;
  other.folder = -1;
}

ReplacementFile& ReplacementFile::operator=(ReplacementFile&& other) noexcept {
  if (this != &other) {
    AbandonReplacement(*this);
    target = std::move(other.target);
    temporary = std::move(other.temporary);
    file = other.file;
    folder = other.folder;
    other.temporary.clear();
    other.file = nullptr;
    other.folder = -1;
  }
  return *this;
}

ReplacementFile::~ReplacementFile() { AbandonReplacement(*this); }

}  // namespace vorntext
