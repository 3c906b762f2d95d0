// MixedFontLine: a text laid out and built as the kernel's text builder lays out and
// builds it (centre/centre alignment, glyphs at the formatter's corners), but with some
// of its characters drawn by other fonts: those that the text's font and the kernel's
// fallback fonts lack (CharacterFonts.h).
//
// Each such character is advanced and drawn by its own font, at the same font size;
// every other character, blanks and tabs included, by the text's font as the kernel
// does. Line height and ascent stay the text's font's, as they do for the kernel's own
// fallback glyphs, so a borrowed punctuation mark never moves the text's box up or
// down. A text without borrowed characters is built by the kernel's own builder
// (GlyphOutline.cpp), never here.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <Font_Rect.hxx>
#include <NCollection_String.hxx>
#include <StdPrs_BRepFont.hxx>
#include <TopoDS_Shape.hxx>

namespace vorntext {

struct MixedFontLine {
  TopoDS_Shape shape;  // one sub-shape per glyph with an outline, in text order
  Font_Rect textBox{0.0f, 0.0f, 0.0f, 0.0f};  // in font units, as Font_FTFont::BoundingBox gives it
  std::vector<std::uint32_t> glyphCharacters;  // the character of each sub-shape
};

MixedFontLine BuildMixedFontLine(const NCollection_String& utf8, StdPrs_BRepFont& textFont,
                                 const std::map<char32_t, Handle(StdPrs_BRepFont)>& borrowed);

}  // namespace vorntext
