#include "fonts/FontCoverage.h"

#include <algorithm>
#include <new>

#include <Font_FTFont.hxx>
#include <Font_FontMgr.hxx>
#include <TCollection_AsciiString.hxx>
#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "fonts/FontFileData.h"
#include "fonts/FontFolders.h"
#include "fonts/RunShaping.h"

namespace vorntext {
namespace {

// The kernel's fallback face of a script, opened once per run the way the kernel opens
// it (the fallback family for the regular aspect); null when the script has none.
const Font_FTFont* FallbackFace(Font_UnicodeSubset subset, FontLookups& lookups) {
  // The manager would read the entries left out of the run's fonts (FontFolders.h).
  if (FontFileThatBlocks()) return nullptr;
  const auto found = lookups.fallbackFaces.find(subset);
  if (found != lookups.fallbackFaces.end()) return found->second.get();
  Handle(Font_FTFont) face;
  const Handle(Font_SystemFont) family =
      Font_FontMgr::GetInstance()->FindFallbackFont(subset, Font_FontAspect_Regular);
  if (!family.IsNull()) {
    bool synthesizeItalic = false;
    int faceId = 0;
    const TCollection_AsciiString& path = family->FontPathAny(Font_FontAspect_Regular, synthesizeItalic, faceId);
    face = new Font_FTFont();
    // Only the character map is read; any size will do.
    if (!face->Init(path, Font_FTFontParams(12, 72), faceId)) {
      RaiseIfOutOfMemory(path.ToCString(), faceId);
      face.Nullify();
    }
  }
  return lookups.fallbackFaces.emplace(subset, face).first->second.get();
}

// Whether the glyph font draws the character from a face that has it: the kernel sets
// its fallback face up the first time it needs it and, where that fails, draws the
// text font's missing glyph without a word.
bool DrawsItsOwnGlyph(const StdPrs_BRepFont& font, std::uint32_t character) {
  const FT_Face face = FaceOfLoadedGlyph(*font.FTFont(), character);
  return face == nullptr || FT_Get_Char_Index(face, character) != 0;  // no outline: judged later
}

}  // namespace

std::optional<std::string> FontStandIn(const std::string& fontName) {
  const Handle(Font_FontMgr) fonts = Font_FontMgr::GetInstance();
  const TCollection_AsciiString name(fontName.c_str());
  Font_FontAspect aspect = Font_FontAspect_Regular;
  // An empty name matches the first installed font; it names none.
  if (!fontName.empty() && !fonts->FindFont(name, Font_StrictLevel_Strict, aspect).IsNull()) return std::nullopt;
  aspect = Font_FontAspect_Regular;
  const Handle(Font_SystemFont) used = fonts->FindFont(name, Font_StrictLevel_Any, aspect, Standard_False);
  return used.IsNull() ? std::string() : std::string(used->FontName().ToCString());
}

std::vector<std::uint32_t> MissingCharacters(const StdPrs_BRepFont& font, const std::vector<std::uint32_t>& drawn,
                                             FontLookups& lookups) {
  std::vector<std::uint32_t> missing;
  const Handle(Font_FTFont)& face = font.FTFont();
  if (face.IsNull() || !face->IsValid()) return missing;
  for (const std::uint32_t c : drawn) {
    if (face->HasSymbol(c)) continue;
    if (face->ToUseUnicodeSubsetFallback()) {
      const Font_FTFont* fallback = FallbackFace(Font_FTFont::CharSubset(c), lookups);
      if (fallback && fallback->HasSymbol(c)) {
        // The same file and face that opened here did not open for the kernel: with
        // the memory it takes (a CJK collection maps 20 MB) running out, not to go on
        // with another font in its place.
        if (!DrawsItsOwnGlyph(font, c)) throw std::bad_alloc();
        continue;
      }
    }
    if (std::find(missing.begin(), missing.end(), c) == missing.end()) missing.push_back(c);
  }
  return missing;
}

std::string CodePointName(std::uint32_t character) { return fmt::format("U+{:04X}", character); }

}  // namespace vorntext
