#include "outline/TextLine.h"

#include <Font_TextFormatter.hxx>
#include <Standard_Failure.hxx>
#include <StdPrs_BRepTextBuilder.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp.hxx>
#include <gp_Ax3.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "outline/GlyphBudget.h"

namespace vorntext {
namespace {

// The formatter's own Append measures a whole string with one font (and, given a
// second string, measures the first one again); this one measures each symbol with
// the font that draws it, with the same rules for blanks, tabs and line feeds.
class MixedFontFormatter : public Font_TextFormatter {
 public:
  // fonts[i]: the font of the i-th symbol, command symbols not counted.
  void AppendMixed(const NCollection_String& text, Font_FTFont& lineFont, const std::vector<Font_FTFont*>& fonts) {
    if (text.IsEmpty()) return;
    myAscender = Max(myAscender, lineFont.Ascender());
    myLineSpacing = Max(myLineSpacing, lineFont.LineSpacing());
    myString += text;
    int symbolsCounter = 0;  // for tab stops, as the kernel counts them
    for (Iterator it(*this); it.More(); it.Next()) {
      const Standard_Utf32Char current = it.Symbol();
      const Standard_Utf32Char next = it.SymbolNext();
      Standard_ShortReal advance = 0;
      if (current == '\x0A') {
        symbolsCounter = 0;
        myNewLines.Append(myPen.x());
      } else if (current == ' ') {
        advance = lineFont.AdvanceX(' ', next);
      } else if (current == '\t') {
        const Standard_Integer spaces = (myTabSize - (symbolsCounter - 1) % myTabSize);
        advance = lineFont.AdvanceX(' ', next) * Standard_ShortReal(spaces);
        symbolsCounter += spaces;
      } else {
        advance = fonts[static_cast<std::size_t>(it.SymbolPosition())]->AdvanceX(current, next);
      }
      ++symbolsCounter;
      myCorners.Append(myPen);
      myPen.x() += advance;
      myMaxSymbolWidth = Max(myMaxSymbolWidth, advance);
    }
    myLastSymbolWidth = myPen.x() - myCorners.Last().x();
  }
};

// The text's own font draws every glyph: the kernel's builder, on a formatter laid
// out as its own; each symbol takes the builder's next glyph when the font has one.
TextLine KernelLine(const NCollection_String& utf8, const Handle(StdPrs_BRepFont)& font) {
  Handle(Font_TextFormatter) formatter = new Font_TextFormatter();
  formatter->Reset();
  formatter->SetupAlignment(Graphic3d_HTA_CENTER, Graphic3d_VTA_CENTER);
  formatter->Append(utf8, *font->FTFont());
  formatter->Format();
  TextLine line;
  line.textBox = font->FTFont()->BoundingBox(utf8, Graphic3d_HTA_CENTER, Graphic3d_VTA_CENTER);
  StdPrs_BRepTextBuilder builder;
  const TopoDS_Shape shape = builder.Perform(*font, formatter, gp_Ax3(gp::XOY()));
  // The builder's glyphs carry its result's own location as well.
  TopoDS_Iterator built(shape);
  const Standard_Real scale = font->Scale();
  for (Font_TextFormatter::Iterator it(*formatter, Font_TextFormatter::IterationFilter_ExcludeInvisible); it.More();
       it.Next()) {
    const NCollection_Vec2<Standard_ShortReal>& corner = formatter->BottomLeft(it.SymbolPosition());
    LineGlyph& glyph = line.glyphs.emplace_back();
    glyph.character = it.Symbol();
    glyph.font = font;
    glyph.corner = gp_XY(corner.x() * scale, corner.y() * scale);
    if (built.More() && !font->RenderGlyph(it.Symbol()).IsNull()) {
      glyph.shape = built.Value();
      built.Next();
    }
  }
  return line;
}

// Borrowed or failing characters: laid out with each symbol's own font, built glyph by
// glyph as the kernel's builder does.
TextLine OwnLine(const NCollection_String& utf8, const Handle(StdPrs_BRepFont)& textFont,
                 const std::map<char32_t, Handle(StdPrs_BRepFont)>& borrowed, const std::set<char32_t>& failing) {
  // The font of each symbol, in the formatter's numbering.
  std::vector<Handle(StdPrs_BRepFont)> glyphFonts;
  std::vector<Font_FTFont*> advanceFonts;
  for (NCollection_Utf8Iter it = utf8.Iterator(); *it != 0; ++it) {
    if (Font_TextFormatter::IsCommandSymbol(*it)) continue;
    const auto other = borrowed.find(static_cast<char32_t>(*it));
    const Handle(StdPrs_BRepFont)& font = other != borrowed.end() ? other->second : textFont;
    glyphFonts.push_back(font);
    advanceFonts.push_back(font->FTFont().get());
  }
  MixedFontFormatter formatter;
  formatter.SetupAlignment(Graphic3d_HTA_CENTER, Graphic3d_VTA_CENTER);
  formatter.Reset();
  formatter.AppendMixed(utf8, *textFont->FTFont(), advanceFonts);
  formatter.Format();

  TextLine line;
  formatter.BndBox(line.textBox);
  // Every font was set up at the same size, so one scale turns their units into model units.
  const Standard_Real scale = textFont->Scale();
  for (Font_TextFormatter::Iterator it(formatter, Font_TextFormatter::IterationFilter_ExcludeInvisible); it.More();
       it.Next()) {
    const NCollection_Vec2<Standard_ShortReal>& corner = formatter.BottomLeft(it.SymbolPosition());
    LineGlyph& glyph = line.glyphs.emplace_back();
    glyph.character = it.Symbol();
    glyph.font = glyphFonts[static_cast<std::size_t>(it.SymbolPosition())];
    glyph.corner = gp_XY(corner.x() * scale, corner.y() * scale);
    if (failing.count(it.Symbol()) != 0) continue;
    TopoDS_Shape shape = glyph.font->RenderGlyph(it.Symbol());
    if (shape.IsNull()) continue;
    gp_Trsf move;
    move.SetTranslation(gp_Vec(glyph.corner.X(), glyph.corner.Y(), 0.0));
    shape.Move(move);
    glyph.shape = shape;
  }
  return line;
}

bool HasContourTooLarge(const FT_Outline& outline) {
  for (short i = 0, first = 0; i < outline.n_contours; first = static_cast<short>(outline.contours[i++] + 1)) {
    if (outline.contours[i] - first + 1 > kMaxKernelContourPoints) return true;
  }
  return false;
}

}  // namespace

UnbuiltGlyphs GlyphsTheKernelCannotBuild(const std::vector<std::uint32_t>& drawn, StdPrs_BRepFont& textFont,
                                         const std::map<char32_t, Handle(StdPrs_BRepFont)>& borrowed) {
  UnbuiltGlyphs unbuilt;
  for (const std::uint32_t c : drawn) {
    const auto other = borrowed.find(c);
    StdPrs_BRepFont& font = other != borrowed.end() ? *other->second : textFont;
    if (const FT_Outline* outline = font.FTFont()->renderGlyphOutline(c)) {
      if (!WithinGlyphBudget(*outline)) unbuilt.pastBudget.insert(c);
      if (unbuilt.pastBudget.count(c) != 0 || HasContourTooLarge(*outline)) {
        unbuilt.failing.insert(c);
        continue;
      }
    }
    try {
      font.RenderGlyph(c);  // kept by the font: building the line costs no more
    } catch (const Standard_Failure&) {
      unbuilt.failing.insert(c);
    }
  }
  return unbuilt;
}

TextLine BuildTextLine(const NCollection_String& utf8, const Handle(StdPrs_BRepFont)& textFont,
                       const std::map<char32_t, Handle(StdPrs_BRepFont)>& borrowed, const std::set<char32_t>& failing) {
  if (borrowed.empty() && failing.empty()) return KernelLine(utf8, textFont);
  return OwnLine(utf8, textFont, borrowed, failing);
}

}  // namespace vorntext
