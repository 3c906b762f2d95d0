#include "glyphs/TextLine.h"

#include <cmath>
#include <optional>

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

#include "fonts/RunShaping.h"
#include "glyphs/GlyphBudget.h"

namespace vorntext {
namespace {

// One symbol of the line, in the formatter's numbering (command symbols not counted).
struct LineSymbol {
  Standard_Utf32Char character = 0;
  Handle(StdPrs_BRepFont) font;  // the glyph font that draws it
  Standard_ShortReal advance = 0;  // of the pen past it
  FT_Face face = nullptr;  // that its glyph comes from (a blank's too); null for tabs and line feeds
  NCollection_Vec2<Standard_ShortReal> offset{0.0f, 0.0f};  // of its glyph from the pen
};

// A formatter laid out with advances of our own: first measured as the kernel's own
// Append measures a string, but each symbol with the font that draws it (blanks, tabs
// and line feeds by the same rules), then laid out with the advances the shaping left.
class LineFormatter : public Font_TextFormatter {
 public:
  std::vector<LineSymbol> Measure(const NCollection_String& text, const Handle(StdPrs_BRepFont)& lineFont,
                                  const std::map<char32_t, Handle(StdPrs_BRepFont)>& borrowed) {
    myString = text;
    std::vector<LineSymbol> symbols;
    Font_FTFont& spaceFont = *lineFont->FTFont();
    int symbolsCounter = 0;  // for tab stops, as the kernel counts them
    for (Iterator it(*this); it.More(); it.Next()) {
      LineSymbol& symbol = symbols.emplace_back();
      symbol.character = it.Symbol();
      const Standard_Utf32Char next = it.SymbolNext();
      const auto other = borrowed.find(static_cast<char32_t>(symbol.character));
      symbol.font = other != borrowed.end() ? other->second : lineFont;
      if (symbol.character == '\x0A') {
        symbolsCounter = 0;
      } else if (symbol.character == ' ') {
        symbol.advance = spaceFont.AdvanceX(' ', next);
        // Shaped with the glyphs beside it: fonts kern pairs with the blank (A, T, V, W,
        // Y and quote marks with the space), which a run split at it would never see.
        symbol.face = FaceOfLoadedGlyph(spaceFont, ' ');
      } else if (symbol.character == '\t') {
        const Standard_Integer spaces = (myTabSize - (symbolsCounter - 1) % myTabSize);
        symbol.advance = spaceFont.AdvanceX(' ', next) * Standard_ShortReal(spaces);
        symbolsCounter += spaces;
      } else {
        Font_FTFont& font = *symbol.font->FTFont();
        symbol.advance = font.AdvanceX(symbol.character, next);
        // Blanks by design too: a mark after a default-ignorable character (CGJ between
        // marks) keeps its base only in the same run.
        symbol.face = FaceOfLoadedGlyph(font, symbol.character);
      }
      ++symbolsCounter;
    }
    return symbols;
  }

  // On the measured text; offsets apply once formatted.
  void Lay(Font_FTFont& lineFont, const std::vector<LineSymbol>& symbols) {
    myAscender = Max(myAscender, lineFont.Ascender());
    myLineSpacing = Max(myLineSpacing, lineFont.LineSpacing());
    for (const LineSymbol& symbol : symbols) {
      if (symbol.character == '\x0A') myNewLines.Append(myPen.x());
      myCorners.Append(myPen);
      myPen.x() += symbol.advance;
      myMaxSymbolWidth = Max(myMaxSymbolWidth, symbol.advance);
    }
    if (!symbols.empty()) myLastSymbolWidth = myPen.x() - myCorners.Last().x();
  }

  void Offset(const std::vector<LineSymbol>& symbols) {
    for (std::size_t i = 0; i < symbols.size(); ++i) myCorners.ChangeValue(static_cast<int>(i)) += symbols[i].offset;
  }
};

// Within this of the kernel's layout HarfBuzz's placement is the same one, so the
// kernel's numbers stand and such texts keep their bytes: both read the same font
// units, and differ by FreeType's rounding to 1/64 pixel only.
constexpr double kSamePlacementEm = 0.0005;

// Each run of glyphs drawn from one face, placed where HarfBuzz places them: an advance
// or an offset that differs from the kernel's by more than kSamePlacementEm (GPOS
// kerning, a mark on its base) is HarfBuzz's. Whether any did.
bool ShapeRuns(std::vector<LineSymbol>& symbols, ShapingFonts& shaping) {
  bool changed = false;
  for (std::size_t first = 0; first < symbols.size();) {
    const FT_Face face = symbols[first].face;
    std::size_t end = first + 1;
    while (end < symbols.size() && face != nullptr && symbols[end].face == face) ++end;
    if (face == nullptr) {
      first = end;
      continue;
    }
    std::vector<char32_t> characters;
    for (std::size_t i = first; i < end; ++i) characters.push_back(static_cast<char32_t>(symbols[i].character));
    const std::optional<std::vector<ShapedGlyph>> shaped =
        ShapeRun(characters, symbols[first].font->FTFont(), face, shaping);
    if (shaped) {
      const double em = face->units_per_EM * static_cast<double>(face->size->metrics.x_scale) / 65536.0 / 64.0;
      const double same = kSamePlacementEm * em;
      for (std::size_t i = first; i < end; ++i) {
        LineSymbol& symbol = symbols[i];
        const ShapedGlyph& glyph = (*shaped)[i - first];
        if (std::abs(glyph.advance - symbol.advance) > same) {
          symbol.advance = static_cast<Standard_ShortReal>(glyph.advance);
          changed = true;
        }
        if (std::abs(glyph.xOffset) > same || std::abs(glyph.yOffset) > same) {
          symbol.offset = NCollection_Vec2<Standard_ShortReal>(static_cast<Standard_ShortReal>(glyph.xOffset),
                                                               static_cast<Standard_ShortReal>(glyph.yOffset));
          changed = true;
        }
      }
    }
    first = end;
  }
  return changed;
}

// The text's own font draws every glyph: the kernel's builder, on the formatter; each
// symbol takes the builder's next glyph when the font has one.
TextLine KernelLine(const Handle(LineFormatter)& formatter, const Handle(StdPrs_BRepFont)& font) {
  TextLine line;
  formatter->BndBox(line.textBox);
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

// Borrowed or failing characters: built glyph by glyph as the kernel's builder does.
TextLine OwnLine(const LineFormatter& formatter, const std::vector<LineSymbol>& symbols,
                 const Handle(StdPrs_BRepFont)& textFont, const std::set<char32_t>& failing) {
  TextLine line;
  formatter.BndBox(line.textBox);
  // Every font was set up at the same size, so one scale turns their units into model units.
  const Standard_Real scale = textFont->Scale();
  for (Font_TextFormatter::Iterator it(formatter, Font_TextFormatter::IterationFilter_ExcludeInvisible); it.More();
       it.Next()) {
    const NCollection_Vec2<Standard_ShortReal>& corner = formatter.BottomLeft(it.SymbolPosition());
    LineGlyph& glyph = line.glyphs.emplace_back();
    glyph.character = it.Symbol();
    glyph.font = symbols[static_cast<std::size_t>(it.SymbolPosition())].font;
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
                                         const std::map<char32_t, Handle(StdPrs_BRepFont)>& borrowed, double fontSize,
                                         double tracing) {
  UnbuiltGlyphs unbuilt;
  std::set<char32_t> looked;  // a character that stands many times is looked at once
  for (const std::uint32_t c : drawn) {
    if (!looked.insert(c).second) continue;
    const auto other = borrowed.find(c);
    StdPrs_BRepFont& font = other != borrowed.end() ? *other->second : textFont;
    if (const FT_Outline* outline = font.FTFont()->renderGlyphOutline(c)) {
      const bool pastBudget = !WithinGlyphBudget(font, *outline, fontSize, tracing);
      if (pastBudget) unbuilt.pastBudget.insert(c);
      if (pastBudget || HasContourTooLarge(*outline)) {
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
                       const std::map<char32_t, Handle(StdPrs_BRepFont)>& borrowed, const std::set<char32_t>& failing,
                       ShapingFonts& shaping) {
  Handle(LineFormatter) formatter = new LineFormatter();
  formatter->Reset();
  formatter->SetupAlignment(Graphic3d_HTA_CENTER, Graphic3d_VTA_CENTER);
  std::vector<LineSymbol> symbols = formatter->Measure(utf8, textFont, borrowed);
  const bool shaped = ShapeRuns(symbols, shaping);
  formatter->Lay(*textFont->FTFont(), symbols);
  formatter->Format();
  if (shaped) formatter->Offset(symbols);
  if (borrowed.empty() && failing.empty()) return KernelLine(formatter, textFont);
  return OwnLine(*formatter, symbols, textFont, failing);
}

}  // namespace vorntext
