// IndexedFacesOfFamilies on Linux: fontconfig's list of each family. The kernel's font
// manager reads the folders of fontconfig's configuration and, besides them, its own
// default folders; it reads a folder's legacy fonts.dir list in place of its files. So
// the index is complete only when fontconfig also reads every default folder there is,
// and no folder it reads has a fonts.dir. The manager also reads the hidden files and
// folders there, which fontconfig skips: those are named as unlisted.
#include "fonts/FontIndex.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <set>

#include "fonts/FontconfigOwned.h"
#include "fonts/FontconfigRun.h"

namespace vorntext {
namespace {

std::set<std::string> FontconfigFolders(FcConfig* config) {
  std::set<std::string> folders;
  const FontconfigOwned<FcStrList> list(FcConfigGetFontDirs(config));
  if (!list) throw std::bad_alloc();  // fontconfig's answer to a lack of memory
  while (const FcChar8* folder = FcStrListNext(list.get())) folders.insert(reinterpret_cast<const char*>(folder));
  return folders;
}

bool ReadsEveryManagerFolder(const std::set<std::string>& folders) {
  if (folders.empty()) return false;
  std::error_code error;
  for (const char* folder : kManagerDefaultFolders) {
    if (std::filesystem::is_directory(folder, error) && folders.count(folder) == 0) return false;
  }
  return std::none_of(folders.begin(), folders.end(), [&error](const std::string& folder) {
    return std::filesystem::exists(std::filesystem::path(folder) / "fonts.dir", error);
  });
}

bool Hidden(const std::filesystem::path& entry) {
  const std::string name = entry.filename().string();
  return name.size() > 1 && name[0] == '.' && name != "..";
}

// The regular files below a hidden folder, and the hidden regular files of the folder
// itself (fontconfig's own ".uuid" aside), as the manager's walk finds them.
void AddUnlistedFiles(const std::filesystem::path& folder, std::vector<std::string>& files) {
  namespace fs = std::filesystem;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::path& entry = it->path();
    if (!Hidden(entry) || entry.filename() == ".uuid") continue;
    if (fs::is_regular_file(entry, error)) {
      files.push_back(entry.string());
    } else if (fs::is_directory(entry, error)) {
      for (fs::recursive_directory_iterator below(entry, error), last; !error && below != last; below.increment(error)) {
        if (fs::is_regular_file(below->path(), error)) files.push_back(below->path().string());
      }
    }
  }
}

}  // namespace

IndexedFaces IndexedFacesOfFamilies(const std::vector<std::string>& families) {
  IndexedFaces indexed;
  FcConfig* const config = RunFontconfig();
  if (!config) return indexed;
  std::set<std::string> folders = FontconfigFolders(config);
  indexed.complete = ReadsEveryManagerFolder(folders);
  for (const char* folder : kManagerDefaultFolders) folders.insert(folder);
  for (const std::string& folder : folders) AddUnlistedFiles(folder, indexed.unlistedFiles);

  for (const std::string& family : families) {
    MakeRoomForFontconfig();
    const FontconfigOwned<FcPattern> pattern = Created(FcPatternCreate());
    Added(FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str())));
    const FontconfigOwned<FcObjectSet> objects = Created(FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr));
    const FontconfigOwned<FcFontSet> fonts(FcFontList(config, pattern.get(), objects.get()));
    if (!fonts) {
      indexed.complete = false;
      return indexed;
    }
    for (int i = 0; i < fonts->nfont; ++i) {
      FcChar8* file = nullptr;
      int index = 0;
      if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
      if (FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index) != FcResultMatch) index = 0;
      FontFileFace face{reinterpret_cast<const char*>(file), index};
      if (std::find(indexed.faces.begin(), indexed.faces.end(), face) == indexed.faces.end()) {
        indexed.faces.push_back(std::move(face));
      }
    }
  }
  return indexed;
}

}  // namespace vorntext
