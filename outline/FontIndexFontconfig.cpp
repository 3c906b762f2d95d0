// IndexedFacesOfFamily on Linux: fontconfig's list of the family. The kernel's font
// manager reads the folders of fontconfig's configuration and, besides them, its own
// default folders; it reads a folder's legacy fonts.dir list in place of its files. So
// the index is complete only when fontconfig also reads every default folder there is,
// and no folder it reads has a fonts.dir.
#include "outline/FontIndex.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "outline/FontconfigMessages.h"

namespace vorntext {
namespace {

// The kernel's default font folders on Linux.
constexpr const char* kManagerDefaultFolders[] = {"/system/fonts", "/usr/share/fonts", "/usr/local/share/fonts"};

bool ReadsEveryManagerFolder(FcConfig* config) {
  std::set<std::string> folders;
  const FontconfigOwned<FcStrList> list(FcConfigGetFontDirs(config));
  if (!list) return false;
  while (const FcChar8* folder = FcStrListNext(list.get())) folders.insert(reinterpret_cast<const char*>(folder));
  std::error_code error;
  for (const char* folder : kManagerDefaultFolders) {
    if (std::filesystem::is_directory(folder, error) && folders.count(folder) == 0) return false;
  }
  return std::none_of(folders.begin(), folders.end(), [&error](const std::string& folder) {
    return std::filesystem::exists(std::filesystem::path(folder) / "fonts.dir", error);
  });
}

}  // namespace

IndexedFaces IndexedFacesOfFamily(const std::string& family) {
  IndexedFaces indexed;
  // A configuration of our own, destroyed after use: fontconfig's process-wide one is
  // never freed.
  const FontconfigOwned<FcConfig> config = LoadFontconfig();
  if (!config) return indexed;
  indexed.complete = ReadsEveryManagerFolder(config.get());

  const FontconfigOwned<FcPattern> pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  const FontconfigOwned<FcObjectSet> objects(FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr));
  const FontconfigOwned<FcFontSet> fonts(FcFontList(config.get(), pattern.get(), objects.get()));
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
  return indexed;
}

}  // namespace vorntext
