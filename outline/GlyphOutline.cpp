#include "outline/GlyphOutline.h"

#include <cstring>

#include <Font_FTFont.hxx>
#include <StdPrs_BRepTextBuilder.hxx>
#include <TCollection_AsciiString.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <gp.hxx>
#include <gp_Ax3.hxx>

#include "outline/FontCoverage.h"
#include "outline/SystemFonts.h"
#include "outline/TextEncoding.h"

namespace vorntext {
namespace {

// The kernel is asked for 60 % of the job's height: the glyphs' em size, so that the
// letters' visible height comes close to the height the designer gave.
constexpr double kFontSizeFactor = 0.6;

Handle(StdPrs_BRepFont) SetUpGlyphFont(const std::string& fontName, double fontSize) {
  PrepareSystemFonts();
  WarnIfFontNotInstalled(fontName);
  Handle(StdPrs_BRepFont) font = new StdPrs_BRepFont();
  font->FindAndInit(TCollection_AsciiString(fontName.c_str()), Font_FontAspect_Regular, fontSize,
                    Font_StrictLevel_Any);
  if (font->FTFont().IsNull() || !font->FTFont()->IsValid()) return Handle(StdPrs_BRepFont)();
  font->SetCompositeCurveMode(Standard_True);
  return font;
}

}  // namespace

Handle(StdPrs_BRepFont) GlyphFontFor(const std::string& fontName, double fontSize,
                                     GlyphFontCache& cache) {
  if (!cache.enabled) return SetUpGlyphFont(fontName, fontSize);
  std::uint64_t sizeBits = 0;
  std::memcpy(&sizeBits, &fontSize, sizeof sizeBits);
  const auto key = std::make_pair(fontName, sizeBits);
  const auto found = cache.fonts.find(key);
  if (found != cache.fonts.end()) return found->second;
  return cache.fonts.emplace(key, SetUpGlyphFont(fontName, fontSize)).first->second;
}

TextOutline BuildTextOutline(const std::string& text, double height, const std::string& fontName,
                             GlyphFontCache& cache) {
  TextOutline outline;
  outline.fontSize = height * kFontSizeFactor;
  const NCollection_UtfString<char> utf8 = JobTextToUtf8(text);
  outline.font = GlyphFontFor(fontName, outline.fontSize, cache);
  outline.utf8Text = utf8.ToCString();
  if (!outline.font.IsNull()) {
    outline.missingCharacters = MissingCharacters(*outline.font, utf8);
    outline.textBox = outline.font->FTFont()->BoundingBox(utf8, Graphic3d_HTA_CENTER, Graphic3d_VTA_CENTER);
    StdPrs_BRepTextBuilder builder;
    outline.shape = builder.Perform(*outline.font, utf8, gp_Ax3(gp::XOY()), Graphic3d_HTA_CENTER,
                                    Graphic3d_VTA_CENTER);
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(outline.shape, TopAbs_FACE, faces);
    outline.faceCount = faces.Extent();
  }
  outline.built = outline.faceCount > 0 || text.empty();
  return outline;
}

}  // namespace vorntext
