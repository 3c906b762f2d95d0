// One face of an installed font file, as the system's font lists name it and as the
// kernel and FreeType open it: the file's path (UTF-8) and the face's index in it.
#pragma once

#include <string>

namespace vorntext {

struct FontFileFace {
  std::string path;  // UTF-8
  long faceIndex = 0;  // the face within the file (a .ttc holds several)
  bool operator==(const FontFileFace& other) const { return path == other.path && faceIndex == other.faceIndex; }
};

}  // namespace vorntext
