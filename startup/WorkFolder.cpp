/*
 * Joins file names to the work folder, and explains a value that names no folder from its path
 * kind and its first and last characters.
 */
#include "startup/WorkFolder.h"

#include "platform/PathKind.h"
#include "platform/Platform.h"

namespace vorntext {

std::string WorkFilePath(const std::string& folder, const char* fileName) {
  std::string path = folder;
  path += kFolderSeparator;
  path += fileName;
  return path;
}

std::string WorkFolderProblem(const std::string& folder) {
  const PathKind kind = KindOfPath(folder);
  // An existing folder passes even when its name has quotes or blanks at the ends.
  if (kind == PathKind::kFolder) return "";
  // What "set PDMSUSER=C:\work &" in cmd or a value copied with its quotes gives.
  if (folder.size() >= 2 && folder.front() == '"' && folder.back() == '"') {
    return "PDMSUSER is in double quotes: set it without them";
  }
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  // The value must not be empty here, since back() and front() need a character.
  if (blank(folder.back())) return "PDMSUSER ends in a blank";
  if (blank(folder.front())) return "PDMSUSER begins with a blank";
  if (kind == PathKind::kOther) return "PDMSUSER names a file, not a folder";
  return "";
}

}  // namespace vorntext
