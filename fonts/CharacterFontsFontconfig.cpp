// SystemFacesWithCharacter on Linux: fontconfig's sorted list for a pattern holding the
// character and the language, as a desktop's text layout asks it for a character that
// its font lacks. The character set outranks the family in fontconfig's order, so the
// fonts that have the character come first; those that do not are left out.
#include "fonts/CharacterFonts.h"

#include <algorithm>

#include "fonts/FontconfigOwned.h"
#include "fonts/FontconfigRun.h"

namespace vorntext {
namespace {

constexpr const char* kJobLanguage = "zh-cn";

std::vector<FontFileFace> SortCharacter(FcConfig* config, char32_t character) {
  std::vector<FontFileFace> faces;
  MakeRoomForFontconfig();
  const FontconfigOwned<FcPattern> pattern = Created(FcPatternCreate());
  const FontconfigOwned<FcLangSet> languages = Created(FcLangSetCreate());
  Added(FcLangSetAdd(languages.get(), reinterpret_cast<const FcChar8*>(kJobLanguage)));
  Added(FcPatternAddLangSet(pattern.get(), FC_LANG, languages.get()));
  const FontconfigOwned<FcCharSet> wanted = Created(FcCharSetCreate());
  Added(FcCharSetAddChar(wanted.get(), character));
  Added(FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get()));
  Added(FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue));
  Added(FcConfigSubstitute(config, pattern.get(), FcMatchPattern));
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  const FontconfigOwned<FcFontSet> sorted(FcFontSort(config, pattern.get(), FcFalse, nullptr, &result));
  if (result == FcResultOutOfMemory) throw std::bad_alloc();
  for (int i = 0; sorted && i < sorted->nfont; ++i) {
    FcCharSet* has = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    const FcPattern* font = sorted->fonts[i];
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch || !FcCharSetHasChar(has, character) ||
        FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) {
      continue;
    }
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    FontFileFace face{reinterpret_cast<const char*>(file), index};
    if (std::find(faces.begin(), faces.end(), face) == faces.end()) faces.push_back(std::move(face));
  }
  return faces;
}

}  // namespace

std::vector<FontFileFace> SystemFacesWithCharacter(char32_t character, FontLookups&) {
  FcConfig* const config = RunFontconfig();
  return config ? SortCharacter(config, character) : std::vector<FontFileFace>();
}

}  // namespace vorntext
