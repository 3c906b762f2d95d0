// TextLine: one text laid out and built as the kernel's text builder lays it out and
// builds it (centre/centre alignment, each glyph at its formatter corner), glyph by
// glyph: each glyph with its character, the glyph font that draws it, where it stands
// and the kernel's shape of it.
//
// Where the font places a glyph otherwise than the kernel's layout (kerning kept in
// GPOS alone, a combining mark set on its base), the glyph stands where HarfBuzz puts
// it, run by run of the glyphs one face draws (fonts/RunShaping.h), and the line's box
// and centring follow; everywhere else the kernel's numbers stand. Blanks and
// default-ignorable characters stand in the run of their face, so that HarfBuzz sees a
// pair kerned with the space and a mark's base behind a CGJ; tabs and line feeds end
// a run.
//
// A text whose every character the text's font draws is built by the kernel's own
// builder, which keeps every such text's bytes. Two things make it a line of our own,
// built the same way symbol by symbol:
//   - characters that the text's font and the kernel's fallback fonts lack, borrowed
//     from other fonts (fonts/CharacterFonts.h): each is advanced and drawn by its own
//     font, at the same font size; every other character, blanks and tabs included, by
//     the text's font as the kernel does. Line height and ascent stay the text's
//     font's, as they do for the kernel's own fallback glyphs, so a borrowed
//     punctuation mark never moves the text's box up or down;
//   - characters whose glyph the kernel fails on (it raises while building it), or whose
//     glyph has a contour of more than kMaxKernelContourPoints points (the kernel
//     joins a contour into one curve in time that grows faster than its points: a
//     hostile font's contour of 20,000 points took half a minute): they keep their
//     place in the line, without a shape, and are drawn from their contours
//     (TextFaces.h).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include <Font_Rect.hxx>
#include <NCollection_String.hxx>
#include <StdPrs_BRepFont.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_XY.hxx>

#include "fonts/RunShaping.h"

namespace vorntext {

// One glyph that the line draws (a character that is no blank, tab or line control).
struct LineGlyph {
  std::uint32_t character = 0;
  Handle(StdPrs_BRepFont) font;  // the glyph font that draws it
  gp_XY corner{0.0, 0.0};  // its origin in the text's plane, model units
  // The kernel's glyph at its place, with every location applied as the face
  // explorer sees it; null when the kernel built no face of it or failed on it.
  TopoDS_Shape shape;
  // Past what a glyph may cost (GlyphBudget.h): nothing of it is built.
  bool pastBudget = false;
};

struct TextLine {
  Font_Rect textBox{0.0f, 0.0f, 0.0f, 0.0f};  // in font units, as Font_FTFont::BoundingBox gives it
  std::vector<LineGlyph> glyphs;  // in text order
};

// The largest contour of any glyph of the CJK and Latin fonts tried has 596 points.
inline constexpr int kMaxKernelContourPoints = 2000;

// The characters whose glyphs in their fonts (the text's font, or the font a character
// is borrowed from) the kernel does not build: those that cost more than a glyph may
// (GlyphBudget.h), which are built in no way, and, with them in failing, those with
// too large a contour or on which the kernel raises.
struct UnbuiltGlyphs {
  std::set<char32_t> pastBudget;
  std::set<char32_t> failing;
};
// The fonts are of fontSize; tracing is how finely the faces' work traces the glyphs'
// contours (GlyphBudget.h).
UnbuiltGlyphs GlyphsTheKernelCannotBuild(const std::vector<std::uint32_t>& drawn, StdPrs_BRepFont& textFont,
                                         const std::map<char32_t, Handle(StdPrs_BRepFont)>& borrowed, double fontSize,
                                         double tracing);

// failing: GlyphsTheKernelCannotBuild's failing characters, which are not built.
TextLine BuildTextLine(const NCollection_String& utf8, const Handle(StdPrs_BRepFont)& textFont,
                       const std::map<char32_t, Handle(StdPrs_BRepFont)>& borrowed, const std::set<char32_t>& failing,
                       ShapingFonts& shaping);

}  // namespace vorntext
