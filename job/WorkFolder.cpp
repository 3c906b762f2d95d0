/*
 * Joins folder and file name as text; an empty folder leaves the separator first.
 */
#include "job/WorkFolder.h"

#include "platform/Platform.h"

namespace vorntext {

std::string WorkFilePath(const std::string& folder, const char* fileName) {
  std::string path = folder;
  path += kFolderSeparator;
  path += fileName;
  return path;
}

}  // namespace vorntext
