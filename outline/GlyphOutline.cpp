#include "outline/GlyphOutline.h"


#include <Font_FTFont.hxx>
#include <StdPrs_BRepTextBuilder.hxx>
#include <TCollection_AsciiString.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <gp.hxx>
#include <gp_Ax3.hxx>

#include "outline/FontCoverage.h"
#include "outline/GlyphFaces.h"
#include "outline/TextEncoding.h"

namespace vorntext {
namespace {

// The kernel is asked for 60 % of the job's height: the glyphs' em size, so that the
// letters' visible height comes close to the height the designer gave.
constexpr double kFontSizeFactor = 0.6;

}  // namespace

TextOutline BuildTextOutline(const std::string& text, TextEncoding encoding, double height,
                             const std::string& fontName, GlyphFontCache& cache) {
  TextOutline outline;
  outline.fontSize = height * kFontSizeFactor;
  DecodedText decoded = DecodeJobText(text, encoding);
  outline.badSequences = std::move(decoded.bad);
  const NCollection_UtfString<char> utf8(decoded.utf8.c_str());
  bool usesSpace = false;  // the layout advances blanks and tabs by the space's glyph
  for (NCollection_UtfIterator<char> it = utf8.Iterator(); *it != 0; ++it) {
    if (*it == ' ' || *it == '\t') usesSpace = true;
    if (!LayoutDrawsNothing(*it)) outline.drawnCharacters.push_back(*it);
  }
  GlyphFont font = GlyphFontFor(fontName, outline.fontSize, outline.drawnCharacters, usesSpace, cache);
  outline.font = font.font;
  outline.fontStandIn = std::move(font.standIn);
  outline.utf8Text = std::move(decoded.utf8);
  if (!outline.font.IsNull()) {
    outline.missingCharacters = MissingCharacters(*outline.font, outline.drawnCharacters);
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
