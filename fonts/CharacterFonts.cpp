#include "fonts/CharacterFonts.h"

#include <cstdint>
#include <map>

#include <spdlog/spdlog.h>

namespace vorntext {

bool IsPrivateUse(char32_t c) { return (c >= 0xE000 && c <= 0xF8FF) || (c >= 0xF0000 && c <= 0x10FFFD); }

std::vector<FontFileFace> FontFacesWithCharacter(char32_t character) {
  if (IsPrivateUse(character)) return {};
  static std::map<char32_t, std::vector<FontFileFace>> answers;
  const auto found = answers.find(character);
  if (found != answers.end()) return found->second;
  return answers.emplace(character, SystemFacesWithCharacter(character)).first->second;
}

std::optional<FontFileFace> FontFaceWithCharacter(char32_t character) {
  const std::vector<FontFileFace> faces = FontFacesWithCharacter(character);
  if (faces.empty()) return std::nullopt;
  spdlog::debug("U+{:04X} from {} (face {})", static_cast<std::uint32_t>(character), faces[0].path,
                faces[0].faceIndex);
  return faces[0];
}

}  // namespace vorntext
