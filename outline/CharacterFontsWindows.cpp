// FontFacesWithCharacter on Windows: DirectWrite's answer (platform/WindowsFontIndex.h).
#include "outline/CharacterFonts.h"

#include <map>

#include <spdlog/spdlog.h>

#include "platform/WindowsFontIndex.h"

namespace vorntext {

std::vector<FontFileFace> FontFacesWithCharacter(char32_t character) {
  // Answers last until the process ends, empty ones included, so a character without a face is not
  // looked up again.
  static std::map<char32_t, std::vector<FontFileFace>> answers;
  const auto found = answers.find(character);
  if (found != answers.end()) return found->second;
  std::vector<FontFileFace> faces;
  for (const IndexedFontFace& face : DirectWriteFacesWithCharacter(character)) faces.push_back({face.path, face.faceIndex});
  // The list moves into the map and the caller gets a copy, so changing that copy leaves later
  // answers alone.
  return answers.emplace(character, std::move(faces)).first->second;
}

std::optional<FontFileFace> FontFaceWithCharacter(char32_t character) {
  const std::vector<FontFileFace> faces = FontFacesWithCharacter(character);
  if (faces.empty()) return std::nullopt;
  // Logged on each call that finds a face, remembered or not.
  spdlog::debug("U+{:04X} from {} (face {})", static_cast<std::uint32_t>(character), faces[0].path,
                faces[0].faceIndex);
  return faces[0];
}

}  // namespace vorntext
