// SystemFacesWithCharacter on Windows: DirectWrite's answer (platform/WindowsFontIndex.h).
#include "fonts/CharacterFonts.h"

#include "platform/WindowsFontIndex.h"

namespace vorntext {

std::vector<FontFileFace> SystemFacesWithCharacter(char32_t character) {
  return DirectWriteFacesWithCharacter(character);
}

}  // namespace vorntext
