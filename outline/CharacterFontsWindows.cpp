// FontFaceWithCharacter on Windows: DirectWrite's answer (platform/WindowsFontIndex.h).
#include "outline/CharacterFonts.h"

#include <map>

#include <spdlog/spdlog.h>

#include "platform/WindowsFontIndex.h"

namespace vorntext {

std::optional<FontFileFace> FontFaceWithCharacter(char32_t character) {
  static std::map<char32_t, std::optional<FontFileFace>> answers;
  const auto found = answers.find(character);
  if (found != answers.end()) return found->second;
  std::optional<FontFileFace> face;
  if (const std::optional<IndexedFontFace> indexed = DirectWriteFaceWithCharacter(character)) {
    face = FontFileFace{indexed->path, indexed->faceIndex};
    spdlog::debug("U+{:04X} from {} (face {})", static_cast<std::uint32_t>(character), face->path, face->faceIndex);
  }
  return answers.emplace(character, face).first->second;
}

}  // namespace vorntext
