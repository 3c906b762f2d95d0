// SystemFacesWithCharacter on Windows: DirectWrite's answer (platform/WindowsFontIndex.h),
// a collection's Simplified Chinese face before its other regions' as fontconfig's
// answer in Simplified Chinese has it on Linux.
#include "fonts/CharacterFonts.h"

#include "fonts/SimplifiedChineseFaces.h"
#include "platform/WindowsFontIndex.h"

namespace vorntext {

std::vector<FontFileFace> SystemFacesWithCharacter(char32_t character, FontLookups& lookups) {
  return SimplifiedChineseFacesFirst(DirectWriteFacesWithCharacter(character), lookups);
}

}  // namespace vorntext
