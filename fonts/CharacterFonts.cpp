#include "fonts/CharacterFonts.h"

#include <map>

namespace vorntext {

bool IsPrivateUse(char32_t c) { return (c >= 0xE000 && c <= 0xF8FF) || (c >= 0xF0000 && c <= 0x10FFFD); }

std::vector<FontFileFace> FontFacesWithCharacter(char32_t character) {
  if (IsPrivateUse(character)) return {};
  static std::map<char32_t, std::vector<FontFileFace>> answers;
  const auto found = answers.find(character);
  if (found != answers.end()) return found->second;
  return answers.emplace(character, SystemFacesWithCharacter(character)).first->second;
}

}  // namespace vorntext
