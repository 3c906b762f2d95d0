// SystemFacesWithCharacter on Windows: DirectWrite's answer (platform/WindowsFontIndex.h).
#include "fonts/CharacterFonts.h"

#include "platform/WindowsFontIndex.h"

namespace vorntext {

std::vector<FontFileFace> SystemFacesWithCharacter(char32_t character) {
  std::vector<FontFileFace> faces;
  for (const IndexedFontFace& face : DirectWriteFacesWithCharacter(character)) faces.push_back({face.path, face.faceIndex});
  return faces;
}

}  // namespace vorntext
