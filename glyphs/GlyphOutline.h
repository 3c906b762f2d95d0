// BuildTextOutline: the kernel's planar glyph shape of one text, and whether the text
// was built.
//
// The font size asked of the kernel is 0.6 x the text height (model units). The shape
// lies in the world XY plane, centred on the origin (centre/centre alignment), reading
// along +X with up along +Y; every text is built there whatever its placement, which is
// left to the macro. The text box is in the units of the glyph font's FreeType font;
// the font's Scale() turns them into model units.
//
// Glyph fonts come from a GlyphFontCache (fonts/GlyphFontCache.h): one per (font name, font
// size), kept while the cache has room, or, with the cache off, a fresh one per text.
// Both give the same shapes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <Font_Rect.hxx>
#include <StdPrs_BRepFont.hxx>

#include "fonts/GlyphFontCache.h"
#include "glyphs/ChordBound.h"
#include "glyphs/GlyphFaces.h"
#include "glyphs/TextLine.h"
#include "text/TextEncoding.h"

namespace vorntext {

// The kernel is asked for 60 % of the job's height: the glyphs' em size, so that the
// letters' visible height comes close to the height the designer gave.
inline constexpr double kFontSizeFactor = 0.6;

struct TextOutline {
  double fontSize = 0.0;
  Handle(StdPrs_BRepFont) font;  // null when no usable font could be set up
  Font_Rect textBox{0.0f, 0.0f, 0.0f, 0.0f};  // all zero when the font is null
  // Every glyph the line draws, in text order (TextLine.h); none when the font is null.
  std::vector<LineGlyph> glyphs;
  // Every face of the glyphs' kernel shapes, in the order the macro writes them
  // (GlyphFaces.h).
  std::vector<GlyphFace> faces;
  // The glyphs that have no kernel shape but contours of their own, which the faces
  // are built from (TextFaces.h): the kernel failed on them or made no face of them.
  std::vector<std::size_t> contourGlyphs;
  bool built = false;  // at least one face or contour glyph, or an empty text
  // Its characters that the layout draws (not blanks, tabs, line feeds or the control
  // codes it skips), in text order, each base and mark that the font has as one
  // character as that character (text/MarkComposition.h).
  std::vector<std::uint32_t> drawnCharacters;
  // Characters that no installed font has (fonts/FontCoverage.h, fonts/CharacterFonts.h): the
  // font's missing-glyph box is built for each. Characters that draw nothing by design
  // are left out of the text instead: never a box.
  std::vector<std::uint32_t> missingCharacters;
  // Drawable characters, each once, whose glyph gave neither a face nor a contour
  // although they are not blank by design (BlankByDesign, text/TextControls.h): a damaged
  // glyph, or a size too small for the font. Left out of the macro.
  std::vector<std::uint32_t> facelessCharacters;
  // Drawable characters, each once, whose glyph costs more than a glyph may
  // (GlyphBudget.h): left out of the macro.
  std::vector<std::uint32_t> pastBudget;
  // The installed family that draws each character the text's font lacks, by the name
  // the kernel's font manager knows it by.
  std::map<std::uint32_t, std::string> borrowedFrom;
  // The family standing in for a font name that is not installed, and an entry of the
  // font folders that would stop any reader of the fonts: both with the first text of a
  // run that sets the name up (fonts/GlyphFontCache.h).
  std::optional<std::string> standIn;
  std::optional<std::string> fileThatBlocks;
};

// bound: the run's chord bound (ChordBound.h), which the glyphs' faces are made
// within: it decides how finely the faces' work traces each glyph, and so what a glyph
// may cost (GlyphBudget.h).
TextOutline BuildTextOutline(const DecodedText& text, double height, const std::string& fontName,
                             GlyphFontCache& cache, const ChordBound& bound = {});

}  // namespace vorntext
