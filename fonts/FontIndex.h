// FontIndex: the font files that the system's own font index lists under a family
// name, asked without the kernel's font manager, which opens every installed font file
// the first time it is asked for one. Linux: fontconfig, whose cache answers in
// milliseconds. Windows: DirectWrite's system font collection (the Windows font cache
// service keeps it), and the fonts a user installed for themselves.
//
// The index is a source of candidates, not the judge: which of them the kernel would
// use is FontFileChoice.h's to say.
#pragma once

#include <string>
#include <vector>

#include "platform/FontFileFace.h"

namespace vorntext {

struct IndexedFaces {
  // True when the index knows every font file the kernel's font manager would read;
  // false when it cannot vouch for that (a folder the manager reads that the index
  // does not, a legacy fonts.dir list, no index at all).
  bool complete = false;
  // The faces whose family names include one of the names, case aside; each once.
  std::vector<FontFileFace> faces;
  // Regular files that the manager reads and the index never lists, whatever their
  // family: on Linux hidden files (".b.ttf") and the files of hidden folders (".old/")
  // in the folders it reads, which fontconfig skips. Usually none.
  std::vector<std::string> unlistedFiles;
};

IndexedFaces IndexedFacesOfFamilies(const std::vector<std::string>& families);

}  // namespace vorntext
