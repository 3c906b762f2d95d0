#include "glyphs/GlyphOutline.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include <Font_FTFont.hxx>
#include <Standard_Failure.hxx>
#include <TCollection_AsciiString.hxx>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "fonts/CharacterFonts.h"
#include "fonts/FaceRegistration.h"
#include "fonts/FontCoverage.h"
#include "glyphs/GlyphContours.h"
#include "glyphs/GlyphFaces.h"
#include "glyphs/TextLine.h"
#include "text/MarkComposition.h"
#include "text/TextControls.h"
#include "text/TextEncoding.h"
#include "text/Utf8Text.h"

namespace vorntext {
namespace {

// Fonts tried for a character, in the system's order: the first few are enough, and a
// character that only fonts that cannot be loaded have tries no more than these.
constexpr std::size_t kMaxFontsTried = 8;

// The glyph font of the first of the installed fonts the system names for the
// character that loads and passes (a font file damaged or replaced since the system
// listed it is passed over), and the name its family is known by; a null font when
// none of the first few does.
std::pair<Handle(StdPrs_BRepFont), std::string> FirstFontThatPasses(
    std::uint32_t c, double fontSize, GlyphFontCache& cache, const std::function<bool(StdPrs_BRepFont&)>& passes) {
  const std::vector<FontFileFace> faces = FontFacesWithCharacter(c, cache.lookups);
  for (std::size_t i = 0; i < faces.size() && i < kMaxFontsTried; ++i) {
    const Handle(StdPrs_BRepFont) font = GlyphFontOfFile(faces[i], fontSize, {c}, cache);
    if (font.IsNull() || !passes(*font)) continue;
    const std::optional<FaceRegistration> family = ReadFaceRegistration(faces[i].path, faces[i].faceIndex, cache.lookups);
    return {font, family ? family->name.ToCString() : faces[i].path};
  }
  return {};
}

// The glyph fonts of other installed fonts for the characters that the text's font and
// the kernel's fallback fonts lack, with the name each family is known by: for each,
// the first font that has it. The characters that no installed font has stay in
// stillMissing.
std::map<char32_t, Handle(StdPrs_BRepFont)> BorrowCharacters(const std::vector<std::uint32_t>& missing,
                                                            double fontSize, GlyphFontCache& cache,
                                                            std::vector<std::uint32_t>& stillMissing,
                                                            std::map<std::uint32_t, std::string>& families) {
  std::map<char32_t, Handle(StdPrs_BRepFont)> borrowed;
  for (const std::uint32_t c : missing) {
    auto [font, family] =
        FirstFontThatPasses(c, fontSize, cache, [c](StdPrs_BRepFont& f) { return f.FTFont()->HasSymbol(c); });
    if (font.IsNull()) {
      stillMissing.push_back(c);
      continue;
    }
    borrowed.emplace(c, font);
    families[c] = std::move(family);
  }
  return borrowed;
}

// The text without the characters that draw nothing by design and that no installed
// font has: the kernel would draw the font's missing-glyph box for them.
std::string WithoutBlanksNoFontHas(const std::string& utf8, std::vector<std::uint32_t>& missing) {
  std::vector<std::uint32_t> blanks;
  for (const std::uint32_t c : missing) {
    if (BlankByDesign(c)) blanks.push_back(c);
  }
  if (blanks.empty()) return utf8;
  missing.erase(std::remove_if(missing.begin(), missing.end(), BlankByDesign), missing.end());
  std::string kept;
  for (std::size_t at = 0; at < utf8.size();) {
    const TextPiece piece = NextUtf8Piece(utf8, at);
    if (std::find(blanks.begin(), blanks.end(), piece.character) == blanks.end()) kept += utf8.substr(at, piece.length);
    at += piece.length;
  }
  return kept;
}

// The characters of the text that the layout draws, in text order.
std::vector<std::uint32_t> DrawnCharacters(const std::string& text) {
  std::vector<std::uint32_t> drawn;
  const NCollection_UtfString<char> utf8(text.c_str());
  for (NCollection_UtfIterator<char> it = utf8.Iterator(); *it != 0; ++it) {
    if (!LayoutDrawsNothing(*it)) drawn.push_back(*it);
  }
  return drawn;
}

// Whether the glyph's font has contours for its character: a glyph the kernel made no
// face of, or failed on, is then built from them.
bool HasContours(const LineGlyph& glyph) {
  const FT_Outline* outline = glyph.font->FTFont()->renderGlyphOutline(glyph.character);
  return outline && outline->n_contours > 0;
}

// The line, its kernel faces and the glyphs built from their contours.
void BuildLine(const NCollection_String& utf8, const std::map<char32_t, Handle(StdPrs_BRepFont)>& borrowed,
               double tracing, ShapingFonts& shaping, TextOutline& outline) {
  const UnbuiltGlyphs unbuilt =
      GlyphsTheKernelCannotBuild(outline.drawnCharacters, *outline.font, borrowed, outline.fontSize, tracing);
  const std::set<char32_t>& pastBudget = unbuilt.pastBudget;
  TextLine line = BuildTextLine(utf8, outline.font, borrowed, unbuilt.failing, shaping);
  outline.textBox = line.textBox;
  outline.glyphs = std::move(line.glyphs);
  outline.pastBudget.clear();
  for (LineGlyph& glyph : outline.glyphs) {
    glyph.pastBudget = pastBudget.count(glyph.character) != 0;
    if (glyph.pastBudget && std::find(outline.pastBudget.begin(), outline.pastBudget.end(), glyph.character) ==
                                outline.pastBudget.end()) {
      outline.pastBudget.push_back(glyph.character);
    }
  }
  outline.faces = GlyphFaces(outline.glyphs);
  outline.contourGlyphs.clear();
  for (std::size_t i = 0; i < outline.glyphs.size(); ++i) {
    const LineGlyph& glyph = outline.glyphs[i];
    if (glyph.shape.IsNull() && !glyph.pastBudget && HasContours(glyph)) outline.contourGlyphs.push_back(i);
  }
}

// The drawn characters, each once, that gave neither a shape nor contours although
// not blank by design.
std::vector<std::uint32_t> FacelessCharacters(const TextOutline& outline) {
  std::set<std::uint32_t> drawn(outline.pastBudget.begin(), outline.pastBudget.end());  // told apart
  for (const std::size_t i : outline.contourGlyphs) drawn.insert(outline.glyphs[i].character);
  for (const LineGlyph& glyph : outline.glyphs) {
    if (!glyph.shape.IsNull()) drawn.insert(glyph.character);
  }
  std::vector<std::uint32_t> faceless;
  for (const std::uint32_t c : outline.drawnCharacters) {
    if (drawn.count(c) == 0 && !BlankByDesign(c) && std::find(faceless.begin(), faceless.end(), c) == faceless.end()) {
      faceless.push_back(c);
    }
  }
  return faceless;
}

// The glyph font of an installed font whose glyph for the character the kernel builds,
// and the name its family is known by; a null font when none of the first few is.
std::pair<Handle(StdPrs_BRepFont), std::string> BuildableFontWith(std::uint32_t c, double fontSize,
                                                                  GlyphFontCache& cache) {
  return FirstFontThatPasses(c, fontSize, cache, [c](StdPrs_BRepFont& font) {
    try {
      return !font.RenderGlyph(c).IsNull();
    } catch (const Standard_Failure&) {
      return false;
    }
  });
}

}  // namespace

TextOutline BuildTextOutline(const DecodedText& text, double height, const std::string& fontName,
                             GlyphFontCache& cache, const ChordBound& bound) {
  TextOutline outline;
  outline.fontSize = height * kFontSizeFactor;
  const double tracing = bound.percent ? kBoundTracingShare * ChordBoundOf(bound, height)
                                       : kCheckTracingShare * DeviationBound(outline.fontSize);
  // The layout advances blanks and tabs by the space's glyph.
  const bool usesSpace = text.utf8.find_first_of(" \t") != std::string::npos;
  outline.drawnCharacters = DrawnCharacters(text.utf8);
  GlyphFont jobFont = GlyphFontFor(fontName, outline.fontSize, outline.drawnCharacters, usesSpace, cache);
  outline.font = jobFont.font;
  if (!outline.font.IsNull()) {
    // A base and its mark, where the font has the character they make (e + U+0301 and
    // é), are drawn as that character, by the font's own glyph.
    const Font_FTFont& ownFace = *outline.font->FTFont();
    const std::string composed =
        ComposeMarksWhereTheFontHas(text.utf8, [&ownFace](char32_t c) { return ownFace.HasSymbol(c); });
    if (composed != text.utf8) outline.drawnCharacters = DrawnCharacters(composed);
    std::map<char32_t, Handle(StdPrs_BRepFont)> borrowed =
        BorrowCharacters(MissingCharacters(*outline.font, outline.drawnCharacters, cache.lookups), outline.fontSize, cache,
                         outline.missingCharacters, outline.borrowedFrom);
    const NCollection_UtfString<char> utf8(WithoutBlanksNoFontHas(composed, outline.missingCharacters).c_str());
    BuildLine(utf8, borrowed, tracing, cache.shaping, outline);
    // A glyph with neither a face nor contours of its own (damaged glyph data) is
    // drawn by another installed font whose glyph the kernel builds, and the line built
    // again.
    outline.facelessCharacters = FacelessCharacters(outline);
    bool more = false;
    for (const std::uint32_t c : outline.facelessCharacters) {
      auto [font, family] = BuildableFontWith(c, outline.fontSize, cache);
      if (font.IsNull()) continue;
      borrowed[c] = font;
      outline.borrowedFrom[c] = std::move(family);
      more = true;
    }
    if (more) {
      BuildLine(utf8, borrowed, tracing, cache.shaping, outline);
      outline.facelessCharacters = FacelessCharacters(outline);
    }
  }
  outline.built = !outline.faces.empty() || !outline.contourGlyphs.empty() || text.emptyLine;
  outline.standIn = std::move(jobFont.standIn);
  outline.fileThatBlocks = std::move(jobFont.fileThatBlocks);
  return outline;
}

}  // namespace vorntext
