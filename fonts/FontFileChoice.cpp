#include "fonts/FontFileChoice.h"

#include <spdlog/spdlog.h>

#include "fonts/FaceRegistration.h"
#include "fonts/FontFolders.h"

namespace vorntext {
namespace {

// The families whose faces the manager may register under the name: the name itself,
// and each run of its leading words, since the manager appends the words of a face's
// style that are no aspect to its family ("Gamma" styled "Wide" is "Gamma Wide").
std::vector<std::string> FamiliesThatMayBeNamed(const std::string& fontName) {
  std::vector<std::string> families{fontName};
  for (std::size_t space = fontName.find(' '); space != std::string::npos; space = fontName.find(' ', space + 1)) {
    if (space > 0) families.push_back(fontName.substr(0, space));
  }
  return families;
}

std::optional<FontFileFace> ChooseRegularFace(const std::string& fontName, FontLookups& lookups) {
  const TCollection_AsciiString key = FontKeyOf(fontName);
  // An empty name is the manager's "any font"; names starting "olf " are the manager's
  // single-stroke fonts.
  if (key.IsEmpty() || key.StartsWith("olf ")) return std::nullopt;
  const IndexedFaces indexed = IndexedFacesOfFamilies(FamiliesThatMayBeNamed(fontName));
  // In a run that leaves entries of the font folders out, the manager is not used
  // (FontFolders.h): what the index lists is all there is.
  const bool managerReads = !FontFileThatBlocks();
  if (managerReads && !indexed.complete) return std::nullopt;
  // A face the index does not list may be registered under the name too.
  for (const std::string& file : managerReads ? indexed.unlistedFiles : std::vector<std::string>{}) {
    for (long face = 0;; ++face) {
      const std::optional<FaceRegistration> registration = ReadFaceRegistration(file, face, lookups);
      if (!registration) break;
      if (registration->key.IsEqual(key)) return std::nullopt;
    }
  }
  std::optional<FontFileFace> regular;
  for (const FontFileFace& face : indexed.faces) {
    const std::optional<FaceRegistration> registration = ReadFaceRegistration(face.path, face.faceIndex, lookups);
    if (!registration || !registration->key.IsEqual(key)) continue;
    if (registration->hasNamedInstances || face.faceIndex > 0xFFFF) return std::nullopt;
    if (registration->aspect != Font_FontAspect_Regular) continue;
    // Two regular faces under one name: the manager keeps whichever it read first;
    // without it, the index's first.
    if (regular && managerReads) return std::nullopt;
    if (regular) continue;
    regular = face;
  }
  return regular;
}

}  // namespace

std::optional<FontFileFace> RegularFaceFileOf(const std::string& fontName, FontLookups& lookups) {
  auto found = lookups.regularFaceFiles.find(fontName);
  if (found == lookups.regularFaceFiles.end()) {
    found = lookups.regularFaceFiles.emplace(fontName, ChooseRegularFace(fontName, lookups)).first;
    if (found->second) {
      spdlog::debug("font \"{}\": {} (face {}), as the system's font index lists it", fontName,
                    found->second->path, found->second->faceIndex);
    } else {
      spdlog::debug("font \"{}\": the kernel's font manager chooses the file", fontName);
    }
  }
  return found->second;
}

}  // namespace vorntext
