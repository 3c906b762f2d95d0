/*
 * Answers from the run's map of earlier lookups, asking the system only for characters not yet in
 * it.
 */
#include "fonts/CharacterFonts.h"

namespace vorntext {

bool IsPrivateUse(char32_t c) { return (c >= 0xE000 && c <= 0xF8FF) || (c >= 0xF0000 && c <= 0x10FFFD); }

std::vector<FontFileFace> FontFacesWithCharacter(char32_t character, FontLookups& lookups) {
  if (IsPrivateUse(character)) return {};
  const auto found = lookups.facesWithCharacter.find(character);
  if (found != lookups.facesWithCharacter.end()) return found->second;
  // An empty answer is kept too, so it is not asked for again.
  return lookups.facesWithCharacter.emplace(character, SystemFacesWithCharacter(character, lookups)).first->second;
}

}  // namespace vorntext
