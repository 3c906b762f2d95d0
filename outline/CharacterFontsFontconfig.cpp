// FontFaceWithCharacter on Linux: fontconfig's sorted match for a pattern holding the
// character and the language, as a desktop's text layout asks it for a character that
// its font lacks. The character set outranks the family in fontconfig's order, so the
// best match has the character whenever any installed font has it.
#include "outline/CharacterFonts.h"

#include <map>

#include <spdlog/spdlog.h>

#include "outline/FontconfigOwned.h"
#include "outline/FontconfigRun.h"

namespace vorntext {
namespace {

constexpr const char* kJobLanguage = "zh-cn";

std::optional<FontFileFace> MatchCharacter(FcConfig* config, char32_t character) {
  const FontconfigOwned<FcPattern> pattern(FcPatternCreate());
  const FontconfigOwned<FcLangSet> languages(FcLangSetCreate());
  FcLangSetAdd(languages.get(), reinterpret_cast<const FcChar8*>(kJobLanguage));
  FcPatternAddLangSet(pattern.get(), FC_LANG, languages.get());
  const FontconfigOwned<FcCharSet> wanted(FcCharSetCreate());
  FcCharSetAddChar(wanted.get(), character);
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  const FontconfigOwned<FcPattern> match(FcFontMatch(config, pattern.get(), &result));
  if (!match) return std::nullopt;
  FcCharSet* has = nullptr;
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &has) != FcResultMatch || !FcCharSetHasChar(has, character) ||
      FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
    return std::nullopt;
  }
  if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  return FontFileFace{reinterpret_cast<const char*>(file), index};
}

}  // namespace

std::optional<FontFileFace> FontFaceWithCharacter(char32_t character) {
  static std::map<char32_t, std::optional<FontFileFace>> answers;
  FcConfig* const config = RunFontconfig();
  const auto found = answers.find(character);
  if (found != answers.end()) return found->second;
  std::optional<FontFileFace> face;
  if (config) face = MatchCharacter(config, character);
  if (face) spdlog::debug("U+{:04X} from {} (face {})", static_cast<std::uint32_t>(character), face->path, face->faceIndex);
  return answers.emplace(character, face).first->second;
}

}  // namespace vorntext
