// IndexedFacesOfFamilies on Windows: DirectWrite's system font collection names the
// candidates; the kernel's font manager reads the files of the registry's machine-wide
// list and the fonts a user installed for themselves (SystemFonts.h), so only faces of
// those files count, each under the path as the manager has it (of a user's font only
// the first face: the manager is given those one face each). A face that DirectWrite
// lists and the manager does not read is none the manager could choose.
#include "fonts/FontIndex.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/WindowsFontIndex.h"

namespace vorntext {
namespace {

// Windows compares paths without regard to case or to the kind of slash.
std::string PathKey(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  std::transform(path.begin(), path.end(), path.begin(),
                 [](unsigned char c) { return static_cast<char>(c < 0x80 ? std::tolower(c) : c); });
  return path;
}

}  // namespace

IndexedFaces IndexedFacesOfFamilies(const std::vector<std::string>& families) {
  IndexedFaces indexed;
  struct ManagerFile {
    std::string path;  // as the manager has it
    bool everyFace;
  };
  std::map<std::string, ManagerFile> managerFiles;  // by PathKey
  for (const std::string& path : MachineFontFilesTheKernelReads()) managerFiles.emplace(PathKey(path), ManagerFile{path, true});
  for (const std::string& path : UserFontFiles()) managerFiles.emplace(PathKey(path), ManagerFile{path, false});
  for (const std::string& family : families) {
    const std::optional<std::vector<FontFileFace>> faces = DirectWriteFacesOfFamily(family);
    if (!faces) return IndexedFaces{};
    for (const FontFileFace& face : *faces) {
      const auto file = managerFiles.find(PathKey(face.path));
      if (file == managerFiles.end() || (!file->second.everyFace && face.faceIndex != 0)) continue;
      FontFileFace listed{file->second.path, face.faceIndex};
      if (std::find(indexed.faces.begin(), indexed.faces.end(), listed) == indexed.faces.end()) {
        indexed.faces.push_back(std::move(listed));
      }
    }
  }
  indexed.complete = true;
  return indexed;
}

}  // namespace vorntext
