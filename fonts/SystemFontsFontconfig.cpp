// PrepareSystemFonts for systems whose fonts fontconfig knows (Linux).
#include "fonts/SystemFonts.h"

#include <optional>
#include <set>
#include <string>
#include <utility>

#include <fontconfig/fontconfig.h>

#include <Font_FontMgr.hxx>
#include <Font_SystemFont.hxx>
#include <TCollection_AsciiString.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TColStd_SequenceOfHAsciiString.hxx>
#include <spdlog/spdlog.h>

#include "fonts/FaceRegistration.h"
#include "fonts/FontFileData.h"
#include "fonts/FontconfigMessages.h"
#include "fonts/FontconfigOwned.h"
#include "fonts/FontconfigRun.h"

namespace vorntext {
namespace {

struct Script {
  const char* alias;  // the kernel's fallback alias
  const char* language;  // fontconfig's language tag
  FcChar32 representative;  // a character every font of the script has
};

// The kernel's fallback scripts, as Font_FTFont::CharSubset sorts characters.
constexpr Script kScripts[] = {
    {"cjk", "zh-cn", 0x4E2D},  // 中
    {"korean", "ko", 0xAC00},  // 가
    {"arabic", "ar", 0x0627},  // ا
};

// The family that fontconfig matches best for the script, when it truly has the
// representative character and the kernel's font manager knows it by that name.
std::string BestFamily(FcConfig* config, const Script& script, const Font_FontMgr& fonts) {
  MakeRoomForFontconfig();
  const FontconfigOwned<FcPattern> pattern = Created(FcPatternCreate());
  const FontconfigOwned<FcLangSet> languages = Created(FcLangSetCreate());
  Added(FcLangSetAdd(languages.get(), reinterpret_cast<const FcChar8*>(script.language)));
  Added(FcPatternAddLangSet(pattern.get(), FC_LANG, languages.get()));
  const FontconfigOwned<FcCharSet> wanted = Created(FcCharSetCreate());
  Added(FcCharSetAddChar(wanted.get(), script.representative));
  Added(FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get()));
  Added(FcConfigSubstitute(config, pattern.get(), FcMatchPattern));
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  const FontconfigOwned<FcPattern> match(FcFontMatch(config, pattern.get(), &result));
  if (result == FcResultOutOfMemory) throw std::bad_alloc();
  std::string chosen;
  if (match) {
    FcCharSet* has = nullptr;
    if (FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &has) == FcResultMatch &&
        FcCharSetHasChar(has, script.representative)) {
      // A family may carry several names (an English one, a native one): take the
      // first that the kernel registered.
      FcChar8* family = nullptr;
      for (int i = 0; chosen.empty() && FcPatternGetString(match.get(), FC_FAMILY, i, &family) == FcResultMatch;
           ++i) {
        Font_FontAspect aspect = Font_FontAspect_Regular;
        const char* name = reinterpret_cast<const char*>(family);
        if (!fonts.FindFont(TCollection_AsciiString(name), Font_StrictLevel_Strict, aspect).IsNull()) chosen = name;
      }
    }
  }
  return chosen;
}

// The faces (file, face index) the manager registered.
std::set<std::pair<std::string, int>> RegisteredFaces(const Font_FontMgr& fonts) {
  std::set<std::pair<std::string, int>> faces;
  for (const Handle(Font_SystemFont)& font : fonts.GetAvailableFonts()) {
    for (int aspect = 0; aspect < Font_FontAspect_NB; ++aspect) {
      const TCollection_AsciiString& path = font->FontPath(static_cast<Font_FontAspect>(aspect));
      if (!path.IsEmpty()) faces.emplace(path.ToCString(), font->FontFaceId(static_cast<Font_FontAspect>(aspect)));
    }
  }
  return faces;
}

// The manager passes over a face it cannot open without a word, and under a tight
// memory limit that is each face of a large file (its mapping fails while it reads
// them all): the run would then go on with other fonts. Each face that fontconfig lists
// and the manager lacks is read again and registered as the manager registers it
// (FaceRegistration.h); where it cannot be read for lack of memory, std::bad_alloc
// ends the run "out of memory". Faces the manager leaves out by its own rules (no
// family name, no Unicode map) cost one more reading each.
void RegisterFacesLostToMemory(FcConfig* config, Font_FontMgr& fonts) {
  FcFontSet* const listed = FcConfigGetFonts(config, FcSetSystem);
  if (listed == nullptr) return;
  const std::set<std::pair<std::string, int>> registered = RegisteredFaces(fonts);
  FontLookups read;
  for (int i = 0; i < listed->nfont; ++i) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(listed->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    FcPatternGetInteger(listed->fonts[i], FC_INDEX, 0, &index);
    if ((index >> 16) != 0) continue;  // a variable font's named instance, registered with its face
    const std::string path(reinterpret_cast<const char*>(file));
    if (registered.count({path, index}) != 0) continue;
    const std::optional<FaceRegistration> registration = ReadFaceRegistration(path, index, read);
    if (!registration) {
      RaiseIfOutOfMemory(path, index);
      continue;
    }
    if (RegisterFace(fonts, path, index, *registration)) {
      spdlog::debug("face the font manager had passed over registered: {} {}", path, index);
    }
  }
}

void AddFallbackFamilies() {
  FcConfig* const config = RunFontconfig();
  if (!config) {
    spdlog::debug("fontconfig could not load its configuration; no fallback fonts added");
    return;
  }
  const Handle(Font_FontMgr) fonts = Font_FontMgr::GetInstance();
  RegisterFacesLostToMemory(config, *fonts);
  for (const Script& script : kScripts) {
    const std::string family = BestFamily(config, script, *fonts);
    if (family.empty()) {
      spdlog::debug("no installed font covers the \"{}\" script", script.alias);
      continue;
    }
    // First, before the kernel's own candidates: those are the families of other
    // systems, and a Linux that has one of them may have it as a collection whose
    // first face draws another language's forms (Noto Sans CJK JP for Chinese).
    TColStd_SequenceOfHAsciiString candidates;
    fonts->GetFontAliases(candidates, script.alias);
    fonts->RemoveFontAlias(script.alias, TCollection_AsciiString());
    fonts->AddFontAlias(script.alias, TCollection_AsciiString(family.c_str()));
    for (const Handle(TCollection_HAsciiString)& candidate : candidates) {
      fonts->AddFontAlias(script.alias, candidate->String());
    }
    spdlog::debug("fallback font for \"{}\": \"{}\"", script.alias, family);
  }
}

}  // namespace

void PrepareSystemFonts() {
  // The font manager's first call loads fontconfig too.
  static const bool prepared = (WithFontconfigMessagesLogged(AddFallbackFamilies), true);
  (void)prepared;
}

}  // namespace vorntext
