#include "outline/MixedFontLine.h"

#include <BRep_Builder.hxx>
#include <Font_TextFormatter.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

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

}  // namespace

MixedFontLine BuildMixedFontLine(const NCollection_String& utf8, StdPrs_BRepFont& textFont,
                                 const std::map<char32_t, Handle(StdPrs_BRepFont)>& borrowed) {
  // The font of each symbol, in the formatter's numbering.
  std::vector<StdPrs_BRepFont*> glyphFonts;
  std::vector<Font_FTFont*> advanceFonts;
  for (NCollection_Utf8Iter it = utf8.Iterator(); *it != 0; ++it) {
    if (Font_TextFormatter::IsCommandSymbol(*it)) continue;
    const auto other = borrowed.find(static_cast<char32_t>(*it));
    StdPrs_BRepFont* font = other != borrowed.end() ? other->second.get() : &textFont;
    glyphFonts.push_back(font);
    advanceFonts.push_back(font->FTFont().get());
  }
  MixedFontFormatter formatter;
  formatter.SetupAlignment(Graphic3d_HTA_CENTER, Graphic3d_VTA_CENTER);
  formatter.Reset();
  formatter.AppendMixed(utf8, *textFont.FTFont(), advanceFonts);
  formatter.Format();

  MixedFontLine line;
  formatter.BndBox(line.textBox);
  BRep_Builder builder;
  TopoDS_Compound compound;
  builder.MakeCompound(compound);
  // Every font was set up at the same size, so one scale turns their units into model units.
  const Standard_Real scale = textFont.Scale();
  for (Font_TextFormatter::Iterator it(formatter, Font_TextFormatter::IterationFilter_ExcludeInvisible); it.More();
       it.Next()) {
    const NCollection_Vec2<Standard_ShortReal>& corner = formatter.BottomLeft(it.SymbolPosition());
    TopoDS_Shape glyph = glyphFonts[static_cast<std::size_t>(it.SymbolPosition())]->RenderGlyph(it.Symbol());
    if (glyph.IsNull()) continue;
    gp_Trsf move;
    move.SetTranslation(gp_Vec(corner.x() * scale, corner.y() * scale, 0.0));
    glyph.Move(move);
    builder.Add(compound, glyph);
    line.glyphCharacters.push_back(it.Symbol());
  }
  line.shape = compound;
  return line;
}

}  // namespace vorntext
